#include "core/referencerecord.h"

#include "core/backupname.h"
#include "core/derivednames.h"
#include "core/framedlines.h"
#include "core/paths.h"
#include "core/posixfile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QByteArray HeaderTag = QByteArrayLiteral("orvane-references");
const QByteArray TextTag = QByteArrayLiteral("t");
const QByteArray Version = QByteArrayLiteral("1");
constexpr char Blank = ' ';

QString Quoted(const QString& Path) {
  return QLatin1Char('"') + Path + QLatin1Char('"');
}

TError CannotWrite(const QString& RecordPath, int Errno) {
  return {TErrorKind::Write, RecordPath, Errno,
          QStringLiteral("il registro dei testi di riferimento %1 non si può scrivere: %2")
              .arg(Quoted(RecordPath), SystemReason(Errno))};
}

QByteArray RecordBytes(const TReferenceTexts& Texts) {
  // In the order of the identifiers, so that one table always gives one file.
  QStringList Ids = Texts.keys();
  std::sort(Ids.begin(), Ids.end());
  QByteArray Bytes = FramedLine(HeaderTag, Version);
  for (const QString& Id : Ids)
    Bytes += FramedLine(TextTag, EncodedField(Id) + Blank + EncodedField(Texts.value(Id)));
  return Bytes;
}

// Reads the lines after the header into Record; when the header is not one of
// this version, every line counts as skipped.
void ReadLines(const QByteArray& Bytes, TReferenceRecord& Record) {
  const QList<QByteArray> Lines = Bytes.split('\n');
  // The part after the last LF is a line cut off, or nothing.
  const qsizetype Whole = Lines.size() - 1;
  if (!Lines.constLast().isEmpty())
    ++Record.Skipped;
  const bool Known = Whole > 0 && PayloadOf(Lines.constFirst(), HeaderTag) == Version;
  for (qsizetype Index = 0; Index < Whole; ++Index) {
    if (Index == 0 && Known)
      continue;
    const std::optional<QByteArray> Payload = PayloadOf(Lines[Index], TextTag);
    const QList<QByteArray> Fields = Payload ? Payload->split(Blank) : QList<QByteArray>();
    if (!Known || Fields.size() != 2) {
      ++Record.Skipped;
      continue;
    }
    Record.Texts.insert(DecodedField(Fields[0]), DecodedField(Fields[1]));
  }
}

} // namespace

QString ReferenceRecordPathOf(const QString& FileName) {
  const QString Folder = BackupFolderOf(FileName) + QStringLiteral("/references");
  return Folder + QLatin1Char('/') +
         DerivedName(FileNamePart(FileName), QStringLiteral(".references"), NameLimitOf(Folder));
}

TResult<TReferenceRecord> ReadReferenceRecord(const QString& RecordPath) {
  TReferenceRecord Record;
  if (!EntryExists(RecordPath))
    return Record;
  const TOpenedFile File = OpenOwnFile(RecordPath, O_RDONLY);
  if (!File.IsOpen()) {
    TError Error = File.Error;
    Error.Text = QStringLiteral("il registro dei testi di riferimento %1 non si può leggere: %2")
                     .arg(Quoted(RecordPath), Error.Text);
    return Error;
  }
  QByteArray Bytes;
  const bool Read = ReadAllFrom(File.Fd, Bytes);
  const int Errno = errno;
  ::close(File.Fd);
  if (!Read)
    return TError{TErrorKind::Read, RecordPath, Errno,
                  QStringLiteral("il registro dei testi di riferimento %1 non si può leggere: %2")
                      .arg(Quoted(RecordPath), SystemReason(Errno))};
  Record.Exists = true;
  ReadLines(Bytes, Record);
  return Record;
}

TResult<> WriteReferenceRecord(const QString& RecordPath, const TReferenceTexts& Texts) {
  const QString Folder = FolderPart(RecordPath);
  // The backup folder, then the folder of the records in it.
  if (!MakeFolderDurably(FolderPart(WithoutTrailingSeparators(Folder))) ||
      !MakeFolderDurably(Folder))
    return CannotWrite(RecordPath, errno);
  // Only the holder of the file's lock writes its record, so whatever has the
  // name of the new file is in the way and goes; the new file is then
  // created, never opened through a link.
  const QString Temporary =
      Folder + DerivedName(FileNamePart(RecordPath), QStringLiteral(".new"), NameLimitOf(Folder));
  const QByteArray NewName = QFile::encodeName(Temporary);
  ::unlink(NewName.constData());
  const TOpenedFile New = CreateExclusively(Temporary, O_WRONLY, 0666);
  if (!New.IsOpen())
    return CannotWrite(RecordPath, New.Error.SystemError);
  const bool Written = WriteAllTo(New.Fd, RecordBytes(Texts)) && ::fdatasync(New.Fd) == 0;
  int Errno = errno;
  const bool Closed = ::close(New.Fd) == 0;
  if (Written && !Closed)
    Errno = errno;
  if (!Written || !Closed ||
      ::rename(NewName.constData(), QFile::encodeName(RecordPath).constData()) != 0) {
    if (Written && Closed)
      Errno = errno;
    ::unlink(NewName.constData());
    return CannotWrite(RecordPath, Errno);
  }
  SyncFolder(Folder);
  return {};
}
