/*
 * Runs find and replace in two stages: a search fills a preview model with replacements, and the
 * rows still ticked there are sent out through ReplaceChosen, so nothing here writes to the table.
 * The dialog is either without a preview, with Sostituisci disabled, or showing one that belongs
 * to the current fields. ClearPreview restores the first state, and both a new search and the
 * final choice go through it.
 */
#include "ui/frmReplace.h"

#include "ui/controls.h"
#include "ui/focusframe.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <utility>

// The table is held by reference, so it must outlive the dialog.
TFormReplace::TFormReplace(QWidget* Parent, const TStringTable& Strings)
    : QDialog(Parent), Table(Strings) {
  // Closing destroys the dialog, so a plain pointer to it must not be used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  if (Parent)
    setFont(Parent->font());
  setWindowTitle(QStringLiteral("Cerca e sostituisci"));
  resize(720, 420);

  edtFind = new QLineEdit(this);
  edtReplacement = new QLineEdit(this);
  edtReplacement->setToolTip(
      QStringLiteral("Con un'espressione regolare, \\1, \\2, ... sono i gruppi trovati"));
  chkRegularExpression = new QCheckBox(QStringLiteral("&espressione regolare"), this);
  chkCaseSensitive = new QCheckBox(QStringLiteral("&maiuscole/minuscole"), this);
  chkFilteredRows = new QCheckBox(QStringLiteral("solo nelle righe &filtrate"), this);
  chkFilteredRows->setEnabled(false);
  chkOutsideLiterals = new QCheckBox(QStringLiteral("anche fuori dalle strin&ghe"), this);
  chkOutsideLiterals->setToolTip(
      QStringLiteral("Cerca anche nel codice fuori dagli apici: #13#10, +, commenti, ;"));
  btnPreview = new QPushButton(QStringLiteral("&Anteprima"), this);

  labStatus = new QLabel(this);
  // The label also shows search errors; as plain text, characters such as < in them are not taken
  // for markup.
  labStatus->setTextFormat(Qt::PlainText);
  labStatus->setWordWrap(true);

  Preview = new TReplacePreview(Table, this);
  tvPreview = new QTreeView(this);
  tvPreview->setModel(Preview);
  tvPreview->setRootIsDecorated(false);
  tvPreview->setUniformRowHeights(true);
  tvPreview->setAllColumnsShowFocus(true);
  tvPreview->header()->setStretchLastSection(true);
  tvPreview->setColumnWidth(0, 160);
  tvPreview->setColumnWidth(1, 240);
  ShowFocusFrame(tvPreview);

  auto* Buttons = new QDialogButtonBox(this);
  btnReplace = Buttons->addButton(QStringLiteral("&Sostituisci"), QDialogButtonBox::AcceptRole);
  Buttons->addButton(QStringLiteral("Chiudi"), QDialogButtonBox::RejectRole);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Connected to the button itself, not to the box's accepted signal, so the dialog closes only if
  // ChooseReplace finds ticked rows.
  connect(btnReplace, &QPushButton::clicked, this, &TFormReplace::ChooseReplace);
  connect(btnPreview, &QPushButton::clicked, this, &TFormReplace::ShowPreview);
  connect(Preview, &TReplacePreview::TicksChanged, this, &TFormReplace::ShowTickedCount);
  // Rows found for the old text must not be replaced under a new one, so each edit drops them.
  for (QLineEdit* Edit : {edtFind, edtReplacement})
    connect(Edit, &QLineEdit::textChanged, this, &TFormReplace::ClearPreview);
  for (QCheckBox* Option :
       {chkRegularExpression, chkCaseSensitive, chkFilteredRows, chkOutsideLiterals})
    connect(Option, &QCheckBox::toggled, this, &TFormReplace::ClearPreview);

  auto* Fields = new QFormLayout;
  Fields->addRow(QStringLiteral("&Cerca:"), edtFind);
  Fields->addRow(QStringLiteral("S&ostituisci con:"), edtReplacement);
  auto* Options = new QHBoxLayout;
  for (QWidget* Option : std::initializer_list<QWidget*>{chkRegularExpression, chkCaseSensitive,
                                                         chkFilteredRows, chkOutsideLiterals})
    Options->addWidget(Option);
  Options->addStretch();
  Options->addWidget(btnPreview);
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Fields);
  Layout->addLayout(Options);
  Layout->addWidget(labStatus);
  Layout->addWidget(tvPreview);
  Layout->addWidget(Buttons);
  // Comes after all the widgets exist, because it uses the model, the label and both buttons.
  ClearPreview();
  edtFind->setFocus();
}

