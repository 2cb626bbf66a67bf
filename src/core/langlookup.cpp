#include "core/langlookup.h"

#include "core/ansi.h"
#include "core/langformat.h"
#include "core/text.h"

#include <QFile>
#include <QHashFunctions>
#include <cerrno>
#include <cstring>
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

// The lookup, shared by the file on disk (its lines decoded, TText a QString)
// and the index (its lines as their bytes, TText a QByteArray). Lines gives the
// next line that may start a definition of Id (NextStart) and the next line of
// the file (NextLine). A definition whose assembled identifier is not Id
// consumes the lines it took, and the search goes on after them; the first one
// that matches wins. Gives the value of the matching definition, a view into
// Text, which holds the definition; none when no definition matches.
template <class TLines, class TText, class TView>
std::optional<TView> LookUp(TLines& Lines, TView Id, TText& Text) {
  typename TLines::TLine Line;
  while (Lines.NextStart(Id, Line)) {
    AssembleDefinition(Text, Line,
                       [&Lines](typename TLines::TLine& Next) { return Lines.NextLine(Next); });
    const TPartsOf<TView> Parts = SplitIdAndValue(TView(Text));
    if (Parts.Id == Id)
      return CleanValue(Parts.Value, true);
  }
  return std::nullopt;
}

// The lines of an open file, read one at a time as they are asked for.
// BeforeLine runs before every line examined as a possible start. A read that
// fails ends the lines, and Failure then says why.
class TFileLines {
public:
  using TLine = QString;

  TFileLines(QFile& Opened, const std::function<void()>& BeforeEachLine)
      : File(Opened), BeforeLine(BeforeEachLine) {
    SkipByteOrderMark(File);
  }

