// The question about unsaved edits (text typed and not applied is one), asked
// before the window closes and before a file is opened, made or deleted; and
// the release of the open file and the backups when the window closes.

#include "app/files/backupcopies.h"
#include "app/frmMain.h"
#include "app/session/sessionmessages.h"
#include "common/untGlobal.h"
#include "core/text.h"

bool TFormMain::HasUnsavedEdits() const {
  return !blnSaved || (!IsBlank(strCurFile) && HasTypedText());
}

bool TFormMain::AskSaveChanges() {
  if (!HasUnsavedEdits())
    return true;
  const int Answer = AskSaveUnsavedEdits(strCurFile);
  if (Answer == IDYES) {
    btnSaveClick();
    return !HasUnsavedEdits(); // a failed save keeps the edits
  }
  if (Answer == IDNO)
    DiscardTypedText();
  return Answer == IDNO;
}

void TFormMain::FormCloseQuery(bool& CanClose) {
  CanClose = AskSaveChanges();
}

void TFormMain::FormClose() {
  // The edits were saved, or discarded by the answer No.
  ReleaseLangFile();
  BackupLangFolder(LangFolder());
}
