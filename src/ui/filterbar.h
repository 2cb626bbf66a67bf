#pragma once
// The filter bar above the string table: a text, plain or a regular
// expression, the column it is looked for in, the kind of row, and "solo
// stringhe"; the count of the rows shown. Typing filters live, a moment after
// the last key; Enter filters at once; Escape clears every field. A regular
// expression that does not compile turns the text field red, with the error as
// its tooltip, and the filter shown stays. The fields stay out of the window's
// round of Tab: Ctrl+L reaches the text, and Tab goes on through the fields
// from there.

#include "core/rowfilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

class TFilterBar : public QFrame {
  Q_OBJECT
public:
  explicit TFilterBar(QWidget* Parent = nullptr);

  // The filter the fields make.
  TRowFilter Filter() const;
  // Every field back to its start: no text, every column, every row.
  void Clear();
  // Gives the text field the focus with its text selected.
  void FocusText();
  void ShowCount(int Rows);

  QLineEdit* edtFilter = nullptr;
  QCheckBox* chkRegex = nullptr;
  QComboBox* cmbColumn = nullptr;
  QComboBox* cmbKind = nullptr;
  QCheckBox* chkStringsOnly = nullptr;
  QLabel* labCount = nullptr;

signals:
  // A valid filter, once the fields have stopped changing.
  void FilterChanged(const TRowMatcher& Matcher);

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  // Compiles the filter of the fields and announces it, or shows its error.
  void Announce();
  std::vector<QWidget*> Fields() const;

  QTimer Pause;
};
