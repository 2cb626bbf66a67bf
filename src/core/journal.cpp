#include "core/journal.h"

#include "core/ansi.h"
#include "core/backupname.h"
#include "core/derivednames.h"
#include "core/framedlines.h"
#include "core/paths.h"
#include "core/posixfile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray HeaderTag = QByteArrayLiteral("orvane-journal");
const QByteArray RecordTag = QByteArrayLiteral("e");
const QByteArray ReviewTag = QByteArrayLiteral("r");
const QByteArray NotToReview = QByteArrayLiteral("-");
constexpr char ToReview = '+';
const QByteArray Version = QByteArrayLiteral("1");
const QByteArray Missing = QByteArrayLiteral("missing");
constexpr char Blank = ' ';

QString Quoted(const QString& Path) {
  return QLatin1Char('"') + Path + QLatin1Char('"');
}

// A journal that cannot be written, for the reason of a system call that
// failed with Errno.
TError CannotWrite(const QString& JournalPath, int Errno, const QString& Reason) {
  return {TErrorKind::Write, JournalPath, Errno,
          QStringLiteral("il diario %1 non si può scrivere: %2").arg(Quoted(JournalPath), Reason)};
}

TError CannotWrite(const QString& JournalPath, int Errno) {
  return CannotWrite(JournalPath, Errno, SystemReason(Errno));
}

// The file that a new journal is written into before it takes the journal's place.
QString TemporaryPathOf(const QString& JournalPath) {
  const QString Folder = FolderPart(JournalPath);
  return Folder +
         DerivedName(FileNamePart(JournalPath), QStringLiteral(".new"), NameLimitOf(Folder));
}

// The bytes of a journal and the time of its last write. Fails with the reason
// when it cannot be read or is anything but a regular file: a link is not
// followed, and a pipe or a device is never waited on.
TResult<std::pair<QByteArray, QDateTime>> ReadJournalFile(const QString& JournalPath) {
  const TOpenedFile File = OpenOwnFile(JournalPath, O_RDONLY);
  if (!File.IsOpen())
    return File.Error;
  QByteArray Bytes;
  struct stat Info {};
  const bool Read = ReadAllFrom(File.Fd, Bytes) && ::fstat(File.Fd, &Info) == 0;
  const int Errno = errno;
  ::close(File.Fd);
  if (!Read)
    return SystemErrorOf(TErrorKind::Read, JournalPath, Errno);
  return std::pair{Bytes, QDateTime::fromMSecsSinceEpoch(qint64(Info.st_mtim.tv_sec) * 1000 +
                                                             Info.st_mtim.tv_nsec / 1'000'000,
                                                         Qt::UTC)};
}

QByteArray TimeField(const QDateTime& Time) {
  return Time.toUTC().toString(Qt::ISODateWithMs).toLatin1();
}

// The translation file as it is on disk now. Fails when it exists but cannot
// be read.
TResult<TJournalFileState> FileStateOf(const QString& FileName) {
  const QFileInfo Info(FileName);
  if (!Info.exists())
    return TJournalFileState();
  const TResult<QByteArray> Bytes = ReadFileBytes(FileName);
  if (!Bytes)
    return Bytes.Error();
  return TJournalFileState{true, Bytes->size(), Info.lastModified().toUTC(), Sha256Hex(*Bytes)};
}

// The header line for the translation file as it is now. Fails naming the file
// when it exists but cannot be read.
TResult<QByteArray> HeaderLineOf(const QString& FileName) {
  const TResult<TJournalFileState> State = FileStateOf(FileName);
  if (!State) {
    TError Error = State.Error();
    Error.Text =
        QStringLiteral("il file %1 non si può leggere: %2").arg(Quoted(FileName), Error.Text);
    return Error;
  }
  const TJournalFileState& File = *State;
  QByteArrayList Fields = {Version, TimeField(QDateTime::currentDateTimeUtc())};
  if (File.Exists)
    Fields << QByteArray::number(File.Size) << TimeField(File.Modified) << File.Sha256;
  else
    Fields << Missing << Missing << Missing;
  return FramedLine(HeaderTag, Fields.join(Blank));
}