  bool NextStart(QStringView Id, QString& Line) {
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
// among lines already consumed. Lines gives the bytes of a line (valid until
// the next line is asked for).
template <class TLines> class TLookupIndex::TCursor {
public:
  TCursor(const TLookupIndex& Owner, TLines& LinesOfOwner, int32_t FirstStart)
      : Index(Owner), Lines(LinesOfOwner), Start(FirstStart) {}

  // The line of the last start given.
  int32_t LastStart() const { return Started; }

  using TLine = QByteArrayView;

  bool NextStart(QByteArrayView, QByteArrayView& Line) {
    while (Start >= 0 && Start < Next)
      Start = Index.Named.NextOf(Start);
    if (Start < 0)
      return false;
    Started = Start;
    Next = Start + 1;
    Line = Lines(Start);
    Start = Index.Named.NextOf(Start);
    return true;
  }

  bool NextLine(QByteArrayView& Line) {
    if (Next >= Index.LineCount())
      return false;
    Line = Lines(Next++);
    return true;
  }

private:
  const TLookupIndex& Index;
  TLines& Lines;
  int32_t Start;        // the next possible start
  int32_t Started = -1; // the last start given
  int32_t Next = 0;     // the next line not yet taken
};

namespace {

// The bytes of a line from Start to End, its line end left out.
QByteArrayView WithoutLineEnd(const char* Text, qsizetype Start, qsizetype End) {
  if (End > Start && Text[End - 1] == '\n')
    --End;
  if (End > Start && Text[End - 1] == '\r')
    --End;
  return QByteArrayView(Text + Start, End - Start);
}

// The lines of an index read again from the file it was built from, one at a
// time, each valid until the next is read. After a read that fails every line
// is empty, and Failure says why.
class TFileLineReader {
public:
  TFileLineReader(QFile& Open, const TLineStarts& LineStarts) : File(Open), Starts(LineStarts) {}

  QByteArrayView operator()(qsizetype Line) {
    const qsizetype Start = Starts[size_t(Line)];
    const qsizetype Size = Starts[size_t(Line) + 1] - Start;
    if (ReadFailure)
      return {};
    Buffer.resize(Size);
    if (!File.seek(Start) || File.read(Buffer.data(), Size) != Size) {
      ReadFailure = ReadErrorOf(File, errno);
      return {};
    }
    return WithoutLineEnd(Buffer.constData(), 0, Size);
  }

  const std::optional<TError>& Failure() const { return ReadFailure; }

private:
  QFile& File;
  const TLineStarts& Starts;
  QByteArray Buffer;
  std::optional<TError> ReadFailure;
};

} // namespace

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
  QString Text;
  const std::optional<QStringView> Value = LookUp(Lines, QStringView(Id), Text);
  if (Lines.Failure())
    return *Lines.Failure();
  return Value ? Value->toString() : QString();
}

TLookupIndex::TLookupIndex(const QStringList& Lines) {
  QByteArray Joined;
  for (const QString& Line : Lines) {
    Joined += EncodeAnsi(Line);
    Joined += '\n';
  }
  *this = TLookupIndex(std::move(Joined), 0);
}

TLookupIndex TLookupIndex::OfFileBytes(QByteArray FileBytes) {
  const qsizetype First = FileBytes.size() - TextFileBytes(FileBytes).size();
  return TLookupIndex(std::move(FileBytes), First);
}

TLookupIndex::TLookupIndex(QByteArray FileBytes, qsizetype First)
    : Bytes(std::move(FileBytes)), Begin(First) {
  IndexLines();
  LinkStarts();
}

// One pass over the bytes: the lines end at CR LF, LF or a lone CR, as
// SplitTextLines splits the decoded text, and a final line break makes no
// extra line.
void TLookupIndex::IndexLines() {
  const char* const Text = Bytes.constData();
  const qsizetype Size = Bytes.size();
  Starts.Reserve(size_t((Size - Begin) / 32 + 2));
  qsizetype Start = Begin;
  while (Start < Size) {
    const qsizetype Rest = Size - Start;
    const auto* Lf = static_cast<const char*>(std::memchr(Text + Start, '\n', size_t(Rest)));
    const qsizetype Scan = Lf ? Lf - (Text + Start) : Rest;
    const auto* Cr = static_cast<const char*>(std::memchr(Text + Start, '\r', size_t(Scan)));
    qsizetype After = Start + (Cr ? Cr - (Text + Start) : Scan);
    if (After < Size)
      After += Text[After] == '\r' && After + 1 < Size && Text[After + 1] == '\n' ? 2 : 1;
    Starts.Append(Start);
    Start = After;
  }
  Starts.Append(Size);
  Starts.ShrinkToFit();
}

// Every line that is not blank joins the chain of its identifier.
void TLookupIndex::LinkStarts() {
  Named.Reserve(size_t(LineCount()));
  FirstNaming.assign(size_t(LineCount()), false);
  ForEachIdLineBatch([this](std::span<const TIdLine> Batch, qsizetype) {
    for (const TIdLine& Entry : Batch)
      Named.Prefetch(Entry.Hash);
    for (const TIdLine& Entry : Batch)
      FirstNaming[size_t(Entry.Line)] =
          Named.Add(Entry.Hash, int32_t(Entry.Line),
                    [&](int32_t Other) { return IdOfLine(Other) == Entry.Id; }) == Entry.Line;
  });
  Named.Seal();
}

uint32_t TLookupIndex::HashOfId(QByteArrayView Id) {
  return uint32_t(qHash(Id));
}

int32_t TLookupIndex::FirstStartOf(QByteArrayView Id) const {
  return FirstStartOf(Id, HashOfId(Id));
}

int32_t TLookupIndex::FirstStartOf(QByteArrayView Id, uint32_t Hash) const {
  auto Lines = [this](qsizetype Line) { return LineBytes(Line); };
  return FirstStartOf(Lines, Id, Hash);
}

template <class TLines>
int32_t TLookupIndex::FirstStartOf(TLines& Lines, QByteArrayView Id, uint32_t Hash) const {
  return Named.FirstOf(Hash, [&](int32_t Other) { return SplitIdAndValue(Lines(Other)).Id == Id; });
}

QByteArrayView TLookupIndex::LineBytes(qsizetype Line) const {
  Q_ASSERT(HoldsBytes());
  return WithoutLineEnd(Bytes.constData(), Starts[size_t(Line)], Starts[size_t(Line) + 1]);
}

bool TLookupIndex::IsBlankLine(qsizetype Line) const {
  return TrimBlanks(LineBytes(Line)).isEmpty();
}

QByteArrayView TLookupIndex::IdOfLine(qsizetype Line) const {
  return SplitIdAndValue(LineBytes(Line)).Id;
}

TLookupIndex::TAnswer TLookupIndex::Answer(int32_t FirstStart, QByteArrayView Id) const {
  auto Lines = [this](qsizetype Line) { return LineBytes(Line); };
  return Answer(Lines, FirstStart, Id);
}

template <class TLines>
TLookupIndex::TAnswer TLookupIndex::Answer(TLines& Lines, int32_t FirstStart,
                                           QByteArrayView Id) const {
  if (FirstStart < 0)
    return {};
  // A definition that ends on its first line is that line alone: its
  // identifier is the one the line is indexed by.
  if (const QByteArrayView Line = Lines(FirstStart); !DefinitionContinues(Line, true))
    return {CleanValue(SplitIdAndValue(Line).Value, true), FirstStart};
  TCursor<TLines> Cursor(*this, Lines, FirstStart);
  // The text of the definitions tried, in a buffer that each thread keeps.
  thread_local QByteArray Text;
  const std::optional<QByteArrayView> Value = LookUp(Cursor, Id, Text);
  if (!Value)
    return {};
  return {*Value, Cursor.LastStart()};
}

int32_t TLookupIndex::FirstStartOfLine(qsizetype Line, QByteArrayView Id) const {
  return FirstNaming[size_t(Line)] ? int32_t(Line) : FirstStartOf(Id);
}

QString TLookupIndex::FindIdOfLine(qsizetype Line, QByteArrayView Id) const {
  return DecodeAnsi(Answer(FirstStartOfLine(Line, Id), Id).Value);
}

TAnsiText TLookupIndex::FindIdOfLine(qsizetype Line, QByteArrayView Id, TTextArena& Texts) const {
  return Texts.Kept(Answer(FirstStartOfLine(Line, Id), Id).Value);
}

QString TLookupIndex::FindEncoded(QByteArrayView Id) const {
  return DecodeAnsi(Answer(FirstStartOf(Id), Id).Value);
}

TAnsiText TLookupIndex::FindEncoded(QByteArrayView Id, uint32_t Hash, TTextArena& Texts) const {
  return Texts.Kept(Answer(FirstStartOf(Id, Hash), Id).Value);
}

QString TLookupIndex::Find(const QString& Id) const {
  const std::optional<QByteArray> IdBytes = EncodeAnsiExactly(Id);
  return IdBytes ? FindEncoded(*IdBytes) : QString();
}

void TLookupIndex::LetGoOfBytes() {
  Bytes = QByteArray();
  BytesLetGo = true;
  FirstNaming = std::vector<bool>();
  // A lookup from now on reads its lines from the file: a few more places
  // looked at in the table cost nothing beside that.
  Named.Pack();
}

TResult<QString> TLookupIndex::FindInFile(QFile& File, const QString& Id) const {
  const std::optional<QByteArray> IdBytes = EncodeAnsiExactly(Id);
  if (!IdBytes)
    return QString();
  TFileLineReader Lines(File, Starts);
  QString Value =
      DecodeAnsi(Answer(Lines, FirstStartOf(Lines, *IdBytes, HashOfId(*IdBytes)), *IdBytes).Value);
  if (Lines.Failure())
    return *Lines.Failure();
  return Value;
}

std::optional<TResult<QString>> FindInUnchangedFile(const TLookupIndex& Index,
                                                    const QString& FileName,
                                                    const TFileIdentity& Identity,
                                                    const QString& Id) {
  QFile File(FileName);
  if (!OpenForReading(File) || FileIdentityOf(File) != Identity)
    return std::nullopt;
  return Index.FindInFile(File, Id);
}

std::optional<qsizetype> TLookupIndex::LineOf(const QString& Id) const {
  const std::optional<QByteArray> IdBytes = EncodeAnsiExactly(Id);
  if (!IdBytes)
    return std::nullopt;
  const int32_t Line = Answer(FirstStartOf(*IdBytes), *IdBytes).Line;
  if (Line < 0)
    return std::nullopt;
  return Line;
}

std::optional<qsizetype> TLookupIndex::FirstLineNaming(const QString& Id) const {
  const std::optional<QByteArray> IdBytes = EncodeAnsiExactly(Id);
  const int32_t Line = IdBytes ? FirstStartOf(*IdBytes) : -1;
  if (Line < 0)
    return std::nullopt;
  return Line;
}

TFileLookup::TFileLookup(QString FileName) : Name(std::move(FileName)) {}

TResult<QString> TFileLookup::Find(const QString& Id) {
  if (Known && Known->Settled)
    if (std::optional<TResult<QString>> Found = FindInUnchangedFile(Index, Name, *Known, Id))
      return *Found;
  const TFileIdentity Identity = FileIdentityOf(Name);
  std::optional<QByteArray> Now;
  if (QFile::exists(Name)) {
    TResult<QByteArray> Read = ReadFileBytes(Name);
    if (!Read) {
      Known.reset();
      return Read.Error();
    }
    Now = std::move(*Read);
  }
  if (Now != Bytes || !Index.HoldsBytes()) {
    Index = Now ? TLookupIndex::OfFileBytes(*Now) : TLookupIndex();
    Bytes = std::move(Now);
  }
  Known = Identity;
  const QString Value = Index.Find(Id);
  // Settled, the file is read again only when its identity changes: the index
  // reads its lines from it until then.
  if (Identity.Settled) {
    Index.LetGoOfBytes();
    Bytes.reset();
  }
  return Value;
}
