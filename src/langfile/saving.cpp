// Writing the string table back into a translation file.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "core/tablewriter.h"
#include "core/untErrors.h"

void TFormMain::SaveStrings(const QString& FileName) {
  try {
    if (Global->SaveTextFile(FileName, StringTableText(StringTable))) {
      blnSaved = true;
      btnSave->setEnabled(false);
      UpdateLangFileRow(FileName);
      if (FileName == strCurFile)
        RestartJournal();
    }
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante il salvataggio delle stringhe nel file ") +
                            FileName,
                        ErrorMessage(E));
  }
}
