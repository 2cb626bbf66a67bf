// Applying the edited text to the selected row of the string table, with the
// optional wrapping into a literal, and undoing the last applied row. Text
// typed into the edit box is applied the same way when its row is left.

#include "app/frmMain.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/untText.h"

namespace {

const QString ApplyFailureContext =
    QStringLiteral("durante il salvataggio della nuova stringa modificata");

} // namespace

void TFormMain::ApplyEditToRow(int Index) {
  StringTable.Apply(Index, memEditString->Text(), memOldString->Text(), memDefString->Text(),
                    chkCheckSintax->isChecked());
  strEditApplied = memEditString->Text();
  StringTableModel->RowChanged(Index);
  JournalAppliedRow(Index);

  if (!IsBlank(strCurFile)) {
    blnSaved = false;
    btnSave->setEnabled(true);
  }
  btnUndo->setEnabled(true);
  btnApply->setEnabled(false);
  ShowTranslatedCount();
}

void TFormMain::ApplyTypedText(int Index) {
  if (!HasTypedText() || !StringTable.IsValidRow(Index))
    return;
  try {
    ApplyEditToRow(Index);
  } catch (const std::exception& E) {
    Global->ReportError(ApplyFailureContext, ErrorMessage(E));
  }
}

void TFormMain::btnApplyClick() {
  try {
    const int Index = lvStrings->SelectedIndex();
    if (Index < 0 || blnReadOnly)
      return;
    ApplyEditToRow(Index);

    const int Next = int(StringTable.NextRowAfter(Index));
    if (Next != Index)
      lvStrings->SelectRow(Next);
    lvStrings->ScrollIntoView(lvStrings->SelectedIndex());

    if (memEditString->isEnabled()) {
      memEditString->SelectAll();
      memEditString->setFocus();
    }
  } catch (const std::exception& E) {
    Global->ReportError(ApplyFailureContext, ErrorMessage(E));
  }
}

void TFormMain::btnUndoClick() {
  // A record of an earlier table may point past the last row: nothing to undo then.
  if (intUndoIndex < 0 || intUndoIndex >= lvStrings->RowCount() || strUndo.isEmpty())
    return;
  // Leaving the selected row applies what was typed into it, which takes an
  // undo record of its own: the record to undo is the one taken before.
  const int Index = intUndoIndex;
  const QString Saved = strUndo;
  lvStrings->SelectRow(Index);
  memEditString->SetText(Saved);
  // The row keeps its cell until Apply writes it, so Apply's count sees whether
  // the row holds a text now: a row that the last Apply emptied counts again.
  btnApplyClick();
  btnUndo->setEnabled(false);
  StringTable.ClearUndo();
}
