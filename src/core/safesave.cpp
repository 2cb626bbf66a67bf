#include "core/safesave.h"

#include "core/posixfile.h"
#include "core/untAnsi.h"
#include "core/untErrors.h"

#include <QFileInfo>
#include <QSaveFile>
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

// Gives the new file the owner and the group of the file it replaces, as far as
// the system allows this user; where it does not, the new file keeps the user's.
void KeepOwnerAndGroup(const QSaveFile& File, const QFileInfo& Old) {
  if (!Old.isFile() || (Old.ownerId() == geteuid() && Old.groupId() == getegid()))
    return;
  if (fchown(File.handle(), Old.ownerId(), Old.groupId()) != 0 && Old.groupId() != getegid())
    fchown(File.handle(), geteuid(), Old.groupId());
}

// Writes every byte; a write that takes only part of them is followed by
// another, which fails with the reason the first one stopped.
void WriteAll(QSaveFile& File, const QByteArray& Bytes) {
  for (qsizetype Done = 0; Done < Bytes.size();) {
    const qint64 Written = File.write(Bytes.constData() + Done, Bytes.size() - Done);
    if (Written <= 0)
      throw EOrvaneError(File.errorString());
    Done += Written;
  }
}

// Syncs the folder of a file that has just taken the place of the old one, so
// that the replacement, not only the new bytes, survives a power cut. The folder
// is the one of the file a link leads to, which is the one replaced.
void MakeReplacementDurable(const QString& FileName) {
  const QString Folder = QFileInfo(FileName).canonicalPath();
  if (!SyncFolder(Folder))
    throw EOrvaneError(
        QStringLiteral("il file è stato scritto, ma la cartella \"%1\" non si può sincronizzare "
                       "sul disco e il salvataggio potrebbe andare perso con un'interruzione di "
                       "corrente: %2")
            .arg(Folder, SystemReason(errno)));
}

} // namespace

QByteArray LanguageFileBytes(const QString& Text) {
  QByteArray Bytes;
  Bytes.reserve(Text.size() + Text.size() / 16);
  for (const QString& Line : SplitTextLines(Text)) {
    Bytes += EncodeAnsi(Line);
    Bytes += "\r\n";
  }
  return Bytes;
}

void WriteFileSafely(const QString& FileName, const QByteArray& Bytes) {
  const QFileInfo Old(FileName);
  if (IsReadOnlyFile(Old))
    throw EOrvaneError(QStringLiteral("il file è di sola lettura"));
  // Unbuffered, a failed write reports the system's own reason.
  QSaveFile File(FileName);
  if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    throw EOrvaneError(File.errorString());
  KeepOwnerAndGroup(File, Old);
  WriteAll(File, Bytes);
  if (!File.commit())
    throw EOrvaneError(File.errorString());
  MakeReplacementDurable(FileName);
}