QByteArray RecordLine(const TJournalRecord& Record) {
  return FramedLine(RecordTag, QByteArray::number(Record.Index) + Blank + EncodedField(Record.Id) +
                                   Blank + EncodedField(Record.Text));
}

QByteArray ReviewLine(const TReviewRecord& Review) {
  return FramedLine(ReviewTag,
                    QByteArray::number(Review.Index) + Blank + EncodedField(Review.Id) + Blank +
                        (Review.Earlier ? ToReview + EncodedField(*Review.Earlier) : NotToReview));
}

// Adds the lines of records and reviews to a writer.
void AddRecordLines(TPieceWriter& Writer, std::span<const TJournalRecord> Records,
                    std::span<const TReviewRecord> Reviews) {
  for (const TJournalRecord& Record : Records)
    Writer.Add(RecordLine(Record));
  for (const TReviewRecord& Review : Reviews)
    Writer.Add(ReviewLine(Review));
}

// Writes First and the lines that AddLines adds to Fd, a piece at a time;
// gives the bytes written, or none when a write failed (errno then tells why).
std::optional<qint64> WriteLinesTo(int Fd, QByteArray First,
                                   const std::function<void(TPieceWriter&)>& AddLines) {
  TPieceWriter Writer(Fd, std::move(First));
  AddLines(Writer);
  if (!Writer.Finish()) {
    errno = Writer.Errno;
    return std::nullopt;
  }
  return Writer.Written();
}

// The header of a payload "1 <began> <size> <modified> <sha256>"; not Valid
// when a field does not read.
TJournalHeader HeaderOf(const QByteArray& Payload) {
  const QByteArrayList Fields = Payload.split(Blank);
  TJournalHeader Header;
  if (Fields.size() != 5)
    return Header;
  Header.Began = QDateTime::fromString(QString::fromLatin1(Fields[1]), Qt::ISODateWithMs);
  if (Fields[2] == Missing && Fields[3] == Missing && Fields[4] == Missing) {
    Header.Valid = Header.Began.isValid();
    return Header;
  }
  bool SizeRead = false;
  Header.File = {true, Fields[2].toLongLong(&SizeRead),
                 QDateTime::fromString(QString::fromLatin1(Fields[3]), Qt::ISODateWithMs),
                 Fields[4]};
  Header.Valid = Header.Began.isValid() && SizeRead && Header.File.Modified.isValid() &&
                 Header.File.Sha256.size() == 64;
  return Header;
}

// The fields of a row's line: the row's index and two more fields.
struct TRowFields {
  qsizetype Index;
  QByteArray Second;
  QByteArray Third;
};

std::optional<TRowFields> RowFieldsOf(const QByteArray& Payload) {
  const QByteArrayList Fields = Payload.split(Blank);
  if (Fields.size() != 3)
    return std::nullopt;
  bool IndexRead = false;
  const qsizetype Index = Fields[0].toLongLong(&IndexRead);
  if (!IndexRead || Index < 0)
    return std::nullopt;
  return TRowFields{Index, Fields[1], Fields[2]};
}

std::optional<TJournalRecord> RecordOf(const QByteArray& Payload) {
  const std::optional<TRowFields> Fields = RowFieldsOf(Payload);
  if (!Fields)
    return std::nullopt;
  return TJournalRecord{Fields->Index, DecodedField(Fields->Second), DecodedField(Fields->Third)};
}

std::optional<TReviewRecord> ReviewOf(const QByteArray& Payload) {
  const std::optional<TRowFields> Fields = RowFieldsOf(Payload);
  if (!Fields)
    return std::nullopt;
  TReviewRecord Review{Fields->Index, DecodedField(Fields->Second), std::nullopt};
  if (Fields->Third.startsWith(ToReview))
    Review.Earlier = DecodedField(Fields->Third.sliced(1));
  else if (Fields->Third != NotToReview)
    return std::nullopt;
  return Review;
}

// The version of a header line whose frame is whole, when it is not the one
// this program writes; empty otherwise.
QByteArray UnknownVersionOf(QByteArrayView Line) {
  const std::optional<QByteArray> Payload = PayloadOf(Line, HeaderTag);
  if (!Payload)
    return {};
  const QByteArray LineVersion = Payload->left(Payload->indexOf(Blank));
  return LineVersion == Version ? QByteArray() : LineVersion;
}

