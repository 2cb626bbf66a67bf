// Writing the string table back into a translation file.

#include "app/frmMain.h"
#include "app/langfile/savewait.h"
#include "app/session/sessionmessages.h"

void TFormMain::SaveStrings(const QString& FileName) {
  if (FileName == strCurFile && !MayReplaceFileOnDisk(Session))
    return;
  // The wait lives only inside this lambda, so its window is closed before the file's row is
  // updated and error boxes appear.
  const TTranslationSession::TSaveOutcome Outcome = [&] {
    TSaveWait Wait(this);
    return Session.Save(FileName, Wait.Progress());
  }();
  if (Outcome.Saved)
    UpdateLangFileRow(FileName);
  ReportSessionErrors(Outcome.Errors);
}
