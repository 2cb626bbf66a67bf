// Applying the edited text to the selected row of the string table, with the
// optional wrapping into a literal, and undoing the last applied row; walking
// the history of the edits. Text typed into the edit box is applied the same
// way when its row is left.

#include "app/frmMain.h"
#include "app/session/sessionmessages.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/navigation.h"
#include "core/text.h"

int TFormMain::ApplyEditToRow(int Index) {
  const TTranslationSession::TApplyOutcome Applied =
      Session.Apply(Index, memEditString->Text(), chkCheckSintax->isChecked());
  strEditApplied = memEditString->Text();
  btnUndo->setEnabled(true);
  btnApply->setEnabled(false);
  EnableSave();
  ReportSessionErrors(Applied.Errors);
  OfferApplyAlike(Index);
  return int(Applied.NextRow);
}

void TFormMain::ApplyTypedText(int Index) {
  if (HasTypedText() && StringTable.IsValidRow(Index))
    ApplyEditToRow(Index);
}

void TFormMain::btnApplyClick() {
  const int Index = lvStrings->SelectedIndex();
  if (Index < 0 || blnReadOnly)
    return;
  ApplyEditToRow(Index);
  const int Next = int(NextRowAfterApply(StringTable, Index, lvStrings->ShownSet()));
  if (Next != Index)
    lvStrings->SelectRow(Next);
  lvStrings->ScrollIntoView(lvStrings->SelectedIndex());
  if (memEditString->isEnabled()) {
    memEditString->SelectAll();
    memEditString->setFocus();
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
  Session.ForgetUndoRecord();
}

// What was typed into the selected row is applied first, as a step of its
// own; the row the walk changed is then shown with the text it left there.
void TFormMain::WalkHistory(TTranslationSession::TWalkOutcome (TTranslationSession::*Walk)()) {
  ApplyTypedText(lvStrings->SelectedIndex());
  const TTranslationSession::TWalkOutcome Walked = (Session.*Walk)();
  ReportSessionErrors(Walked.Errors);
  btnUndo->setEnabled(false);
  GoToRow(int(Walked.Row));
  if (StringTable.IsEditable(Walked.Row))
    ShowRowText(int(Walked.Row));
}

// Text typed and not applied is an edit that Undo takes back too; after it
// there is nothing to redo.
void TFormMain::EnableHistory() {
  mnuEditUndo->setEnabled(Session.CanUndo() || HasTypedText());
  mnuEditRedo->setEnabled(Session.CanRedo() && !HasTypedText());
}

void TFormMain::mnuEditUndoClick() {
  WalkHistory(&TTranslationSession::Undo);
}

void TFormMain::mnuEditRedoClick() {
  WalkHistory(&TTranslationSession::Redo);
}
