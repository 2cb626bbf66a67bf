#include "core/posixfile.h"

#include "core/paths.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

std::function<bool(const QString&)> FolderSyncHook;

QString Quoted(const QString& Path) {
  return QLatin1Char('"') + Path + QLatin1Char('"');
}

const QString NotRegular = QStringLiteral("non è un file regolare");
const QString IsLink = QStringLiteral("è un collegamento simbolico, che non viene seguito");

enum class ELinks { Follow, Refuse };

// Why the entry at a path may not be opened as a regular file, from what it is
// without opening it; empty when it is a regular file or missing.
QString KindProblem(const QByteArray& Path, ELinks Links) {
  struct stat Info {};
  const int Result =
      Links == ELinks::Refuse ? ::lstat(Path.constData(), &Info) : ::stat(Path.constData(), &Info);
  if (Result != 0 || S_ISREG(Info.st_mode))
    return {};
  return S_ISLNK(Info.st_mode) ? IsLink : NotRegular;
}

TOpenedFile Refused(const QString& Path, const QString& Problem) {
  return {-1, {TErrorKind::NotAFile, Path, 0, Problem}};
}

// A failed open(2) with the flags it was given: a failure to write when it
// was opened for writing, to read otherwise.
TOpenedFile OpenFailed(const QString& Path, int Flags, int Errno) {
  const bool Writing = (Flags & O_ACCMODE) != O_RDONLY || (Flags & O_CREAT);
  return {-1, SystemErrorOf(Writing ? TErrorKind::Write : TErrorKind::Read, Path, Errno)};
}

// Opens without waiting on a pipe or a device (O_NONBLOCK), and keeps the
// descriptor only when it is a regular file; the entry is looked at first, so
// that a device is not even opened in the usual case.
TOpenedFile OpenRegular(const QString& Path, int Flags, mode_t Mode, ELinks Links) {
  const QByteArray Name = QFile::encodeName(Path);
  if (const QString Problem = KindProblem(Name, Links); !Problem.isEmpty())
    return Refused(Path, Problem);
  if (Links == ELinks::Refuse)
    Flags |= O_NOFOLLOW;
  const int Fd = ::open(Name.constData(), Flags | O_NONBLOCK | O_CLOEXEC, Mode);
  if (Fd < 0) {
    const int Errno = errno;
    const QString Problem = KindProblem(Name, Links);
    return Problem.isEmpty() ? OpenFailed(Path, Flags, Errno) : Refused(Path, Problem);
  }
  struct stat Info {};
  const bool Stated = ::fstat(Fd, &Info) == 0;
  if (!Stated || !S_ISREG(Info.st_mode)) {
    const int Errno = errno;
    ::close(Fd);
    return Stated ? Refused(Path, NotRegular) : OpenFailed(Path, Flags, Errno);
  }
  ::fcntl(Fd, F_SETFL, ::fcntl(Fd, F_GETFL) & ~O_NONBLOCK);
  return {Fd, {}};
}

constexpr qsizetype ChunkSize = 65536;

// Reads the next chunk into Buffer; 0 at the end, -1 with errno set.
ssize_t ReadChunk(int Fd, char* Buffer) {
  for (;;) {
    const ssize_t Read = ::read(Fd, Buffer, ChunkSize);
    if (Read >= 0 || errno != EINTR)
      return Read;
  }
}

// Reads the next chunk onto the end of Bytes; gives what ReadChunk gave, with
// errno as it left it.
ssize_t AppendChunk(int Fd, QByteArray& Bytes) {
  const qsizetype Size = Bytes.size();
  Bytes.resize(Size + ChunkSize);
  const ssize_t Read = ReadChunk(Fd, Bytes.data() + Size);
  const int Errno = errno;
  Bytes.resize(Size + qMax<qsizetype>(Read, 0));
  errno = Errno;
  return Read;
}

// The error of a copy: the file's name in quotes before the reason.
TError CopyError(TError Error) {
  Error.Text = Quoted(Error.File) + QStringLiteral(": ") + Error.Text;
  return Error;
}

// Copies every byte of the source's descriptor into the target's; fails naming
// the file whose read or write failed.
TResult<> CopyBytes(int From, const QString& Source, int To, const QString& Target) {
  QByteArray Buffer(ChunkSize, Qt::Uninitialized);
  for (;;) {
    const ssize_t Read = ReadChunk(From, Buffer.data());
    if (Read < 0)
      return SystemErrorOf(TErrorKind::Read, Source, errno);
    if (Read == 0)
      return {};
    if (!WriteAllTo(To, QByteArrayView(Buffer).first(Read)))
      return SystemErrorOf(TErrorKind::Write, Target, errno);
  }
}

} // namespace

QString SystemReason(int Errno) {
  return qt_error_string(Errno);
}

bool WriteAllTo(int Fd, QByteArrayView Bytes) {
  for (qsizetype Done = 0; Done < Bytes.size();) {
    const ssize_t Written = ::write(Fd, Bytes.constData() + Done, size_t(Bytes.size() - Done));
    if (Written < 0 && errno == EINTR)
      continue;
    if (Written < 0)
      return false;
    Done += Written;
  }
  return true;
}

TPieceWriter::TPieceWriter(int Descriptor, QByteArray First)
    : Fd(Descriptor), Pending(std::move(First)) {
  Pending.reserve(Piece);
}

