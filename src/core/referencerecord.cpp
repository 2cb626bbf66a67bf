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

// Gives the identifier and the text of each line after the header to Take,
// and counts the others in Reading; when the header is not one of this
// version, every line counts as skipped.
class TRecordLines {
public:
  TRecordLines(const TTakeRecorded& Taker, TRecordReading& Counts) : Take(Taker), Reading(Counts) {}
  void Read(QByteArrayView Line) {
    if (First) {
      First = false;
      Known = PayloadOf(Line, HeaderTag) == Version;
      if (Known)
        return;
    }
    const std::optional<QByteArray> Payload = Known ? PayloadOf(Line, TextTag) : std::nullopt;
    const qsizetype Between = Payload ? Payload->indexOf(Blank) : -1;
    if (Between < 0 || Payload->indexOf(Blank, Between + 1) >= 0) {
      ++Reading.Skipped;
      return;
    }
    Take(DecodedField(Payload->first(Between)), DecodedField(Payload->sliced(Between + 1)));
  }

private:
  const TTakeRecorded& Take;
  TRecordReading& Reading;
  bool First = true;
  bool Known = false;
};

} // namespace

QString ReferenceRecordPathOf(const QString& FileName) {
  const QString Folder = BackupFolderOf(FileName) + QStringLiteral("/references");
  return Folder + QLatin1Char('/') +
         DerivedName(FileNamePart(FileName), QStringLiteral(".references"), NameLimitOf(Folder));
}

TResult<TRecordReading> ReadReferenceRecord(const QString& RecordPath, const TTakeRecorded& Take) {
  TRecordReading Reading;
  if (!EntryExists(RecordPath))
    return Reading;
  const TOpenedFile File = OpenOwnFile(RecordPath, O_RDONLY);
  if (!File.IsOpen()) {
    TError Error = File.Error;
    Error.Text = QStringLiteral("il registro dei testi di riferimento %1 non si può leggere: %2")
                     .arg(Quoted(RecordPath), Error.Text);
    return Error;
  }
  // Read a piece at a time: the record of a million rows is never held whole.
  TRecordLines Lines(Take, Reading);
  QByteArray CutOff;
  const bool Read = ReadLinesFrom(
      File.Fd, [&Lines](QByteArrayView Line) { Lines.Read(Line); }, CutOff);
  const int Errno = errno;
  ::close(File.Fd);
  if (!Read)
    return TError{TErrorKind::Read, RecordPath, Errno,
                  QStringLiteral("il registro dei testi di riferimento %1 non si può leggere: %2")
                      .arg(Quoted(RecordPath), SystemReason(Errno))};
  Reading.Exists = true;
  if (!CutOff.isEmpty())
    ++Reading.Skipped;
  return Reading;
}

TResult<TReferenceRecord> ReadReferenceRecord(const QString& RecordPath) {
  TReferenceRecord Record;
  const TResult<TRecordReading> Reading =
      ReadReferenceRecord(RecordPath, [&Record](const QString& Id, const QString& Text) {
        Record.Texts.insert(Id, Text);
      });
  if (!Reading)
    return Reading.Error();
  // Assigns the base part only, so the texts gathered by the callback stay.
  static_cast<TRecordReading&>(Record) = *Reading;
  return Record;
}

TResult<> WriteReferenceRecord(const QString& RecordPath, const TRecordedTexts& Texts) {
  // Ends in "/", which must come off before the parent can be taken: FolderPart of "a/b/" is
  // "a/b/" again, of "a/b" it is "a/".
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
  // The header is pending from the start, so a record without texts still gets one.
  TPieceWriter Writer(New.Fd, FramedLine(HeaderTag, Version));
  Texts([&Writer](const QString& Id, const QString& Text) {
    Writer.Add(FramedLine(TextTag, EncodedField(Id) + Blank + EncodedField(Text)));
  });
  bool Written = Writer.Finish();
  int Errno = Writer.Errno;
  // The bytes must reach the disk before the rename, or a crash could leave the record's name on
  // an incomplete file.
  if (Written && ::fdatasync(New.Fd) != 0) {
    Written = false;
    Errno = errno;
  }
  // Closed even after a failed write, whose earlier reason is then the one reported.
  const bool Closed = ::close(New.Fd) == 0;
  if (Written && !Closed)
    Errno = errno;
  if (!Written || !Closed ||
      ::rename(NewName.constData(), QFile::encodeName(RecordPath).constData()) != 0) {
    // Only the rename can have failed here; its errno is taken before unlink may overwrite it.
    if (Written && Closed)
      Errno = errno;
    ::unlink(NewName.constData());
    return CannotWrite(RecordPath, Errno);
  }
  SyncFolder(Folder);
  return {};
}

TResult<> WriteReferenceRecord(const QString& RecordPath, const TReferenceTexts& Texts) {
  // Sorted, so that the same texts give the same order of lines.
  QStringList Ids = Texts.keys();
  std::sort(Ids.begin(), Ids.end());
  return WriteReferenceRecord(RecordPath, [&](const TTakeRecorded& Take) {
    for (const QString& Id : Ids)
      Take(Id, Texts.value(Id));
  });
}
