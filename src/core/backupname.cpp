#include "core/backupname.h"

#include "core/derivednames.h"
#include "core/paths.h"
#include "core/posixfile.h"

#include <cstdint>
#include <limits>

QString BackupFolderOf(const QString& FileName) {
  return WithoutTrailingSeparators(FolderPart(FileName)) + QStringLiteral("/Backup");
}

QString BackupName(const QString& Folder, const QString& Name) {
  const QString Base = WithoutTrailingSeparators(Folder) + QLatin1Char('/');
  const int Limit = NameLimitOf(Folder);
  const QString Extension = ExtensionOf(Name);
  const QString Stem = Name.left(Name.size() - Extension.size());
  QString Candidate = DerivedName(Stem, Extension, Limit);
  // The numbers stop at the largest signed 32-bit value; that candidate is
  // returned even when taken, and the copy onto it then fails.
  for (int64_t Number = 1; Number <= std::numeric_limits<int32_t>::max() && !Candidate.isEmpty() &&
                           EntryExists(Base + Candidate);
       ++Number)
    Candidate = DerivedName(Stem, QLatin1Char('_') + QString::number(Number) + Extension, Limit);
  return Candidate.isEmpty() ? QString() : Base + Candidate;
}
