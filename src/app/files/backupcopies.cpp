// Numbered backup copies of a file in the folder "Backup" beside it.

#include "app/files/backupcopies.h"

#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/backupname.h"

#include <QFileInfo>

namespace {

// FileName appears in the text exactly as passed, so the caller decides whether the message shows
// a path or a bare name.
QString CopyFailedText(const QString& FileName, const QString& Folder) {
  return QStringLiteral("Impossibile creare il file di backup \"") + FileName +
         QStringLiteral("\" in ") + Folder + QLatin1Char('.');
}

// The one message about the files of a batch whose copies could not be made,
// with the reason of the first.
QString BatchFailedText(const QStringList& Files, const QString& Reason) {
  // Files must not be empty. The first file's backup folder stands for them all, which holds
  // because BackupLangFolder collects its files from one folder.
  const QString Folder = BackupFolderOf(Files.first());
  QString Text;
  if (Files.size() == 1) {
    Text = CopyFailedText(Files.first(), Folder);
  } else {
    QStringList Names;
    for (const QString& File : Files)
      Names << FileNamePart(File);
    Text = QStringLiteral("Impossibile creare le copie di backup di ") +
           Global->FormatNumber(int32_t(Files.size())) + QStringLiteral(" file linguaggio (") +
           Names.join(QStringLiteral(", ")) + QStringLiteral(") in ") + Folder + QLatin1Char('.');
  }
  return Text + QStringLiteral("\r\n") + Reason + QLatin1Char('.');
}

} // namespace

// An empty result means either that the copy was made or that there was no file, so a caller who
// must tell the two apart checks for the file itself.
QString MakeBackupCopy(const QString& FileName, bool ShowMessages) {
  try {
    if (!QFileInfo(FileName).isFile())
      return {};
    const QString Folder = BackupFolderOf(FileName);
    if (!QFileInfo(Folder).isDir())
      Global->CreateFolder(Folder);
    const QString Name = FileNamePart(FileName);
    const QString Backup = BackupName(Folder, Name);
    // BackupName gives an empty string when no name fits. The reason is set here because the copy,
    // which would otherwise fill it, is then not attempted.
    QString Reason = Backup.isEmpty()
                         ? QStringLiteral("il nome del file è troppo lungo per un nome di backup")
                         : QString();
    const bool Copied = !Backup.isEmpty() &&
                        Global->CopyFileToFolder(FileName, Folder, FileNamePart(Backup), &Reason);
    if (ShowMessages) {
      if (Copied)
        Global->ShowMessageBox(QStringLiteral("Backup del file \"") + Name +
                                   QStringLiteral("\" creato correttamente in ") + Folder +
                                   QLatin1Char('.'),
                               TApplication::Title(), MB_ICONINFORMATION | MB_OK);
      else
        Global->ShowWarning(CopyFailedText(FileName, Folder));
    }
    if (Copied)
      return {};
    // A failure must never return an empty string, since callers read that as success; a copy that
    // failed without giving a reason gets a general one.
    return Reason.isEmpty() ? QStringLiteral("la copia non è riuscita") : Reason;
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la creazione della copia di backup del file ") +
                            FileName,
                        ErrorMessage(E));
    return ErrorMessage(E);
  }
}

bool BackupBeforeReplacing(const QString& FileName) {
  // The file is checked first because MakeBackupCopy also returns an empty reason for a missing
  // file, which would otherwise count as a copy made.
  return QFileInfo(FileName).isFile() && MakeBackupCopy(FileName, false).isEmpty();
}

// One failed copy does not stop the others. If two files out of five fail, the other three are
// still copied, and one warning names the two with the reason of the first.
void BackupLangFolder(const QString& Folder) {
  QStringList Files;
  Global->FindFiles(Folder, QStringLiteral("*.paslng"), Files);
  QStringList NotCopied;
  QString FirstReason;
  for (const QString& File : Files) {
    const QString Reason = MakeBackupCopy(File, false);
    if (Reason.isEmpty())
      continue;
    NotCopied << File;
    if (FirstReason.isEmpty())
      FirstReason = Reason;
  }
  if (!NotCopied.isEmpty())
    Global->ShowMessageBox(BatchFailedText(NotCopied, FirstReason), TApplication::Title(),
                           MB_ICONWARNING | MB_OK);
}
