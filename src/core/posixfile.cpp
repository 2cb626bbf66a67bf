#include "core/posixfile.h"

#include "core/untPaths.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

std::function<bool(const QString&)> FolderSyncHook;

} // namespace

QString SystemReason(int Errno) {
  return qt_error_string(Errno);
}

bool WriteAllTo(int Fd, const QByteArray& Bytes) {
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
