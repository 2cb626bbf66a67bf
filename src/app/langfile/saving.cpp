// Writing the string table back into a translation file.

#include "app/frmMain.h"

void TFormMain::SaveStrings(const QString& FileName) {
  if (FileName == strCurFile && !AskSaveOverOtherChanges())
    return;
  const TTranslationSession::TSaveOutcome Outcome = Session.Save(FileName);
  if (Outcome.Saved)
    UpdateLangFileRow(FileName);
  ReportSessionErrors(Outcome.Errors);
}
