#include "core/posixfile.h"

#include "core/untPaths.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

void SyncFolder(const QString& Folder) {
  const int Fd = ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Fd < 0)
    return;
  ::fsync(Fd);
  ::close(Fd);
}

bool MakeFolderDurably(const QString& Folder) {
  if (QFileInfo(Folder).isDir())
    return true;
  if (::mkdir(QFile::encodeName(Folder).constData(), 0777) != 0)
    return false;
  SyncFolder(FolderPart(WithoutTrailingSeparators(Folder)));
  return true;
}
