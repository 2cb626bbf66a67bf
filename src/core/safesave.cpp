#include "core/safesave.h"

#include "core/ansi.h"
#include "core/derivednames.h"
#include "core/paths.h"
#include "core/posixfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that must not be replaced: one this user may not write, or one whose
// mode grants writing to nobody (a read-only file, refused to root too, whom the
// system lets write anything).
bool IsReadOnlyFile(const QFileInfo& Info) {
  constexpr QFile::Permissions WriteModes =
      QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
  return Info.isFile() && (!Info.isWritable() || !(Info.permissions() & WriteModes));
}

// The file that a save replaces: the one that a link, or a chain of links,
// leads to, so that the link stays a link.
QString ReplacedFileOf(const QString& FileName) {
  constexpr int MostLinks = 40;
  QString Path = FileName;
  for (int Link = 0; Link < MostLinks && QFileInfo(Path).isSymLink(); ++Link)
    Path = QFileInfo(Path).symLinkTarget();
  return Path;
}

// Gives the new file the owner and the group of the file it replaces, as far as
// the system allows this user; where it does not, the new file keeps the user's.
void KeepOwnerAndGroup(int Fd, const struct stat* Old) {
  if (!Old || (Old->st_uid == ::geteuid() && Old->st_gid == ::getegid()))
    return;
  if (::fchown(Fd, Old->st_uid, Old->st_gid) != 0 && Old->st_gid != ::getegid())
    (void)::fchown(Fd, ::geteuid(), Old->st_gid);
}

QString RandomPart() {
  static const QByteArray Letters =
      QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
  QString Part = QStringLiteral(".");
  for (int Letter = 0; Letter < 6; ++Letter)
    Part += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(Letters.size()))]);
  return Part;
}

struct TTemporaryFile {
  QString Path;
  TOpenedFile File;
};

// Creates the temporary file of a save beside the file it replaces, with Mode
// (less the user's file creation mask): the file's name and a random part, in
// its derived form, under a name that nothing has yet.
TTemporaryFile CreateTemporaryBeside(const QString& FileName, mode_t Mode) {
  constexpr int Attempts = 100;
  const QString Folder = FolderPart(FileName);
  const int Limit = NameLimitOf(Folder);
  TTemporaryFile Temporary;
  for (int Attempt = 0; Attempt < Attempts; ++Attempt) {
    const QString Name = DerivedName(FileNamePart(FileName), RandomPart(), Limit);
    if (Name.isEmpty())
      return {{}, {-1, SystemErrorOf(TErrorKind::Write, FileName, ENAMETOOLONG)}};
    Temporary = {Folder + Name, CreateExclusively(Folder + Name, O_WRONLY, Mode)};
    if (Temporary.File.Error.SystemError != EEXIST)
      break;
  }
  return Temporary;
}

// Syncs the folder of a file that has just taken the place of the old one, so
// that the replacement, not only the new bytes, survives a power cut. The folder
// is the one of the file a link leads to, which is the one replaced.
TResult<> MakeReplacementDurable(const QString& FileName) {
  const QString Folder = QFileInfo(FileName).canonicalPath();
  if (SyncFolder(Folder))
    return {};
  const int Errno = errno;
  return TError{
      TErrorKind::Write, Folder, Errno,
      QStringLiteral("il file è stato scritto, ma la cartella \"%1\" non si può sincronizzare "
                     "sul disco e il salvataggio potrebbe andare perso con un'interruzione di "
                     "corrente: %2")
          .arg(Folder, SystemReason(Errno))};
}

} // namespace

QByteArray LanguageFileBytes(const QString& Text) {
  QByteArray Bytes;
  Bytes.reserve(Text.size() + Text.size() / 16);
  TAnsiLineWriter Writer(Bytes);
  Writer.Append(Text);
  Writer.Finish();
  return Bytes;
}

TResult<> WriteFileSafely(const QString& FileName, const TFileContent& Content) {
  const QString Target = ReplacedFileOf(FileName);
  if (IsReadOnlyFile(QFileInfo(Target)))
    return TError{TErrorKind::Write, FileName, 0, QStringLiteral("il file è di sola lettura")};
  struct stat OldInfo {};
  const bool OldExists = ::stat(QFile::encodeName(Target).constData(), &OldInfo) == 0;
  const struct stat* Old = OldExists ? &OldInfo : nullptr;
  // Private until it is whole when it replaces a file, whose mode it then
  // takes; a new file gets what the user's file creation mask gives.
  const TTemporaryFile Temporary = CreateTemporaryBeside(Target, Old ? 0600 : 0666);
  if (!Temporary.File.IsOpen()) {
    // The temporary file is the program's own: the failure is the save's.
    TError Error = Temporary.File.Error;
    Error.File = FileName;
    return Error;
  }
  const int Fd = Temporary.File.Fd;
  const QByteArray TemporaryName = QFile::encodeName(Temporary.Path);
  KeepOwnerAndGroup(Fd, Old);
  bool Written = Content([Fd](QByteArrayView Piece) { return WriteAllTo(Fd, Piece); }) &&
                 (!Old || ::fchmod(Fd, Old->st_mode & 07777) == 0) && ::fsync(Fd) == 0;
  int Errno = errno;
  if (::close(Fd) != 0 && Written) {
    Written = false;
    Errno = errno;
  }
  if (!Written || ::rename(TemporaryName.constData(), QFile::encodeName(Target).constData()) != 0) {
    if (Written)
      Errno = errno;
    ::unlink(TemporaryName.constData());
    return SystemErrorOf(TErrorKind::Write, FileName, Errno);
  }
  return MakeReplacementDurable(Target);
}

TResult<> WriteFileSafely(const QString& FileName, const QByteArray& Bytes) {
  return WriteFileSafely(FileName, [&Bytes](const TPieceSink& Put) { return Put(Bytes); });
}