void TFormReplace::SetFilteredRows(std::vector<qsizetype> Rows) {
  FilteredRows = std::move(Rows);
  chkFilteredRows->setEnabled(true);
}

// The values go by position: swapping two of the three flags would still compile but change the
// search.
TReplaceQuery TFormReplace::Query() const {
  return {edtFind->text(), edtReplacement->text(), chkRegularExpression->isChecked(),
          chkCaseSensitive->isChecked(), chkOutsideLiterals->isChecked()};
}

void TFormReplace::ShowPreview() {
  // Clearing first means that the early returns below leave an empty list and Sostituisci
  // disabled.
  ClearPreview();
  TResult<std::vector<TRowReplacement>> Result =
      chkFilteredRows->isChecked() ? FindReplacements(Table, Query(), FilteredRows)
                                   : FindReplacements(Table, Query());
  if (!Result) {
    // Makes a sentence of the error: "bad group" becomes "Bad group."
    labStatus->setText(Result.Error().Text.left(1).toUpper() + Result.Error().Text.mid(1) +
                       QLatin1Char('.'));
    edtFind->setFocus();
    return;
  }
  // The result is moved into the model, so the counts are asked of the model from here on.
  Preview->Show(std::move(*Result));
  if (Preview->FoundCount() == 0) {
    labStatus->setText(QStringLiteral("Nessuna riga da sostituire."));
    return;
  }
  tvPreview->setCurrentIndex(Preview->index(0, 0));
  ShowTickedCount();
  btnReplace->setDefault(true);
  // With the focus off the Anteprima button, Enter goes to the default button, now Sostituisci,
  // and Space reaches the ticks.
  tvPreview->setFocus();
}

void TFormReplace::ClearPreview() {
  Preview->Show({});
  labStatus->setText(QStringLiteral("Invio o Anteprima per vedere le righe da sostituire."));
  btnReplace->setEnabled(false);
  btnPreview->setDefault(true);
}

// Runs again at each change of a tick: with 5 rows found and 2 unticked it reports 5 and 3, and at
// 0 ticked the button is disabled.
void TFormReplace::ShowTickedCount() {
  labStatus->setText(
      QStringLiteral("Trovate: %1; da sostituire: %2 (Spazio toglie o "
                     "rimette la spunta).")
          .arg(RowCountText(Preview->FoundCount()), RowCountText(Preview->TickedCount())));
  btnReplace->setEnabled(Preview->TickedCount() > 0);
}

std::vector<TRowReplacement> TFormReplace::TickedReplacements() const {
  return Preview->TickedReplacements();
}

void TFormReplace::ChooseReplace() {
  // Taken before ClearPreview empties the model; the signal below hands over this copy.
  const std::vector<TRowReplacement> Ticked = TickedReplacements();
  if (Ticked.empty())
    return;
  // The preview goes before the rows are applied: over a million rows, its
  // lines and what it found would stay beside the new step until the dialog
  // is gone.
  ClearPreview();
  // Closed first, so that the window that applies them has the keyboard again.
  accept();
  // Still valid after accept, since deletion on close waits for the event loop.
  emit ReplaceChosen(Ticked);
}
