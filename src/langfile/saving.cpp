// Writing the string table back into a translation file.

#include "app/frmMain.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/filestamp.h"
#include "core/safesave.h"
#include "core/tablewriter.h"

void TFormMain::SaveStrings(const QString& FileName) {
  try {
    if (FileName == strCurFile && !AskSaveOverOtherChanges())
      return;
    const QString Text = StringTableText(StringTable);
    const bool Saved = Global->SaveTextFile(FileName, Text);
    if (FileName == strCurFile) {
      // A save that failed only after its file took the old one's place leaves
      // these bytes on the disk too: the next save must not take them for
      // another program's.
      const TFileStamp Written = StampOfBytes(LanguageFileBytes(Text));
      if (Saved || FileStampOf(FileName) == Written)
        CurFileStamp = Written;
    }
    if (Saved) {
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
