/*
 * Maps places in the view to rows of the string table and back, and passes the table model's
 * signals on in terms of places. While filtering, Rows holds the shown table rows and both
 * directions go through it; otherwise a place is the table row itself. SetFilter and a reset of
 * the table rebuild Rows through Refilter, while edits only note rows in Unsettled, and Settle
 * later shows or hides them. Rows must stay sorted and free of duplicates, because the lookups are
 * binary searches.
 */
#include "ui/filteredrows.h"

#include <algorithm>

TFilteredRows::TFilteredRows(TStringTableModel* Table, QObject* Parent)
    : QAbstractProxyModel(Parent) {
  setSourceModel(Table);
  connect(Table, &QAbstractItemModel::modelAboutToBeReset, this, &TFilteredRows::beginResetModel);
  // The old row numbers mean nothing after a reset, so the noted rows are dropped and Rows is
  // rebuilt before views are told to read the model again.
  connect(Table, &QAbstractItemModel::modelReset, this, [this] {
    Unsettled.clear();
    Refilter();
    endResetModel();
  });
  connect(Table, &QAbstractItemModel::rowsAboutToBeInserted, this,
          [this](const QModelIndex&, int First, int Last) {
            // While filtering, how many of the new rows will show is unknown until they can be
            // matched, so ShowAppended makes both the begin and the end call itself.
            if (!Filtering)
              beginInsertRows(QModelIndex(), First, Last);
          });
  connect(Table, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int First, int Last) { ShowAppended(First, Last); });
  connect(Table, &QAbstractItemModel::dataChanged, this, &TFilteredRows::ForwardChange);
  connect(Table, &QAbstractItemModel::headerDataChanged, this,
          &QAbstractItemModel::headerDataChanged);
}

TStringTableModel* TFilteredRows::TableModel() const {
  // The cast holds because the constructor sets a TStringTableModel as the source; setting a model
  // of another class would break it.
  return static_cast<TStringTableModel*>(sourceModel());
}

bool TFilteredRows::HasProblem(qsizetype TableRow) const {
  return !TableModel()->RowProblems(int(TableRow)).isEmpty();
}

bool TFilteredRows::Matches(qsizetype TableRow) const {
  return Filter.Matches(
      TableModel()->Table(), TableRow, [this](qsizetype Row) { return HasProblem(Row); },
      [this](qsizetype Row) { return TableModel()->IsToReview(Row); });
}

void TFilteredRows::SetFilter(const TRowMatcher& Matcher, qsizetype Keep) {
  // A change of layout, not a reset: the selection and the current row keep
  // their table rows, and the view announces no change of selection.
  emit layoutAboutToBeChanged();
  // Read after the signal, since a selection model answers it by turning its selection into
  // persistent indexes. The table rows are noted before Filter and Rows change, because TableRow
  // depends on them.
  const QModelIndexList Before = persistentIndexList();
  std::vector<qsizetype> Held;
  for (const QModelIndex& Index : Before)
    Held.push_back(TableRow(Index.row()));
  Filter = Matcher;
  Unsettled.clear();
  Refilter();
  // Keep is inserted in its sorted place: 7 turns {2, 5, 9} into {2, 5, 7, 9}. No row insertion is
  // announced, as the layout change covers it.
  if (Filtering && Keep >= 0 && Keep < TableModel()->rowCount() && ViewRow(Keep) < 0) {
    Rows.insert(std::lower_bound(Rows.begin(), Rows.end(), Keep), Keep);
    Unsettled.insert(Keep);
  }
  QModelIndexList After;
  // A row now hidden has the place -1, for which index gives an invalid index, so its persistent
  // index becomes invalid too.
  for (qsizetype I = 0; I < Before.size(); ++I)
    After.append(index(ViewRow(Held[size_t(I)]), Before[I].column()));
  changePersistentIndexList(Before, After);
  emit layoutChanged();
}

// Emits no signal, so it must run inside a reset or a layout change.
void TFilteredRows::Refilter() {
  Filtering = !Filter.Filter().IsEmpty();
  Rows.clear();
  if (!Filtering)
    return;
  Rows = MatchingRows(
      TableModel()->Table(), Filter, [this](qsizetype Row) { return HasProblem(Row); },
      [this](qsizetype Row) { return TableModel()->IsToReview(Row); });
  // Rows appended to the table and not yet announced show when they are.
  const qsizetype Announced = TableModel()->rowCount();
  // If matching finds rows up to 119 but the model has announced 100, rows 100 to 119 are cut;
  // ShowAppended adds them later, and keeping them here would list them twice.
  Rows.erase(std::lower_bound(Rows.begin(), Rows.end(), Announced), Rows.end());
}

int TFilteredRows::ViewRow(qsizetype TableRow) const {
  if (!Filtering)
    return TableRow >= 0 && TableRow < TableModel()->rowCount() ? int(TableRow) : -1;
  const auto Found = std::lower_bound(Rows.begin(), Rows.end(), TableRow);
  return Found != Rows.end() && *Found == TableRow ? int(Found - Rows.begin()) : -1;
}

