/*
 * Cuts paths as plain text around the last "/", without asking the file system.
 */
#include "core/paths.h"

namespace {
const QChar Separator = QLatin1Char('/');
} // namespace

QString FolderPart(const QString& Path) {
  // Without a "/" lastIndexOf gives -1, so this takes 0 characters and FileNamePart the whole
  // path.
  return Path.left(Path.lastIndexOf(Separator) + 1);
}

QString FileNamePart(const QString& Path) {
  return Path.mid(Path.lastIndexOf(Separator) + 1);
}

QString ExtensionOf(const QString& FileName) {
  const QString Name = FileNamePart(FileName);
  const qsizetype Dot = Name.lastIndexOf(QLatin1Char('.'));
  return Dot < 0 ? QString() : Name.mid(Dot);
}

QString WithoutTrailingSeparators(const QString& Path) {
  QString Result = Path;
  while (Result.endsWith(Separator))
    Result.chop(1);
  return Result;
}
