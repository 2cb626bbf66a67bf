/*
 * Carries out the parts of the file commands that need only the session, a path and the user's
 * answers. Each step reports its own refusal or failure and returns false or an empty name, so the
 * calling command simply stops. Locks come before changes: a file is locked before it is created
 * or deleted. A deletion also depends on a backup copy made just before it.
 */
#include "app/files/filecommandsteps.h"

#include "app/files/backupcopies.h"
#include "common/untGlobal.h"
#include "core/newfilename.h"
#include "core/paths.h"

#include <QFileInfo>

bool CheckLangFileExists(const QString& Path) {
  if (QFileInfo(Path).isFile())
    return true;
  Global->ShowWarning(QStringLiteral("Il file linguaggio \"") + Path +
                      QStringLiteral("\" non esiste."));
  return false;
}

// Lock belongs to the caller and protects the file as long as it lives. It is left empty when the
// session already holds the lock, and on a refusal.
bool LockForCommand(const TTranslationSession& Session, const QString& Path, const QString& Refused,
                    std::optional<TFileLock>& Lock) {
  if (Session.HoldsLockOf(Path))
    return true;
  Lock.emplace(Path);
  const TLockResult Result = Lock->Acquire();
  if (Result.Outcome != TLockResult::HeldByOther)
    return true;
  // Result keeps its own copy of the outcome, so the holder can still be named after the lock
  // object is gone.
  Lock.reset();
  Global->ShowWarning(QStringLiteral("Il file linguaggio \"") + FileNamePart(Path) +
                      QStringLiteral("\" è aperto da un altro OrvaneTranslator") +
                      LockHolderText(Result.Owner) + QStringLiteral(": ") + Refused);
  return false;
}

QString CopyIntoNewLangFile(const TTranslationSession& Session, const QString& Source,
                            const QString& Caption) {
  QString Typed = QStringLiteral("Nuovo.paslng");
  if (!PlatformInputQuery(TApplication::Title(),
                          QStringLiteral("Inserire il nome del nuovo file linguaggio che verrà "
                                         "creato sulla base di \"") +
                              Caption + QStringLiteral("\":"),
                          Typed))
    return QString();
  const QString Name = NewLangFileName(Typed);
  const QString Folder = Global->RemoveTrailingBackslashes(FolderPart(Source));
  // Stays empty when there is no usable name, so the warning adds the length explanation only when
  // length is the cause.
  const QString TooLong = Name.isEmpty() ? QString() : NameTooLongMessage(Folder, Name);
  const auto NotCreated = [&Source, &TooLong] {
    Global->ShowWarning(
        QStringLiteral("Impossibile creare un nuovo file linguaggio a partire dal file \"") +
        Source + QStringLiteral("\".") +
        (TooLong.isEmpty() ? QString() : QStringLiteral("\r\n") + TooLong));
    return QString();
  };
  if (Name.isEmpty() || !TooLong.isEmpty())
    return NotCreated();
  // Lasts until this function returns: it covers the copy, but not the opening that btnNewClick
  // does afterwards.
  std::optional<TFileLock> Lock;
  if (!LockForCommand(Session, Folder + QLatin1Char('/') + Name,
                      QStringLiteral("non si può creare un nuovo file con questo nome."), Lock))
    return QString();
  if (!Global->CopyFileToFolder(Source, Folder, Name))
    return NotCreated();
  return Name;
}

bool AskDeleteLangFile(const QString& Caption) {
  return Global->ShowMessageBox(
             QStringLiteral("Si è sicuri di volere rimuovere il file linguaggio \"") + Caption +
                 QStringLiteral("\"?"),
             TApplication::Title(), MB_ICONWARNING | MB_YESNO) == IDYES;
}

bool DeleteWithBackup(const QString& Path) {
  // The deletion is tried only after the backup succeeded. A path with no file fails at the
  // backup, so it ends in the warning too.
  if (BackupBeforeReplacing(Path) && Global->DeleteFileChecked(Path))
    return true;
  Global->ShowWarning(QStringLiteral("Impossibile cancellare il file \"") + Path +
                      QStringLiteral("\"."));
  return false;
}
