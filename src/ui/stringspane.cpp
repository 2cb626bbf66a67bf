/*
 * Lays out the filter bar, the table and the search line in a frame, and keeps the bar's count in
 * step with the filter. SetModel creates Columns, so it has to run before FitColumns.
 */
#include "ui/stringspane.h"

#include "ui/anchors.h"
#include "ui/filteredrows.h"
#include "ui/focusframe.h"
#include "ui/panecontrols.h"

TStringsPane::TStringsPane(QWidget* Parent) : QFrame(Parent) {
  // The design size, so that the anchors measure from it.
  resize(456, 273);
  pnlFilter = new TFilterBar(this);
  PlaceControl(pnlFilter, 0, 4, 448, 46, akLeft | akTop | akRight);
  lvStrings = new TStringView(this);
  // Grid lines; styling the items also takes over their selected look.
  lvStrings->setStyleSheet(QStringLiteral(
      "QTreeView::item { border-right: 1px solid #d8d8d8; border-bottom: 1px solid #d8d8d8; }"
      "QTreeView::item:selected { background: palette(highlight); color: "
      "palette(highlighted-text); }"));
  KeepSelectionVisible(lvStrings);
  ShowFocusFrame(lvStrings);
  // The table ends at 54 + 179 = 233, which leaves 40 of the 273 pixels of height for the search
  // line.
  PlaceControl(lvStrings, 0, 54, 448, 179, akAll);
  labedtSearch = new TLabeledEdit(this);
  PlaceControl(labedtSearch, 48, 242, 293, 21, akLeft | akRight | akBottom);
  btnFind = NewButton(this, 350, 240, akRight | akBottom);
  Image4 = NewPicture(this, QStringLiteral(":/icons/find.svg"), 432, 244, akRight | akBottom);

  labedtSearch->EditLabel()->setText(QStringLiteral("Cerca:"));
  btnFind->setText(QStringLiteral("Trova"));
}

void TStringsPane::SetModel(TStringTableModel* Model) {
  lvStrings->SetModel(Model);
  TFilteredRows* Shown = lvStrings->Filtered();
  // Reads the count from the filter anew at each signal, so inserts, removals and resets need no
  // sums of their own.
  const auto Count = [this, Shown] { pnlFilter->ShowCount(Shown->rowCount()); };
  connect(Shown, &QAbstractItemModel::modelReset, pnlFilter, Count);
  connect(Shown, &QAbstractItemModel::rowsInserted, pnlFilter, Count);
  connect(Shown, &QAbstractItemModel::rowsRemoved, pnlFilter, Count);
  connect(Shown, &QAbstractItemModel::layoutChanged, pnlFilter, Count);
  // Rows already there before the connections were made send no signal, so the first count is
  // asked for here.
  Count();
  Columns = new TColumnWidths(lvStrings);
  Columns->Fit();
}

void TStringsPane::FitColumns() {
  try {
    Columns->Fit();
  } catch (const std::exception&) {
    // The widths stay as far as they got.
  }
}
