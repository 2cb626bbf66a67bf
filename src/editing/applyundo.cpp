// Applying the edited text to the selected row of the string table, with the
// optional wrapping into a literal, and undoing the last applied row.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "core/untErrors.h"
#include "core/untText.h"

void TFormMain::btnApplyClick() {
  try {
    const int Index = lvStrings->SelectedIndex();
    if (Index < 0 || blnReadOnly)
      return;
    const TStringTable::TApplied Applied =
        StringTable.Apply(Index, memEditString->Text(), memOldString->Text(), memDefString->Text(),
                          chkCheckSintax->isChecked());
    StringTableModel->RowChanged(Index);
    JournalAppliedRow(Index);

    if (!IsBlank(strCurFile)) {
      blnSaved = false;
      btnSave->setEnabled(true);
    }
    btnUndo->setEnabled(true);
    btnApply->setEnabled(false);

    if (Applied.NextRow != Index)
      lvStrings->SelectRow(int(Applied.NextRow));
    lvStrings->ScrollIntoView(lvStrings->SelectedIndex());

    if (memEditString->isEnabled()) {
      memEditString->SelectAll();
      memEditString->setFocus();
    }
    ShowTranslatedCount();
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante il salvataggio della nuova stringa modificata"),
                        ErrorMessage(E));
  }
}

void TFormMain::btnUndoClick() {
  // A record of an earlier table may point past the last row: nothing to undo then.
  if (intUndoIndex < 0 || intUndoIndex >= lvStrings->RowCount() || strUndo.isEmpty())
    return;
  lvStrings->SelectRow(intUndoIndex);
  memEditString->SetText(strUndo);
  // The row keeps its cell until Apply writes it, so Apply's count sees whether
  // the row holds a text now: a row that the last Apply emptied counts again.
  btnApplyClick();
  btnUndo->setEnabled(false);
  StringTable.ClearUndo();
}
