// Writing the string table back into a translation file.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "core/safesave.h"
#include "core/tablewriter.h"
#include "core/untErrors.h"

void TFormMain::SaveStrings(const QString& FileName) {
  try {
    if (FileName == strCurFile && !AskSaveOverOtherChanges())
      return;
    const QString Text = StringTableText(StringTable);
    if (Global->SaveTextFile(FileName, Text)) {
      blnSaved = true;
      btnSave->setEnabled(false);
      UpdateLangFileRow(FileName);
      if (FileName == strCurFile) {
        CurFileStamp = StampOfBytes(LanguageFileBytes(Text));
        RestartJournal();
      }
    }
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante il salvataggio delle stringhe nel file ") +
                            FileName,
                        ErrorMessage(E));
  }
}
