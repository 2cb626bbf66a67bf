/*
 * Presents the replacements a search found as a table whose rows are positions in Found; each
 * entry names the table row from which the identifier and present text are read whenever a cell is
 * asked for. Show swaps in a new list, its ticks and their count as one model reset. After that a
 * tick changes through setData, which keeps the count in step and announces it, and
 * TickedReplacements copies out what is still ticked.
 */
#include "ui/replacepreview.h"

#include <iterator>

namespace {

// The columns: identifier, text now, new text.
const QString Labels[] = {QStringLiteral("Id"), QStringLiteral("Stringa attuale"),
                          QStringLiteral("Nuova stringa")};

// A text of the preview on one line: its line breaks shown as a mark.
QString OnOneLine(QString Text) {
  // The pair goes first so that it gives one mark; with the order turned round, each "\r\n" would
  // leave a stray "\r" in front of its mark.
  return Text.replace(QStringLiteral("\r\n"), QStringLiteral(" \u21b5 "))
      .replace(QLatin1Char('\n'), QStringLiteral(" \u21b5 "));
}

} // namespace

TReplacePreview::TReplacePreview(const TStringTable& Table, QObject* Parent)
    : QAbstractTableModel(Parent), Strings(Table) {}

void TReplacePreview::Show(std::vector<TRowReplacement> Rows) {
  beginResetModel();
  Found = std::move(Rows);
  // Ticked runs parallel to Found, and Ticks must equal the number of true entries in it: three
  // rows found start with three ticks.
  Ticked.assign(Found.size(), true);
  Ticks = qsizetype(Found.size());
  endResetModel();
}

std::vector<TRowReplacement> TReplacePreview::TickedReplacements() const {
  std::vector<TRowReplacement> Rows;
  Rows.reserve(size_t(Ticks));
  for (size_t Row = 0; Row < Found.size(); ++Row)
    if (Ticked[Row])
      Rows.push_back(Found[Row]);
  return Rows;
}

int TReplacePreview::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : int(Found.size());
}

int TReplacePreview::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : int(std::size(Labels));
}

QVariant TReplacePreview::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid() || size_t(Index.row()) >= Found.size())
    return {};
  const TRowReplacement& Row = Found[size_t(Index.row())];
  const TStringRow& Old = Strings.Row(Row.Row);
  switch (Role) {
  case Qt::DisplayRole:
    return Index.column() == 0   ? QString(Old.Id)
           : Index.column() == 1 ? OnOneLine(Old.Current)
                                 : OnOneLine(Row.New);
  case Qt::ToolTipRole:
    // The tooltip gives the text with its real line breaks, which the cell replaces by marks.
    return Index.column() == 1   ? QVariant(QString(Old.Current))
           : Index.column() == 2 ? QVariant(QString(Row.New))
                                 : QVariant();
  case Qt::CheckStateRole:
    return Index.column() == 0 ? QVariant(IsTicked(Index.row()) ? Qt::Checked : Qt::Unchecked)
                               : QVariant();
  default:
    return {};
  }
}

bool TReplacePreview::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
  if (!Index.isValid() || Index.column() != 0 || Role != Qt::CheckStateRole)
    return false;
  // The value is a check state as a number, so a partly checked state counts as not ticked.
  const bool Tick = Value.toInt() == Qt::Checked;
  // Setting the state a row already has succeeds but leaves the count alone and sends no signal;
  // otherwise Ticks would drift from Ticked.
  if (Ticked[size_t(Index.row())] != Tick) {
    Ticked[size_t(Index.row())] = Tick;
    Ticks += Tick ? 1 : -1;
    emit dataChanged(Index, Index, {Qt::CheckStateRole});
    emit TicksChanged();
  }
  return true;
}

Qt::ItemFlags TReplacePreview::flags(const QModelIndex& Index) const {
  if (!Index.isValid())
    return Qt::NoItemFlags;
  const Qt::ItemFlags Flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // The box is offered in the column where data gives a check state and setData accepts one.
  return Index.column() == 0 ? Flags | Qt::ItemIsUserCheckable : Flags;
}

QVariant TReplacePreview::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole && Section >= 0 &&
      Section < columnCount())
    return Labels[Section];
  return {};
}
