// The question about unsaved edits, asked when the window closes, before a file
// is opened or made, and before the open file is deleted; text typed into the
// edit box and not applied is such an edit. And what is done when the window
// closes: the open file is released and backups are made.

#include "app/files/backupcopies.h"
#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "core/paths.h"
#include "core/text.h"

bool TFormMain::HasUnsavedEdits() const {
  return !blnSaved || (!IsBlank(strCurFile) && HasTypedText());
}

bool TFormMain::AskSaveChanges() {
  if (!HasUnsavedEdits())
    return true;
  const int Answer = Global->ShowMessageBox(
      QStringLiteral("Il file linguaggio \"") + FileNamePart(strCurFile) +
          QStringLiteral("\" contiene stringhe tradotte non salvate.\r\nSalvare le modifiche?"),
      TApplication::Title(), MB_ICONWARNING | MB_YESNOCANCEL);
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
