// A save that would replace a version of the open file that another program
// wrote: the question, and the backup copy of that version.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "core/backupname.h"

bool TFormMain::AskSaveOverOtherChanges() {
  if (!Session.ChangedOnDisk())
    return true;
  if (Global->ShowMessageBox(
          QStringLiteral("Il file linguaggio \"") + FileNamePart(strCurFile) +
              QStringLiteral("\" è stato modificato da un altro programma dopo che è stato "
                             "aperto o salvato qui.\r\nSalvando, quelle modifiche vengono "
                             "sostituite; il file com'è ora viene prima copiato nella cartella "
                             "Backup.\r\nSalvare comunque?"),
          TApplication::Title(), MB_ICONWARNING | MB_YESNO) != IDYES)
    return false;
  if (BackupBeforeReplacing(strCurFile))
    return true;
  Global->ShowWarning(QStringLiteral("Impossibile creare il file di backup \"") + strCurFile +
                      QStringLiteral("\" in ") + BackupFolderOf(strCurFile) +
                      QStringLiteral(": il file non è stato salvato e le modifiche "
                                     "restano da salvare."));
  return false;
}
