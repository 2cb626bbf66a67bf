#include "support/CoreSupport.h"

#include "core/untAnsi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

QString TTempFolder::Write(const QString& Name, const QByteArray& Bytes) const {
  const QString Path = FilePath(Name);
  QDir().mkpath(QFileInfo(Path).absolutePath());
  QFile File(Path);
  if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
    qFatal("cannot write %s", qPrintable(Path));
  return Path;
}

QString TTempFolder::CopyFixture(const QString& FixtureName, const QString& Name) const {
  return Write(Name.isEmpty() ? FixtureName : Name,
               ReadBytes(QStringLiteral(ORVANE_FIXTURES "/") + FixtureName));
}

QByteArray ReadBytes(const QString& Path) {
  QFile File(Path);
  if (!File.open(QIODevice::ReadOnly))
    return {};
  return File.readAll();
}

QByteArray AnsiLines(const std::vector<QString>& Lines) {
  QByteArray Bytes;
  for (const QString& Line : Lines)
    Bytes += EncodeAnsi(Line) + "\r\n";
  return Bytes;
}

bool RunningAsRoot() {
  return geteuid() == 0;
}
