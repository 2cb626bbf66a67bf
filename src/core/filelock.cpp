#include "core/filelock.h"

#include "core/derivednames.h"
#include "core/paths.h"
#include "core/posixfile.h"

#include <QByteArray>
#include <QFile>
#include <QSysInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// True when the open file is the one that the path names now (a link in its
// place is not followed): an owner that releases the lock removes the file, and
// a lock taken on a removed file locks nothing.
bool IsFileAtPath(int Fd, const QByteArray& Path) {
  struct stat Open {};
  struct stat Named {};
  return ::fstat(Fd, &Open) == 0 && ::lstat(Path.constData(), &Named) == 0 &&
         Open.st_dev == Named.st_dev && Open.st_ino == Named.st_ino;
}

// "<pid> <host>" and LF, in place of what the file held.
bool WriteOwner(int Fd) {
  const QByteArray Owner =
      QByteArray::number(qint64(::getpid())) + ' ' + QSysInfo::machineHostName().toUtf8() + '\n';
  return ::ftruncate(Fd, 0) == 0 && ::lseek(Fd, 0, SEEK_SET) == 0 && WriteAllTo(Fd, Owner);
}

TLockOwner ReadOwner(int Fd) {
  char Buffer[512];
  const ssize_t Read = ::pread(Fd, Buffer, sizeof Buffer, 0);
  if (Read <= 0)
    return {};
  const QByteArrayList Fields = QByteArray(Buffer, Read).trimmed().split(' ');
  TLockOwner Owner;
  Owner.Pid = Fields[0].toLongLong();
  if (Fields.size() > 1)
    Owner.Host = QString::fromUtf8(Fields[1]);
  return Owner;
}

// A lock not taken: the failure that stopped it, told as the lock's.
TLockResult FailedWith(const QString& LockPath, const TError& Failure) {
  return {TLockResult::Failed,
          {},
          {TErrorKind::Lock, LockPath, Failure.SystemError,
           QStringLiteral("il blocco \"%1\" non si può prendere: %2").arg(LockPath, Failure.Text)}};
}

TLockResult FailedWith(const QString& LockPath, int Errno) {
  return FailedWith(LockPath, SystemErrorOf(TErrorKind::Lock, LockPath, Errno));
}

} // namespace

QString LockPathOf(const QString& FileName) {
  return OwnFilePathOf(FileName, QStringLiteral(".lock"));
}

TFileLock::TFileLock(const QString& FileName) : LockPath(LockPathOf(FileName)) {}

TFileLock::~TFileLock() {
  Release();
}

TFileLock::TFileLock(TFileLock&& Other) noexcept
    : LockPath(std::move(Other.LockPath)), Fd(std::exchange(Other.Fd, -1)) {}

TFileLock& TFileLock::operator=(TFileLock&& Other) noexcept {
  if (this != &Other) {
    Release();
    LockPath = std::move(Other.LockPath);
    Fd = std::exchange(Other.Fd, -1);
  }
  return *this;
}

TLockResult TFileLock::Acquire() {
  if (IsHeld())
    return {TLockResult::Acquired, {}, {}};
  if (!MakeFolderDurably(FolderPart(LockPath)))
    return FailedWith(LockPath, errno);
  const QByteArray Path = QFile::encodeName(LockPath);
  // Opened again when the file was removed by its releasing owner between the
  // open and the lock. A link or anything but a regular file in its place is
  // refused: the lock writes into the file it opens.
  for (;;) {
    const TOpenedFile Opened = OpenOwnFile(LockPath, O_RDWR | O_CREAT);
    if (!Opened.IsOpen())
      return FailedWith(LockPath, Opened.Error);
    const int NewFd = Opened.Fd;
    if (::flock(NewFd, LOCK_EX | LOCK_NB) != 0) {
      const int Errno = errno;
      const TLockOwner Owner = Errno == EWOULDBLOCK ? ReadOwner(NewFd) : TLockOwner();
      ::close(NewFd);
      if (Errno == EWOULDBLOCK)
        return {TLockResult::HeldByOther, Owner, {}};
      return FailedWith(LockPath, Errno);
    }
    if (!IsFileAtPath(NewFd, Path)) {
      ::close(NewFd);
      continue;
    }
    if (!WriteOwner(NewFd)) {
      const int Errno = errno;
      ::close(NewFd);
      return FailedWith(LockPath, Errno);
    }
    Fd = NewFd;
    return {TLockResult::Acquired, {}, {}};
  }
}

void TFileLock::Release() {
  if (!IsHeld())
    return;
  // Removed while still locked, so that whoever opened it meanwhile sees it
  // gone once it gets the lock, and opens the path again.
  const QByteArray Path = QFile::encodeName(LockPath);
  if (IsFileAtPath(Fd, Path))
    ::unlink(Path.constData());
  ::close(std::exchange(Fd, -1));
}

QString LockHolderText(const TLockOwner& Owner) {
  if (Owner.Pid > 0 && !Owner.Host.isEmpty() && Owner.Host != QSysInfo::machineHostName())
    return QStringLiteral(" (processo %1 sul computer %2)").arg(Owner.Pid).arg(Owner.Host);
  if (Owner.Pid > 0)
    return QStringLiteral(" (processo %1)").arg(Owner.Pid);
  return QString();
}

QString LockHeldMessage(const QString& FileName, const TLockOwner& Owner) {
  return QStringLiteral(
             "Il file linguaggio \"%1\" è già aperto da un altro OrvaneTranslator%2: viene "
             "aperto in sola lettura.")
      .arg(FileNamePart(FileName), LockHolderText(Owner));
}