// Reads the lines of a journal into Content: the header from the first line,
// records from every line, damaged lines and a last line without its LF
// counted as skipped.
void ReadLines(const QByteArray& Bytes, TJournalContent& Content) {
  for (qsizetype Start = 0; Start < Bytes.size();) {
    const qsizetype End = Bytes.indexOf('\n', Start);
    if (End < 0) {
      ++Content.Skipped;
      return;
    }
    const QByteArrayView Line(Bytes.constData() + Start, End - Start);
    const bool First = Start == 0;
    Start = End + 1;
    if (First) {
      if (const std::optional<QByteArray> Payload = PayloadOf(Line, HeaderTag)) {
        Content.Header = HeaderOf(*Payload);
        if (Content.Header.Valid)
          continue;
      }
    }
    std::optional<TJournalRecord> Record;
    if (const std::optional<QByteArray> Payload = PayloadOf(Line, RecordTag))
      Record = RecordOf(*Payload);
    std::optional<TReviewRecord> Review;
    if (const std::optional<QByteArray> Payload = PayloadOf(Line, ReviewTag))
      Review = ReviewOf(*Payload);
    if (Record)
      Content.Records.push_back(std::move(*Record));
    else if (Review)
      Content.Reviews.push_back(std::move(*Review));
    else
      ++Content.Skipped;
  }
}

// The rows of the identifiers that name exactly one row of a table, found at
// the first question.
class TUniqueRows {
public:
  explicit TUniqueRows(const TStringTable& Source) : Table(Source) {}
  // The only row with the identifier; -1 when there is none, or several.
  qsizetype Find(const QString& Id) {
    if (!Built)
      Build();
    return Rows.value(Id, -1);
  }

private:
  void Build() {
    for (qsizetype Index = 0; Index < Table.RowCount(); ++Index) {
      const auto Found = Rows.find(Table.Row(Index).Id);
      if (Found == Rows.end())
        Rows.insert(Table.Row(Index).Id, Index);
      else
        *Found = -1;
    }
    Built = true;
  }

  const TStringTable& Table;
  QHash<QString, qsizetype> Rows;
  bool Built = false;
};

// The row a record names: the row at its index when that row has its
// identifier, otherwise the only row with its identifier; -1 when there is none.
qsizetype NamedRowOf(const TStringTable& Table, const TJournalRecord& Record,
                     TUniqueRows& UniqueRows) {
  if (Record.Id.isEmpty())
    return -1;
  if (Table.IsValidRow(Record.Index) && Table.Row(Record.Index).Id == Record.Id)
    return Record.Index;
  return UniqueRows.Find(Record.Id);
}

// Which rows of a table just loaded can be edited: the rows an apply or an undo
// of the session can have written. A row keeps its place in this list while the
// records change its text, so an undo that gives an emptied row its text back
// still applies.
std::vector<bool> EditableRowsOf(const TStringTable& Table) {
  std::vector<bool> Editable(size_t(Table.RowCount()));
  for (qsizetype Index = 0; Index < Table.RowCount(); ++Index)
    Editable[size_t(Index)] = Table.IsEditable(Index);
  return Editable;
}

} // namespace

TJournalRecord JournalRecordOf(const TStringTable& Table, qsizetype Index) {
  return {Index, Table.Row(Index).Id, Table.Row(Index).Current};
}

QString JournalPathOf(const QString& FileName) {
  return OwnFilePathOf(FileName, QStringLiteral(".journal"));
}

