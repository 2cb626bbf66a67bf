// The question about unsaved edits, asked when the window closes and before a
// file is opened, and what is done when the window closes: the open file is
// released and backups are made.

#include "app/frmMain.h"
#include "common/untGlobal.h"

bool TFormMain::AskSaveChanges() {
  if (blnSaved)
    return true;
  const int Answer = Global->ShowMessageBox(
      QStringLiteral("Il file linguaggio \"") + FileNamePart(strCurFile) +
          QStringLiteral("\" contiene stringhe tradotte non salvate.\r\nSalvare le modifiche?"),
      TApplication::Title(), MB_ICONWARNING | MB_YESNOCANCEL);
  if (Answer == IDYES) {
    btnSaveClick();
    return blnSaved; // a failed save keeps the edits
  }
  return Answer == IDNO;
}

void TFormMain::FormCloseQuery(bool& CanClose) {
  CanClose = AskSaveChanges();
}

void TFormMain::FormClose() {
  // The edits were saved, or discarded by the answer No.
  ReleaseLangFile();
  BackupLangFiles();
}
