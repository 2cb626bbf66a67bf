#pragma once
// The strings pane: the string table of the open file, and the search line
// under it.

#include "ui/controls.h"
#include "ui/stringview.h"

// The controls of the pane, named as the window names them.
struct TStringsControls {
  TStringView* lvStrings = nullptr;
  TLabeledEdit* labedtSearch = nullptr;
  TButton* btnFind = nullptr;
  QLabel* Image4 = nullptr;
};

class TStringsPane : public QFrame, public TStringsControls {
  Q_OBJECT
public:
  explicit TStringsPane(QWidget* Parent);

  // Shows the rows of the model in the table, in columns of their first widths.
  void SetModel(TStringTableModel* Model);
  // The three columns share the width of the table.
  void FitColumns();
};
