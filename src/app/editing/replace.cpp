// Cerca e sostituisci: the dialog over the string table, and the rows ticked in
// its preview applied as one step of the history, as Apply stores a text.

#include "app/frmMain.h"
#include "app/session/sessionmessages.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "common/untPlatform.h"
#include "ui/filteredrows.h"

namespace {

// The rows changed are shown as after an undo or a redo: the first one is
// selected with the text it holds now.
void ApplyReplacements(TFormMain& Form, const std::vector<TRowReplacement>& Rows) {
  try {
    const TSessionErrors Errors = Form.Session.ApplyMany(Rows);
    Form.btnUndo->setEnabled(false);
    ReportSessionErrors(Errors);
    const int First = int(Rows.front().Row);
    Form.GoToRow(First);
    if (Form.StringTable.IsEditable(First))
      Form.ShowRowText(First);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la sostituzione nelle stringhe"), ErrorMessage(E));
  }
}

} // namespace

void TFormMain::mnuEditReplaceClick() {
  try {
    if (strCurFile.isEmpty() || blnReadOnly)
      return;
    // What was typed into the selected row is an edit of its own, made first.
    ApplyTypedText(lvStrings->SelectedIndex());
    if (dlgReplace)
      dlgReplace->close();
    dlgReplace = new TFormReplace(this, StringTable);
    // The rows the filter shows, when it shows only some.
    if (lvStrings->Filtered()->IsFiltering())
      dlgReplace->SetFilteredRows(lvStrings->Filtered()->ShownRows());
    connect(dlgReplace, &TFormReplace::ReplaceChosen, this,
            [this](const std::vector<TRowReplacement>& Rows) {
              if (RunsCommands())
                ApplyReplacements(*this, Rows);
            });
    // The window takes the keys again once the dialog is gone, however it went.
    connect(dlgReplace, &QDialog::finished, this, [this] { activateWindow(); });
    // Its rows are those of this table: it goes when the table is emptied or replaced.
    connect(StringTableModel, &QAbstractItemModel::modelReset, dlgReplace, &QWidget::close);
    dlgReplace->open();
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante l'apertura di Cerca e sostituisci"),
                        ErrorMessage(E));
  }
}
