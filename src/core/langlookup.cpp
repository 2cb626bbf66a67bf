#include "core/langlookup.h"

#include "core/ansi.h"
#include "core/langformat.h"
#include "core/text.h"

#include <QFile>
#include <cerrno>
#include <optional>
#include <utility>

namespace {

// The identifier of a line as the possible start of a definition; none for a
// blank line, which is passed over.
std::optional<QString> StartId(const QString& Line) {
  if (IsBlank(Line))
    return std::nullopt;
  return ParseLine(Line, true);
}

// The lookup, shared by the file on disk and the index. Lines gives the next line
// that may start a definition of Id (NextStart) and the next line of the file
// (NextLine). A definition whose assembled identifier is not Id consumes the lines
// it took, and the search goes on after them; the first one that matches wins.
// Gives the value of the matching definition, or none when no definition matches.
template <class TLines> std::optional<QString> LookUp(TLines& Lines, const QString& Id) {
  QString Line;
  while (Lines.NextStart(Id, Line)) {
    const QString Text =
        AssembleDefinition(Line, [&Lines](QString& Next) { return Lines.NextLine(Next); });
    const TLineParts Parts = SplitIdAndValue(Text);
    if (Parts.Id == Id)
      return CleanValue(Parts.Value.toString(), true);
  }
  return std::nullopt;
}

// The lines of an open file, read one at a time as they are asked for.
// BeforeLine runs before every line examined as a possible start. A read that
// fails ends the lines, and Failure then says why.
class TFileLines {
public:
  TFileLines(QFile& Opened, const std::function<void()>& BeforeEachLine)
      : File(Opened), BeforeLine(BeforeEachLine) {
    SkipByteOrderMark(File);
  }

  bool NextStart(const QString& Id, QString& Line) {
    do {
      if (BeforeLine)
        BeforeLine();
      if (!NextLine(Line))
        return false;
    } while (StartId(Line) != Id);
    return true;
  }

  // Every piece that readLine gives ends with LF or at the end of the file, so
  // splitting each piece gives the lines of the whole file: CR LF, LF and a lone
  // CR each end a line.
  bool NextLine(QString& Line) {
    while (Next >= Pending.size()) {
      if (ReadFailure)
        return false;
      const QByteArray Piece = File.readLine();
      if (File.error() != QFileDevice::NoError) {
        ReadFailure = ReadErrorOf(File, errno);
        return false;
      }
      if (Piece.isEmpty())
        return false;
      Pending = SplitTextLines(DecodeAnsi(Piece));
      Next = 0;
    }
    Line = Pending[Next++];
    return true;
  }

  const std::optional<TError>& Failure() const { return ReadFailure; }

private:
  QFile& File;
  const std::function<void()>& BeforeLine;
  QStringList Pending;
  qsizetype Next = 0;
  std::optional<TError> ReadFailure;
};

} // namespace

// The walk of one lookup through the lines of an index: the possible starts of
// a definition of the identifier come from the index, skipping those that lie
// among lines already consumed.
class TLookupIndex::TCursor {
public:
  TCursor(const TLookupIndex& Owner, qsizetype FirstStart) : Index(Owner), Start(FirstStart) {}

  // The line of the last start given.
  qsizetype LastStart() const { return Started; }

  bool NextStart(const QString&, QString& Line) {
    while (Start >= 0 && Start < Next)
      Start = Index.NextStart[size_t(Start)];
    if (Start < 0)
      return false;
    Started = Start;
    Next = Start + 1;
    Line = Index.Lines[Start];
    Start = Index.NextStart[size_t(Start)];
    return true;
  }

  bool NextLine(QString& Line) {
    if (Next >= Index.Lines.size())
      return false;
    Line = Index.Lines[Next++];
    return true;
  }

private:
  const TLookupIndex& Index;
  qsizetype Start;        // the next possible start
  qsizetype Started = -1; // the last start given
  qsizetype Next = 0;     // the next line not yet taken
};

QString LookupFailureContext(const QString& FileName, const QString& Id) {
  return QStringLiteral("durante la ricerca della stringa di ID \"") + Id +
         QStringLiteral("\" nel file linguaggio ") + FileName;
}

TResult<QString> FindStringInFile(const QString& FileName, const QString& Id,
                                  const std::function<void()>& BeforeLine) {
  if (!QFile::exists(FileName))
    return QString();
  QFile File(FileName);
  if (TResult<> Opened = OpenForReading(File); !Opened)
    return Opened.Error();
  TFileLines Lines(File, BeforeLine);
  const std::optional<QString> Value = LookUp(Lines, Id);
  if (Lines.Failure())
    return *Lines.Failure();
  return Value.value_or(QString());
}

TLookupIndex::TLookupIndex(QStringList FileLines)
    : Lines(std::move(FileLines)), NextStart(size_t(Lines.size()), -1) {
  Entries.reserve(Lines.size());
  for (qsizetype I = 0; I < Lines.size(); ++I) {
    // The key is a view of the identifier in the line itself, which the index
    // keeps: no copy of it is made.
    const QString& Line = Lines.at(I);
    if (IsBlank(Line))
      continue;
    TEntry& Entry = Entries[SplitIdAndValue(Line).Id];
    if (Entry.FirstStart < 0)
      Entry.FirstStart = I;
    else
      NextStart[size_t(Entry.LastStart)] = I;
    Entry.LastStart = I;
  }
}

const TLookupIndex::TEntry* TLookupIndex::Answered(const QString& Id) {
  const auto Entry = Entries.find(QStringView(Id));
  if (Entry == Entries.end())
    return nullptr;
  if (!Entry->Value) {
    TCursor Cursor(*this, Entry->FirstStart);
    const std::optional<QString> Value = LookUp(Cursor, Id);
    Entry->Value = Value.value_or(QString());
    if (Value)
      Entry->Line = Cursor.LastStart();
  }
  return &*Entry;
}

QString TLookupIndex::Find(const QString& Id) {
  const TEntry* Entry = Answered(Id);
  return Entry ? *Entry->Value : QString();
}

std::optional<qsizetype> TLookupIndex::LineOf(const QString& Id) {
  const TEntry* Entry = Answered(Id);
  if (!Entry || Entry->Line < 0)
    return std::nullopt;
  return Entry->Line;
}

std::optional<qsizetype> TLookupIndex::FirstLineNaming(const QString& Id) const {
  const auto Entry = Entries.constFind(QStringView(Id));
  if (Entry == Entries.cend())
    return std::nullopt;
  return Entry->FirstStart;
}

TFileLookup::TFileLookup(QString FileName) : Name(std::move(FileName)) {}

TResult<QString> TFileLookup::Find(const QString& Id) {
  std::optional<QByteArray> Now;
  if (QFile::exists(Name)) {
    TResult<QByteArray> Read = ReadFileBytes(Name);
    if (!Read)
      return Read.Error();
    Now = std::move(*Read);
  }
  if (Now != Bytes) {
    Index = Now ? TLookupIndex(SplitTextLines(DecodeTextFile(*Now))) : TLookupIndex();
    Bytes = std::move(Now);
  }
  return Index.Find(Id);
}
