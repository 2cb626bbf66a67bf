#pragma once
// Cerca e sostituisci: the text to find and its replacement with their options,
// a preview of every row the replace changes (identifier, text before and
// after, a tick box ticked from the start) and Sostituisci, which hands the
// ticked rows over in one piece. Enter previews, or replaces once a preview is
// shown; any change of the fields or the options takes the preview away.

#include "core/replace.h"
#include "core/stringtable.h"
#include "ui/replacepreview.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <vector>

class TFormReplace : public QDialog {
  Q_OBJECT
public:
  TFormReplace(QWidget* Parent, const TStringTable& Table);
  // The rows "solo nelle righe filtrate" limits the search to; until they are
  // given the option stays disabled and every row is searched.
  void SetFilteredRows(std::vector<qsizetype> Rows);
  // The ticked rows of the preview, in the table's order.
  std::vector<TRowReplacement> TickedReplacements() const;

  QLineEdit* edtFind;
  QLineEdit* edtReplacement;
  QCheckBox* chkRegularExpression;
  QCheckBox* chkCaseSensitive;
  QCheckBox* chkFilteredRows;
  QCheckBox* chkOutsideLiterals;
  QPushButton* btnPreview;
  QLabel* labStatus;
  QTreeView* tvPreview;
  QPushButton* btnReplace;

signals:
  // Sostituisci was chosen with these rows ticked.
  void ReplaceChosen(const std::vector<TRowReplacement>& Rows);

private:
  TReplaceQuery Query() const;
  void ShowPreview();
  void ClearPreview();
  void ShowTickedCount();
  void ChooseReplace();

  const TStringTable& Table;
  std::vector<qsizetype> FilteredRows;
  TReplacePreview* Preview;
};
