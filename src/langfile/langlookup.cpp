#include "langfile/langlookup.h"

#include "common/untAnsi.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "common/untPlatform.h"
#include "common/untText.h"
#include "langfile/langformat.h"

#include <QFile>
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
template <class TLines> QString LookUp(TLines& Lines, const QString& Id) {
  QString Line;
  while (Lines.NextStart(Id, Line)) {
    const QString Text =
        AssembleDefinition(Line, [&Lines](QString& Next) { return Lines.NextLine(Next); });
    const TLineParts Parts = SplitIdAndValue(Text);
    if (Parts.Id == Id)
      return CleanValue(Parts.Value.toString(), true);
  }
  return QString();
}

// The lines of an open file, read one at a time as they are asked for. Pending
// window messages are processed before every line examined as a possible start.
class TFileLines {
public:
  explicit TFileLines(QFile& File) : File(File) {}

  bool NextStart(const QString& Id, QString& Line) {
    do {
      ProcessMessages();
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
      const QByteArray Piece = File.readLine();
      if (File.error() != QFileDevice::NoError)
        throw EOrvaneError(File.errorString());
      if (Piece.isEmpty())
        return false;
      Pending = SplitTextLines(DecodeAnsi(Piece));
      Next = 0;
    }
    Line = Pending[Next++];
    return true;
  }

private:
  QFile& File;
  QStringList Pending;
  qsizetype Next = 0;
};

} // namespace

// The walk of one lookup through the lines of an index: the possible starts of
// a definition of the identifier come from the index, skipping those that lie
// among lines already consumed.
class TLookupIndex::TCursor {
public:
  TCursor(const TLookupIndex& Index, qsizetype FirstStart) : Index(Index), Start(FirstStart) {}

  bool NextStart(const QString&, QString& Line) {
    while (Start >= 0 && Start < Next)
      Start = Index.NextStart[size_t(Start)];
    if (Start < 0)
      return false;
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
  qsizetype Start;    // the next possible start
  qsizetype Next = 0; // the next line not yet taken
};

QString LookupFailureContext(const QString& FileName, const QString& Id) {
  return QStringLiteral("durante la ricerca della stringa di ID \"") + Id +
         QStringLiteral("\" nel file linguaggio ") + FileName;
}

QString FindStringById(const QString& FileName, const QString& Id) {
  try {
    if (!QFile::exists(FileName))
      return QString();
    QFile File(FileName);
    OpenForReading(File);
    const THourglass Hourglass;
    TFileLines Lines(File);
    return LookUp(Lines, Id);
  } catch (const std::exception& E) {
    Global->ReportError(LookupFailureContext(FileName, Id), ErrorMessage(E));
    return QString();
  }
}

TLookupIndex::TLookupIndex(QStringList FileLines)
    : Lines(std::move(FileLines)), NextStart(size_t(Lines.size()), -1) {
  Entries.reserve(Lines.size());
  for (qsizetype I = 0; I < Lines.size(); ++I) {
    const std::optional<QString> Id = StartId(Lines[I]);
    if (!Id)
      continue;
    TEntry& Entry = Entries[*Id];
    if (Entry.FirstStart < 0)
      Entry.FirstStart = I;
    else
      NextStart[size_t(Entry.LastStart)] = I;
    Entry.LastStart = I;
  }
}

QString TLookupIndex::Find(const QString& Id) {
  const auto Entry = Entries.find(Id);
  if (Entry == Entries.end())
    return QString();
  if (!Entry->Value) {
    TCursor Cursor(*this, Entry->FirstStart);
    Entry->Value = LookUp(Cursor, Id);
  }
  return *Entry->Value;
}