TResult<TJournalContent> ReadJournal(const QString& JournalPath) {
  const TResult<std::pair<QByteArray, QDateTime>> File = ReadJournalFile(JournalPath);
  if (!File) {
    TError Error = File.Error();
    Error.Text =
        QStringLiteral("il diario %1 non si può leggere: %2").arg(Quoted(JournalPath), Error.Text);
    return Error;
  }
  const auto& [Bytes, LastWritten] = *File;
  const QByteArray FirstLine = Bytes.left(Bytes.indexOf('\n'));
  if (const QByteArray Unknown = UnknownVersionOf(FirstLine); !Unknown.isEmpty())
    return TError{
        TErrorKind::Unsupported, JournalPath, 0,
        QStringLiteral("il diario %1 è stato scritto da una versione del programma che questa non "
                       "conosce (formato %2)")
            .arg(Quoted(JournalPath), QString::fromLatin1(Unknown))};
  TJournalContent Content;
  Content.LastWritten = LastWritten;
  ReadLines(Bytes, Content);
  return Content;
}

bool JournalMatchesFile(const TJournalHeader& Header, const QString& FileName) {
  if (!Header.Valid)
    return false;
  const TResult<TJournalFileState> State = FileStateOf(FileName);
  return State && *State == Header.File;
}

TReplayResult ReplayJournal(TStringTable& Table, const std::vector<TJournalRecord>& Records) {
  TReplayResult Result;
  TUniqueRows UniqueRows(Table);
  const std::vector<bool> Editable = EditableRowsOf(Table);
  for (const TJournalRecord& Record : Records) {
    const qsizetype Index = NamedRowOf(Table, Record, UniqueRows);
    if (Index < 0 || !Editable[size_t(Index)]) {
      ++Result.Skipped;
      continue;
    }
    Table.SetCurrent(Index, Record.Text);
    Result.Applied.push_back({Index, Record.Id, Record.Text});
  }
  return Result;
}

TReviewReplay ReplayableReviews(const TStringTable& Table,
                                const std::vector<TReviewRecord>& Reviews) {
  TReviewReplay Result;
  TUniqueRows UniqueRows(Table);
  for (const TReviewRecord& Review : Reviews) {
    const qsizetype Index = NamedRowOf(Table, {Review.Index, Review.Id, {}}, UniqueRows);
    if (Index < 0 || !Table.IsEditable(Index)) {
      ++Result.Skipped;
      continue;
    }
    Result.Applicable.push_back({Index, Review.Id, Review.Earlier});
  }
  return Result;
}

TResult<QString> KeepJournalCopy(const QString& JournalPath) {
  const QString Folder = FolderPart(JournalPath);
  const QString Target = BackupName(Folder, FileNamePart(JournalPath));
  // Whatever stands in the journal's place goes aside as it is: a link is not
  // followed, and nothing that exists is replaced.
  if (const TResult<> Moved = RenameWithoutReplacing(JournalPath, Target); !Moved) {
    TError Error = Moved.Error();
    Error.Text = QStringLiteral("il diario %1 non si può conservare come %2: %3")
                     .arg(Quoted(JournalPath), Quoted(Target), Error.Text);
    return Error;
  }
  SyncFolder(Folder);
  return Target;
}

TJournal::~TJournal() {
  Close();
}

TResult<> TJournal::Begin(const QString& FileName) {
  Close();
  const QString Path = JournalPathOf(FileName);
  if (EntryExists(Path))
    return TError{
        TErrorKind::Write, Path, 0,
        QStringLiteral("esiste già un diario di modifiche non salvate: %1").arg(Quoted(Path))};
  TResult<QByteArray> Header = HeaderLineOf(FileName);
  if (!Header)
    return Header.Error();
  PendingHeader = std::move(*Header);
  JournalPath = Path;
  Active = true;
  return {};
}

TResult<> TJournal::Resume(const QString& FileName, const std::vector<TJournalRecord>& Replayed,
                           const std::vector<TReviewRecord>& ReplayedReviews) {
  Close();
  TResult<QByteArray> Header = HeaderLineOf(FileName);
  if (!Header)
    return Header.Error();
  JournalPath = JournalPathOf(FileName);
  TResult<> Written = WriteJournal(
      *Header, [&](TPieceWriter& Writer) { AddRecordLines(Writer, Replayed, ReplayedReviews); });
  Active = Written.Ok();
  return Written;
}

TResult<> TJournal::Append(const TJournalRecord& Record) {
  return Append(std::span(&Record, 1));
}

TResult<> TJournal::Append(std::span<const TJournalRecord> Records) {
  return Append(Records, {});
}