qsizetype TFilteredRows::TableRow(int ViewRow) const {
  if (ViewRow < 0 || ViewRow >= rowCount())
    return -1;
  return Filtering ? Rows[size_t(ViewRow)] : ViewRow;
}

std::vector<qsizetype> TFilteredRows::ShownRows() const {
  if (Filtering)
    return Rows;
  std::vector<qsizetype> All(size_t(TableModel()->rowCount()));
  for (size_t Row = 0; Row < All.size(); ++Row)
    All[Row] = qsizetype(Row);
  return All;
}

// For filtering only, with a row not yet shown. The begin call comes before the vector changes
// because rowCount reads its size.
void TFilteredRows::Insert(qsizetype TableRow) {
  const auto At = std::lower_bound(Rows.begin(), Rows.end(), TableRow);
  const int Place = int(At - Rows.begin());
  beginInsertRows(QModelIndex(), Place, Place);
  Rows.insert(At, TableRow);
  endInsertRows();
}

void TFilteredRows::Remove(qsizetype TableRow) {
  // The row must be shown: a place of -1 would erase outside the vector.
  const int Place = ViewRow(TableRow);
  beginRemoveRows(QModelIndex(), Place, Place);
  Rows.erase(Rows.begin() + Place);
  endRemoveRows();
}

void TFilteredRows::KeepShown(qsizetype TableRow) {
  // A row already shown is left alone, as a second insertion would duplicate it in Rows.
  if (!Filtering || TableRow < 0 || TableRow >= TableModel()->rowCount() || ViewRow(TableRow) >= 0)
    return;
  Insert(TableRow);
  Unsettled.insert(TableRow);
}

void TFilteredRows::Settle(qsizetype Keep) {
  if (!Filtering)
    return;
  std::set<qsizetype> Rest;
  for (const qsizetype Row : Unsettled) {
    // Keep and rows the model has not announced stay noted for a later call. With {4, 7} noted and
    // Keep 7, row 4 is checked now and {7} remains.
    if (Row == Keep || Row >= TableModel()->rowCount()) {
      Rest.insert(Row);
      continue;
    }
    const bool Shown = ViewRow(Row) >= 0;
    if (Matches(Row) && !Shown)
      Insert(Row);
    else if (!Matches(Row) && Shown)
      Remove(Row);
  }
  Unsettled = std::move(Rest);
}

// Adding at the end keeps Rows sorted only if the new table rows come after those already shown.
void TFilteredRows::ShowAppended(int First, int Last) {
  if (!Filtering) {
    endInsertRows();
    return;
  }
  std::vector<qsizetype> Appended;
  for (int Row = First; Row <= Last; ++Row)
    if (Matches(Row))
      Appended.push_back(Row);
  if (Appended.empty())
    return;
  // The last place is inclusive: 3 matches added to 7 shown rows take places 7 to 9.
  beginInsertRows(QModelIndex(), int(Rows.size()), int(Rows.size() + Appended.size()) - 1);
  Rows.insert(Rows.end(), Appended.begin(), Appended.end());
  endInsertRows();
}

// The rows shown among those changed are one span of places, announced at once.
void TFilteredRows::ForwardChange(const QModelIndex& TopLeft, const QModelIndex& BottomRight) {
  int First = TopLeft.row();
  int Last = BottomRight.row();
  if (Filtering) {
    for (int Row = First; Row <= Last; ++Row)
      Unsettled.insert(Row);
    // With Rows {2, 5, 9}, a change of rows 3 to 8 gives place 1 alone; a change of 6 to 8 gives
    // first 2 and last 1, an empty span that is not announced.
    First = int(std::lower_bound(Rows.begin(), Rows.end(), First) - Rows.begin());
    Last = int(std::upper_bound(Rows.begin(), Rows.end(), Last) - Rows.begin()) - 1;
  }
  if (First <= Last)
    emit dataChanged(index(First, TopLeft.column()), index(Last, BottomRight.column()));
}

QModelIndex TFilteredRows::mapToSource(const QModelIndex& ProxyIndex) const {
  if (!ProxyIndex.isValid())
    return {};
  return sourceModel()->index(int(TableRow(ProxyIndex.row())), ProxyIndex.column());
}

QModelIndex TFilteredRows::mapFromSource(const QModelIndex& SourceIndex) const {
  if (!SourceIndex.isValid())
    return {};
  const int Place = ViewRow(SourceIndex.row());
  return Place < 0 ? QModelIndex() : index(Place, SourceIndex.column());
}

QModelIndex TFilteredRows::index(int Row, int Column, const QModelIndex& Parent) const {
  // The table is flat, so a valid parent has no children.
  if (Parent.isValid() || Row < 0 || Row >= rowCount() || Column < 0 || Column >= columnCount())
    return {};
  return createIndex(Row, Column);
}

QModelIndex TFilteredRows::parent(const QModelIndex&) const {
  return {};
}

int TFilteredRows::rowCount(const QModelIndex& Parent) const {
  if (Parent.isValid())
    return 0;
  return Filtering ? int(Rows.size()) : TableModel()->rowCount();
}

int TFilteredRows::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : TableModel()->columnCount();
}
