// Numbered backup copies of a file in the folder "Backup" beside it.

#include "app/frmMain.h"
#include "core/untErrors.h"
#include "common/untGlobal.h"
#include "core/backupname.h"

#include <QFileInfo>

// Only the last part of the path from BackupName goes to the copy, since the folder is passed
// separately. ShowMessages governs just the two result boxes: with false, a copy that returns
// false passes silently, while an exception is still reported.
void TFormMain::BackupFile(const QString& FileName, bool ShowMessages) {
  try {
    // A missing file, or a path that names a folder, ends the call without a message even when
    // ShowMessages is set.
    if (!QFileInfo(FileName).isFile())
      return;
    const QString Folder = BackupFolderOf(FileName);
    if (!QFileInfo(Folder).isDir())
      Global->CreateFolder(Folder);
    const QString Name = FileNamePart(FileName);
    const bool Copied =
        Global->CopyFileToFolder(FileName, Folder, FileNamePart(BackupName(Folder, Name)));
    if (!ShowMessages)
      return;
    if (Copied)
      Global->ShowMessageBox(QStringLiteral("Backup del file \"") + Name +
                                 QStringLiteral("\" creato correttamente in ") + Folder +
                                 QLatin1Char('.'),
                             TApplication::Title(), MB_ICONINFORMATION | MB_OK);
    else
      Global->ShowMessageBox(QStringLiteral("Impossibile creare il file di backup \"") + FileName +
                                 QStringLiteral("\" in ") + Folder + QLatin1Char('.'),
                             TApplication::Title(), MB_ICONWARNING | MB_OK);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la creazione della copia di backup del file ") +
                            FileName,
                        ErrorMessage(E));
  }
}

void TFormMain::BackupLangFiles() {
  QStringList Files;
  Global->FindFiles(LangFolder(), QStringLiteral("*.paslng"), Files);
  // BackupFile catches its own standard exceptions, so one file that fails does not keep the next
  // ones from being copied.
  for (const QString& File : Files)
    BackupFile(File, false);
}
