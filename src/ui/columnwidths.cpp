#include "ui/columnwidths.h"

#include "ui/stringview.h"

#include <QEvent>
#include <QHeaderView>
#include <algorithm>

TColumnWidths::TColumnWidths(TStringView* Table)
    : QObject(Table), View(Table), UserSet(ColumnCount, 0) {
  QHeaderView* Header = View->header();
  connect(Header, &QHeaderView::sectionResized, this,
          [this](int Column, int, int Width) { KeepUserWidth(Column, Width); });
  // A new table is looked at from its first row; new rows are looked at once.
  connect(View->model(), &QAbstractItemModel::modelReset, this, [this] {
    RowsSeen = 0;
    LongestRow = -1;
    Fit();
  });
  connect(View->model(), &QAbstractItemModel::rowsInserted, this, &TColumnWidths::Fit);
  View->installEventFilter(this);
}

void TColumnWidths::Fit() {
  const int Width = View->viewport()->width();
  QList<int> Widths = UserSet;
  if (Widths[0] == 0)
    Widths[0] = std::min(IdWidth(), Width / 4);
  int Left = Width;
  int Sharing = 0;
  for (int Column = 0; Column < ColumnCount; ++Column)
    if (Widths[Column] > 0)
      Left -= Widths[Column];
    else
      ++Sharing;
  // The text columns to fit share the rest; the last of them takes what the
  // division leaves.
  for (int Column = 1; Column < ColumnCount; ++Column)
    if (Widths[Column] == 0) {
      const int Share = Left / Sharing--;
      Widths[Column] = std::max(MinTextWidth, Share);
      Left -= Share;
    }
  Fitting = true;
  for (int Column = 0; Column < ColumnCount; ++Column)
    View->setColumnWidth(Column, Widths[Column]);
  Fitting = false;
}

void TColumnWidths::SetUserWidths(const QList<int>& Widths) {
  UserSet = Widths;
  UserSet.resize(ColumnCount, 0);
  Fit();
}

bool TColumnWidths::eventFilter(QObject* Watched, QEvent* Event) {
  // A larger or smaller font gives the identifiers another width.
  if (Watched == View && Event->type() == QEvent::FontChange)
    Fit();
  return false;
}

void TColumnWidths::KeepUserWidth(int Column, int Width) {
  if (Fitting || Column < 0 || Column >= ColumnCount)
    return;
  UserSet[Column] = Width;
  Fit();
}

// The identifier column is as wide as its header, or its longest identifier
// with the status image, whichever is wider.
int TColumnWidths::IdWidth() {
  const int HeaderWidth = View->header()->sectionSizeHint(0);
  const int Row = LongestIdRow();
  return Row < 0 ? HeaderWidth : std::max(HeaderWidth, View->CellWidthHint(Row, 0));
}

// Only the rows of identifiers count, the ones with a text: the caption of a
// structure row (a comment, a section line) may run on into the next columns.
int TColumnWidths::LongestIdRow() {
  const int Count = View->RowCount();
  if (Count < RowsSeen) {
    RowsSeen = 0;
    LongestRow = -1;
  }
  for (; RowsSeen < Count; ++RowsSeen)
    if (const TStringRow& Row = View->Cells(RowsSeen);
        (!Row.Default.isEmpty() || !Row.Current.isEmpty()) &&
        (LongestRow < 0 || Row.Id.size() > View->Cells(LongestRow).Id.size()))
      LongestRow = RowsSeen;
  return LongestRow;
}