void TPieceWriter::Add(const QByteArray& Bytes) {
  // Written before it would outgrow its room: the piece is never copied into
  // a larger one.
  if (!Pending.isEmpty() && Pending.size() + Bytes.size() > Piece)
    WritePending();
  Pending += Bytes;
}

bool TPieceWriter::Finish() {
  WritePending();
  return !Failed;
}

void TPieceWriter::WritePending() {
  if (!Failed) {
    if (WriteAllTo(Fd, Pending))
      Done += Pending.size();
    else {
      Failed = true;
      Errno = errno;
    }
  }
  Pending.resize(0);
}

bool ReadAllFrom(int Fd, QByteArray& Bytes) {
  for (;;)
    if (const ssize_t Read = AppendChunk(Fd, Bytes); Read <= 0)
      return Read == 0;
}

bool ReadLinesFrom(int Fd, const std::function<void(QByteArrayView Line)>& Take, QByteArray& Rest) {
  Rest.clear();
  for (;;) {
    const qsizetype Size = Rest.size();
    if (const ssize_t Read = AppendChunk(Fd, Rest); Read <= 0)
      return Read == 0;
    // The part held before this read has no LF.
    qsizetype Start = 0;
    for (qsizetype End = Rest.indexOf('\n', Size); End >= 0;
         Start = End + 1, End = Rest.indexOf('\n', Start))
      Take(QByteArrayView(Rest).sliced(Start, End - Start));
    Rest.remove(0, Start);
  }
}

bool SyncFolder(const QString& Folder) {
  if (FolderSyncHook && !FolderSyncHook(Folder)) {
    errno = EIO;
    return false;
  }
  const int Fd = ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Fd < 0)
    return false;
  // A file system that cannot sync a folder has nothing more to make durable.
  const bool Synced = ::fsync(Fd) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP;
  const int Errno = errno;
  ::close(Fd);
  errno = Errno;
  return Synced;
}

void SetFolderSyncHookForTests(std::function<bool(const QString&)> Hook) {
  FolderSyncHook = std::move(Hook);
}

bool MakeFolderDurably(const QString& Folder) {
  if (QFileInfo(Folder).isDir())
    return true;
  if (::mkdir(QFile::encodeName(Folder).constData(), 0777) != 0)
    return false;
  SyncFolder(FolderPart(WithoutTrailingSeparators(Folder)));
  return true;
}

TOpenedFile OpenOwnFile(const QString& Path, int Flags, mode_t Mode) {
  return OpenRegular(Path, Flags, Mode, ELinks::Refuse);
}

TOpenedFile CreateExclusively(const QString& Path, int Flags, mode_t Mode) {
  // O_EXCL never follows a link, not even a dangling one.
  const int Fd = ::open(QFile::encodeName(Path).constData(),
                        Flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode);
  if (Fd < 0)
    return OpenFailed(Path, O_CREAT, errno);
  return {Fd, {}};
}

bool EntryExists(const QString& Path) {
  struct stat Info {};
  return ::lstat(QFile::encodeName(Path).constData(), &Info) == 0;
}

TResult<> RenameWithoutReplacing(const QString& From, const QString& To) {
  const QByteArray FromName = QFile::encodeName(From);
  const QByteArray ToName = QFile::encodeName(To);
  int Result =
      ::renameat2(AT_FDCWD, FromName.constData(), AT_FDCWD, ToName.constData(), RENAME_NOREPLACE);
  // A file system that cannot refuse the replacing itself: the target is
  // looked at first.
  if (Result != 0 && (errno == EINVAL || errno == ENOSYS)) {
    if (EntryExists(To))
      return SystemErrorOf(TErrorKind::Write, From, EEXIST);
    Result = ::rename(FromName.constData(), ToName.constData());
  }
  if (Result != 0)
    return SystemErrorOf(TErrorKind::Write, From, errno);
  return {};
}

TResult<> CopyFileExclusively(const QString& Source, const QString& Target) {
  // The source may be a link to the file, as a translation file may.
  const TOpenedFile From = OpenRegular(Source, O_RDONLY, 0, ELinks::Follow);
  if (!From.IsOpen())
    return CopyError(From.Error);
  struct stat Info {};
  ::fstat(From.Fd, &Info);
  // Private until whole; then it takes the permissions of the source, and its
  // owner may write it (a copy of a read-only file is a file of one's own).
  const TOpenedFile To = CreateExclusively(Target, O_WRONLY, 0600);
  if (!To.IsOpen()) {
    ::close(From.Fd);
    return CopyError(To.Error);
  }
  TResult<> Copied = CopyBytes(From.Fd, Source, To.Fd, Target);
  if (Copied && (::fchmod(To.Fd, (Info.st_mode & 0777) | S_IWUSR) != 0 || ::fdatasync(To.Fd) != 0))
    Copied = SystemErrorOf(TErrorKind::Write, Target, errno);
  if (::close(To.Fd) != 0 && Copied)
    Copied = SystemErrorOf(TErrorKind::Write, Target, errno);
  ::close(From.Fd);
  if (!Copied) {
    ::unlink(QFile::encodeName(Target).constData());
    return CopyError(Copied.Error());
  }
  SyncFolder(FolderPart(Target));
  return {};
}