TResult<> TJournal::Append(std::span<const TJournalRecord> Records,
                           std::span<const TReviewRecord> Reviews) {
  if (Records.empty() && Reviews.empty())
    return {};
  return AppendOperation([&](TPieceWriter& Writer) { AddRecordLines(Writer, Records, Reviews); });
}

TResult<> TJournal::Append(const TStringTable& Table, std::span<const qsizetype> Rows,
                           std::span<const TReviewRecord> Reviews) {
  if (Rows.empty() && Reviews.empty())
    return {};
  return AppendOperation([&](TPieceWriter& Writer) {
    for (const qsizetype Index : Rows)
      Writer.Add(RecordLine(JournalRecordOf(Table, Index)));
    AddRecordLines(Writer, {}, Reviews);
  });
}

TResult<> TJournal::AppendOperation(const TLineAdder& AddLines) {
  if (!Active)
    return {};
  TResult<> Written = Fd < 0 ? WriteJournal(PendingHeader, AddLines) : AppendLines(AddLines);
  Active = Written.Ok();
  return Written;
}

TResult<> TJournal::End() {
  const QString Path = JournalPath;
  Close();
  // A journal never written, or gone, has nothing to end.
  if (Path.isEmpty() || !EntryExists(Path))
    return {};
  if (::unlink(QFile::encodeName(Path).constData()) != 0 && errno != ENOENT) {
    const int Errno = errno;
    return TError{TErrorKind::Write, Path, Errno,
                  QStringLiteral("il diario %1 non si può eliminare: %2")
                      .arg(Quoted(Path), SystemReason(Errno))};
  }
  SyncFolder(FolderPart(Path));
  return {};
}

// Writes a whole journal file under a name of its own beside the journal and
// puts it in the journal's place in one step, durably; it then stays open for
// appending. An earlier journal in that place is whole until the new one is.
TResult<> TJournal::WriteJournal(const QByteArray& Header, const TLineAdder& AddLines) {
  if (!MakeFolderDurably(FolderPart(JournalPath)))
    return CannotWrite(JournalPath, errno);
  // Only the holder of the file's lock writes its journal, so whatever has the
  // name of the new file (one left by a crash, or a link put there) is in the
  // way and goes; the new file is then created, never opened through a link.
  const QString Temporary = TemporaryPathOf(JournalPath);
  const QByteArray NewName = QFile::encodeName(Temporary);
  ::unlink(NewName.constData());
  const TOpenedFile New = CreateExclusively(Temporary, O_WRONLY | O_APPEND, 0666);
  if (!New.IsOpen())
    return CannotWrite(JournalPath, New.Error.SystemError,
                       Quoted(Temporary) + QStringLiteral(": ") + New.Error.Text);
  const int NewFd = New.Fd;
  const std::optional<qint64> Written = WriteLinesTo(NewFd, Header, AddLines);
  if (!Written || ::fdatasync(NewFd) != 0 ||
      ::rename(NewName.constData(), QFile::encodeName(JournalPath).constData()) != 0) {
    const int Errno = errno;
    ::close(NewFd);
    ::unlink(NewName.constData());
    return CannotWrite(JournalPath, Errno);
  }
  SyncFolder(FolderPart(JournalPath));
  Fd = NewFd;
  Length = *Written;
  PendingHeader.clear();
  return {};
}

// Appends whole lines durably. Lines written only in part are cut off again, all
// of them, so that the journal holds whole lines only and no part of an operation.
TResult<> TJournal::AppendLines(const TLineAdder& AddLines) {
  if (const std::optional<qint64> Written = WriteLinesTo(Fd, {}, AddLines);
      Written && ::fdatasync(Fd) == 0) {
    Length += *Written;
    return {};
  }
  const int Errno = errno;
  if (::ftruncate(Fd, Length) == 0)
    ::fdatasync(Fd);
  return CannotWrite(JournalPath, Errno);
}

void TJournal::Close() {
  if (Fd >= 0)
    ::close(Fd);
  Fd = -1;
  Length = 0;
  Active = false;
  PendingHeader.clear();
  JournalPath.clear();
}
