#pragma once
// The strings pane: the filter bar, the string table of the open file under
// it, and the search line under the table.

#include "ui/columnwidths.h"
#include "ui/controls.h"
#include "ui/filterbar.h"
#include "ui/stringview.h"

// The controls of the pane, named as the window names them.
struct TStringsControls {
  TFilterBar* pnlFilter = nullptr;
  TStringView* lvStrings = nullptr;
  TLabeledEdit* labedtSearch = nullptr;
  TButton* btnFind = nullptr;
  QLabel* Image4 = nullptr;
};

class TStringsPane : public QFrame, public TStringsControls {
  Q_OBJECT
public:
  explicit TStringsPane(QWidget* Parent);

  // Shows the rows of the model in the table, its columns fitted to the table;
  // the filter bar counts the rows shown.
  void SetModel(TStringTableModel* Model);
  // The columns follow the width of the table.
  void FitColumns();

  // The widths of the table's columns; there once the model is set.
  TColumnWidths* Columns = nullptr;
};
