/*
 * Builds names that fit the file system by measuring them in bytes as encoded for the disk, not in
 * QString characters. OwnFilePathOf passes the limit of the backup folder to DerivedName, which
 * shortens only the stem and keeps the suffix whole.
 */
#include "core/derivednames.h"

#include "core/backupname.h"
#include "core/paths.h"

#include <QCryptographicHash>
#include <QFile>
#include <climits>
#include <unistd.h>

namespace {

// What the short form puts between the start of the name and the suffix.
QString ShortFormMark(const QString& Name) {
  // The whole name is hashed, so long names that differ only after the cut still get different
  // short forms.
  return QLatin1Char('~') + QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(Name),
                                                                         QCryptographicHash::Sha256)
                                                    .toHex()
                                                    .left(16));
}

qsizetype EncodedSize(const QString& Name) {
  return QFile::encodeName(Name).size();
}

} // namespace

int NameLimitOf(const QString& Folder) {
  const QString Path = WithoutTrailingSeparators(Folder);
  for (const QString& Candidate : {Path, WithoutTrailingSeparators(FolderPart(Path))}) {
    const long Limit = ::pathconf(QFile::encodeName(Candidate).constData(), _PC_NAME_MAX);
    if (Limit > 0)
      return int(qMin(Limit, long(INT_MAX)));
  }
  return NAME_MAX;
}

QString DerivedName(const QString& Stem, const QString& Suffix, int Limit) {
  if (EncodedSize(Stem + Suffix) <= Limit)
    return Stem + Suffix;
  const QString Mark = ShortFormMark(Stem);
  // With a limit of 255 and the suffix ".lock", the mark takes 17 bytes and the suffix 5, which
  // leaves 233 for the stem.
  const qsizetype Room = Limit - EncodedSize(Mark + Suffix);
  if (Room < 0)
    return {};
  // The longest start of the name that fits, never half of a surrogate pair.
  qsizetype Cut = Stem.size();
  while (Cut > 0 && (EncodedSize(Stem.left(Cut)) > Room || Stem[Cut - 1].isHighSurrogate()))
    --Cut;
  return Stem.left(Cut) + Mark + Suffix;
}

QString OwnFilePathOf(const QString& FileName, const QString& Suffix) {
  const QString Folder = BackupFolderOf(FileName);
  return Folder + QLatin1Char('/') +
         DerivedName(FileNamePart(FileName), Suffix, NameLimitOf(Folder));
}
