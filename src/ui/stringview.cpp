/*
 * Puts the string table on screen through a model, a row filter and a tree view. Two row
 * numberings meet here: the public methods and SelectItem speak table rows, while the tree view
 * works on the filter's rows, and ViewRow and TableRow of the filter translate between them. The
 * model reads texts from the table on demand and keeps a cache of problem messages, so a change
 * must first be noted with RowChanged and then announced with ShowRows, and with ShowAlikeChanges
 * for the rows sharing its default string. SetModel must come before the view's other row methods,
 * which use what it sets up.
 */
#include "ui/stringview.h"

#include "core/ansi.h"
#include "core/navigation.h"
#include "ui/filteredrows.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>

namespace {

// A cell shows at most the first MaxShownLength characters of its text. A row
// is one line high, so no more can show; laying out the whole of a longer text
// (a line of megabytes from a damaged file) would cost seconds at every repaint.
constexpr qsizetype MaxShownLength = 4096;

const QString ReviewToolTip = QStringLiteral(
    "Da rivedere: il testo di riferimento è cambiato dopo la traduzione (Ctrl+Maiusc+Invio "
    "conferma la traduzione)");

const TAnsiText& CellText(const TStringRow& Row, int Column) {
  switch (Column) {
  case 0:
    return Row.Id;
  case 1:
    return Row.Default;
  default:
    return Row.Current;
  }
}

// The style sheet of the items (their grid lines) takes their painting over,
// and leaves out the background a row asks for: it is painted here first,
// under the selection's own.
class TRowBackgroundDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
             const QModelIndex& Index) const override {
    const QVariant Background = Index.data(Qt::BackgroundRole);
    // A row that asks for no background gives an empty variant, which does not convert to a
    // colour, so nothing is filled for it.
    if (Background.canConvert<QColor>() && !(Option.state & QStyle::State_Selected))
      Painter->fillRect(Option.rect, Background.value<QColor>());
    QStyledItemDelegate::paint(Painter, Option, Index);
  }
};

} // namespace

TStringTableModel::TStringTableModel(const TReferenceIndex& Index, const TImageList& StatusImages,
                                     QObject* Parent)
    : QAbstractTableModel(Parent), References(Index), Strings(Index.Table()), Images(StatusImages) {
}

void TStringTableModel::SetHeaderLabels(const QStringList& NewLabels) {
  Labels = NewLabels;
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// The cache and the noted groups are keyed by numbers that mean other rows once the table is
// replaced, so they go before the views ask again.
void TStringTableModel::Reset() {
  beginResetModel();
  ProblemCache.clear();
  ChangedGroups.clear();
  Shown = int(Strings.RowCount());
  endResetModel();
}

// The model's count moves from Shown to the table's count: with 100 rows shown and 150 in the
// table, rows 100 to 149 are announced. A table that has shrunk cannot be told as an insertion and
// is reset instead. An equal count returns early, since an insertion must hold at least one row.
void TStringTableModel::ShowAppendedRows() {
  const int Count = int(Strings.RowCount());
  if (Count < Shown) {
    Reset();
    return;
  }
  if (Count == Shown)
    return;
  beginInsertRows(QModelIndex(), Shown, Count - 1);
  Shown = Count;
  endInsertRows();
}

void TStringTableModel::RowChanged(qsizetype Row) {
  ProblemCache.remove(int(Row));
  // Other rows are affected only if they share the default string, so a row without a group, or
  // alone in it, leaves nothing to note.
  if (const int32_t Group = References.GroupOf(Row); Group >= 0 && References.RowCountOf(Group) > 1)
    ChangedGroups.insert(Group);
}

// The range is clipped to the rows shown: with 10 rows, -3 to 20 becomes 0 to 9. With no rows the
// bottom is -1 and nothing is sent.
void TStringTableModel::ShowRows(qsizetype First, qsizetype Last) {
  const auto Top = int(std::max<qsizetype>(First, 0));
  const auto Bottom = int(std::min<qsizetype>(Last, Shown - 1));
  if (Top <= Bottom)
    emit dataChanged(index(Top, 0), index(Bottom, columnCount() - 1));
}

void TStringTableModel::ShowAlikeChanges() {
  // The set is emptied before any signal goes out, so a group noted by a receiver meanwhile waits
  // for the next call and does not disturb this loop.
  const QSet<int32_t> Groups = std::exchange(ChangedGroups, {});
  for (const int32_t Group : Groups)
    for (const int32_t Row : References.RowsOf(Group)) {
      // The old messages go before the row is announced, or the repaint would show them again.
      ProblemCache.remove(Row);
      ShowRows(Row, Row);
    }
}

int TStringTableModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : Shown;
}

int TStringTableModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : 3;
}

QVariant TStringTableModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid() || Index.row() >= Shown)
    return {};
  const TStringRow& Row = Strings.Row(Index.row());
  switch (Role) {
  case Qt::DisplayRole: {
    // The cut is made on the stored bytes, before decoding, so the rest of a very long text is
    // never converted.
    const QByteArrayView Text = CellText(Row, Index.column()).Bytes();
    return DecodeAnsi(Text.first(std::min(Text.size(), MaxShownLength)));
  }
  case Qt::DecorationRole:
    return Index.column() == 0 ? QVariant(Images.Icon(Row.Status)) : QVariant();
  case ImageIndexRole:
    return Row.Status;
  case Qt::ForegroundRole:
    return RowProblems(Index.row()).isEmpty() ? QVariant() : QVariant(ProblemColour);
  case Qt::BackgroundRole:
    return IsToReview(Index.row()) ? QVariant(ReviewColour) : QVariant();
  case Qt::ToolTipRole: {
    QStringList Lines = RowProblems(Index.row());
    if (IsToReview(Index.row()))
      Lines.prepend(ReviewToolTip);
    return Lines.isEmpty() ? QVariant() : QVariant(Lines.join(QLatin1Char('\n')));
  }
  default:
    return {};
  }
}

QStringList TStringTableModel::RowProblems(int Row) const {
  // An empty list is stored too, so a row found to have no problems is not checked again at each
  // repaint. The colour and the tooltip both come through here.
  if (const auto Found = ProblemCache.constFind(Row); Found != ProblemCache.cend())
    return *Found;
  QStringList Messages;
  for (const TProblem& Problem : ::RowProblems(References, Row, Checker))
    Messages.append(Problem.Message);
  ProblemCache.insert(Row, Messages);
  return Messages;
}

void TStringTableModel::SetSpeller(TSpeller* Speller) {
  // Any row's messages may depend on the speller, so the whole cache goes. The signal covers all
  // rows, but the view cuts it down to those on screen, and only what is asked for is checked
  // again.
  Checker = Speller;
  ProblemCache.clear();
  if (Shown > 0)
    emit dataChanged(index(0, 0), index(Shown - 1, columnCount() - 1));
}

QVariant TStringTableModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole && Section < Labels.size())
    return Labels[Section];
  return {};
}

TStringView::TStringView(QWidget* Parent) : QTreeView(Parent) {
  setItemDelegate(new TRowBackgroundDelegate(this));
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);
  setAllColumnsShowFocus(true);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  setIconSize(QSize(16, 16));
  connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& Index) {
    if (Index.isValid())
      emit RowDoubleClicked();
  });
}

void TStringView::SetModel(TStringTableModel* Model) {
  Rows = Model;
  Shown = new TFilteredRows(Model, this);
  setModel(Shown);
  // setModel gives the view a new selection model, so the connection has to be made after it.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TStringView::AnnounceSelection);
}

int TStringView::RowCount() const {
  return Rows->rowCount();
}

const TStringRow& TStringView::Cells(int Row) const {
  return Rows->Table().Row(Row);
}

QString TStringView::Caption(int Row) const {
  return Cells(Row).Id;
}

QString TStringView::SubItem(int Row, int Index) const {
  return Index == 0 ? Cells(Row).Default : Cells(Row).Current;
}

int TStringView::ImageIndex(int Row) const {
  return Cells(Row).Status;
}

// Only the rows on screen are painted again: rows changed far from them cost
// no walk over the rows between. The rows are all of one height, so no other
// row's height needs working out again.
void TStringView::dataChanged(const QModelIndex& TopLeft, const QModelIndex& BottomRight,
                              const QList<int>& Roles) {
  // No row is found at the bottom when the rows end above it, and the last row then stands in.
  // With rows 500 to 530 on screen, a change of 0 to 999999 is passed on as 500 to 530, and a
  // change of 10 to 20 is dropped.
  const QModelIndex FirstOnScreen = indexAt(QPoint(0, 0));
  const QModelIndex LastOnScreen = indexAt(QPoint(0, viewport()->height() - 1));
  const int Top = std::max(TopLeft.row(), FirstOnScreen.isValid() ? FirstOnScreen.row() : 0);
  const int Bottom = std::min(BottomRight.row(), LastOnScreen.isValid() ? LastOnScreen.row()
                                                                        : model()->rowCount() - 1);
  if (Top <= Bottom)
    QTreeView::dataChanged(TopLeft.sibling(Top, TopLeft.column()),
                           BottomRight.sibling(Bottom, BottomRight.column()), Roles);
}

TRowSet TStringView::ShownSet() const {
  if (!Shown->IsFiltering())
    return {};
  // The function asks the filter at each call, so it follows later filter changes, and it must not
  // outlive the view.
  return [this](qsizetype Row) { return Shown->ViewRow(Row) >= 0; };
}

int TStringView::SelectedIndex() const {
  const QModelIndexList Selected = selectionModel()->selectedRows();
  return Selected.isEmpty() ? -1 : int(Shown->TableRow(Selected.first().row()));
}

void TStringView::SelectRow(int Index) {
  if (Index < 0 || Index >= RowCount()) {
    selectionModel()->clearSelection();
    return;
  }
  // This must precede the ViewRow call below: a row the filter hides has no position in the view
  // to select.
  Shown->KeepShown(Index);
  selectionModel()->setCurrentIndex(Shown->index(Shown->ViewRow(Index), 0),
                                    QItemSelectionModel::ClearAndSelect |
                                        QItemSelectionModel::Rows);
}

QRect TStringView::RowRect(int Index) const {
  return visualRect(Shown->index(Shown->ViewRow(Index), 0));
}

// Measures with the table model's own index, so a row hidden by the filter has a width too. A text
// longer than the model shows is measured as cut.
int TStringView::CellWidthHint(int Row, int Column) const {
  QStyleOptionViewItem Option;
  initViewItemOption(&Option);
  const QModelIndex Index = Rows->index(Row, Column);
  return itemDelegateForIndex(Index)->sizeHint(Option, Index).width();
}

void TStringView::ScrollIntoView(int Index) {
  const QModelIndex Place = Shown->index(Shown->ViewRow(Index), 0);
  if (Place.isValid() && !viewport()->rect().intersects(visualRect(Place)))
    scrollTo(Place, QAbstractItemView::EnsureVisible);
}

void TStringView::BeginUpdate() {
  // Calls may nest: repainting stops at the first BeginUpdate and resumes at the EndUpdate that
  // brings the depth back to 0. An EndUpdate without a beginning is ignored.
  if (UpdateDepth++ == 0)
    setUpdatesEnabled(false);
}

void TStringView::EndUpdate() {
  if (UpdateDepth > 0 && --UpdateDepth == 0)
    setUpdatesEnabled(true);
}

void TStringView::mousePressEvent(QMouseEvent* Event) {
  // A press on no row, such as below the last one, clears the selection, so SelectedIndex becomes
  // -1.
  if (!indexAt(Event->position().toPoint()).isValid())
    selectionModel()->clearSelection();
  QTreeView::mousePressEvent(Event);
}

void TStringView::resizeEvent(QResizeEvent* Event) {
  // The base class goes first, so that receivers of Resized find the view already laid out at its
  // new size.
  QTreeView::resizeEvent(Event);
  emit Resized();
}

void TStringView::AnnounceSelection(const QItemSelection& Selected,
                                    const QItemSelection& Deselected) {
  // A selected row holds an index for each column; taking column 0 alone gives one signal a row.
  // Going from table row 5 to 8 sends 5 with false, then 8 with true.
  auto Announce = [this](const QItemSelection& Range, bool IsSelected) {
    for (const QModelIndex& Index : Range.indexes())
      if (Index.column() == 0)
        emit SelectItem(int(Shown->TableRow(Index.row())), IsSelected);
  };
  Announce(Deselected, false);
  Announce(Selected, true);
  // A row left that the filter no longer lets through goes once the selection
  // change is over: the selection model still works on the rows as they are.
  QMetaObject::invokeMethod(
      this, [this] { Shown->Settle(SelectedIndex()); }, Qt::QueuedConnection);
}
