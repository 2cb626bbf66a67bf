#pragma once
// Looking an identifier up in a language file: the value of the first
// definition whose assembled text has that identifier. FindStringInFile reads the
// file on disk at every call; TLookupIndex answers every identifier of one
// reading of a file exactly as FindStringInFile would on the same bytes.

#include "core/error.h"
#include "core/filestamp.h"
#include "core/hashedindices.h"
#include "core/linestarts.h"
#include "core/textarena.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The value of the first definition of Id in the file, read afresh from disk;
// empty when the file does not exist or no definition matches. Reading stops at
// the definition found. BeforeLine, when set, runs before every line examined
// as a possible start. Fails, naming the file, when it cannot be read.
TResult<QString> FindStringInFile(const QString& FileName, const QString& Id,
                                  const std::function<void()>& BeforeLine = {});

// The context text of a failed lookup of Id in FileName.
QString LookupFailureContext(const QString& FileName, const QString& Id);

// The lookups of any number of identifiers in one reading of a file. Building
// it costs one pass over the bytes, which it keeps: the lines are offsets into
// them, and a table of the identifiers holds the first line that names each,
// so that no line becomes a string. A lookup works its answer out from the
// bytes of the lines each time it is asked, and decodes the value alone, or
// keeps its bytes in Texts where given.
class TLookupIndex {
public:
  // An index of no lines: every identifier has the empty value.
  TLookupIndex() = default;
  explicit TLookupIndex(const QStringList& Lines);
  // The index of the bytes of a whole file, as ReadTextFileLines would split
  // and decode them.
  static TLookupIndex OfFileBytes(QByteArray FileBytes);

  // What FindStringInFile gives for Id on the same lines.
  QString Find(const QString& Id) const;
  // The same for an identifier given as its bytes in a file.
  QString FindEncoded(QByteArrayView Id) const;
  // The same for an identifier whose hash (HashOfId's) is known, the value
  // kept in Texts: a caller that looks up many identifiers hashes a batch of
  // them and fetches their places ahead (PrefetchId) before it looks any of
  // them up.
  TAnsiText FindEncoded(QByteArrayView Id, uint32_t Hash, TTextArena& Texts) const;
  static uint32_t HashOfId(QByteArrayView Id);
  void PrefetchId(uint32_t Hash) const { Named.Prefetch(Hash); }
  // The line (0 for the first) where the definition that Find answers from
  // starts; none when no definition of Id matches.
  std::optional<qsizetype> LineOf(const QString& Id) const;
  // The first line (0 for the first) whose identifier is Id, whether or not a
  // definition of Id starts there; none when no line names Id.
  std::optional<qsizetype> FirstLineNaming(const QString& Id) const;

  // The lines as they were read.
  qsizetype LineCount() const { return qsizetype(Starts.empty() ? 0 : Starts.size() - 1); }
  QByteArrayView LineBytes(qsizetype Line) const;
  bool IsBlankLine(qsizetype Line) const;
  // The identifier side of a line (ParseLine's, undecoded); empty for a blank line.
  QByteArrayView IdOfLine(qsizetype Line) const;
  // A line that is not blank, with its identifier (IdOfLine's) and the hash
  // of that (HashOfId's).
  struct TIdLine {
    qsizetype Line;
    QByteArrayView Id;
    uint32_t Hash;
  };
  // Hands the lines that are not blank, in order, to Visit(Batch, End), up to
  // 16 at a time, End the line after the last line the batch covers: a caller
  // that looks their identifiers up in hash tables fetches the places of a
  // whole batch ahead before it looks any up, so that on a large file the
  // waits for the memory overlap.
  template <class TVisit> void ForEachIdLineBatch(TVisit&& Visit) const {
    constexpr qsizetype BatchLines = 16;
    std::array<TIdLine, BatchLines> Batch;
    for (qsizetype First = 0; First < LineCount(); First += BatchLines) {
      const qsizetype End = std::min(LineCount(), First + BatchLines);
      size_t Count = 0;
      for (qsizetype Line = First; Line < End; ++Line)
        if (!IsBlankLine(Line)) {
          const QByteArrayView Id = IdOfLine(Line);
          Batch[Count++] = {Line, Id, HashOfId(Id)};
        }
      Visit(std::span<const TIdLine>(Batch.data(), Count), End);
    }
  }
  // What Find gives for the identifier of a line that is not blank, Id
  // (IdOfLine's); the same kept in Texts.
  QString FindIdOfLine(qsizetype Line, QByteArrayView Id) const;
  TAnsiText FindIdOfLine(qsizetype Line, QByteArrayView Id, TTextArena& Texts) const;

  // Lets go of the bytes read: the offsets of the lines and the table of the
  // identifiers stay, and a lookup reads the few lines it needs from the file
  // again (FindInFile). An index that has let go answers nothing else.
  void LetGoOfBytes();
  bool HoldsBytes() const { return !BytesLetGo; }
  // What Find gives for Id, the lines read from File, open on the bytes that
  // the index was built from. Fails, naming the file, when a read fails.
  TResult<QString> FindInFile(QFile& File, const QString& Id) const;

private:
  template <class TLines> class TCursor;
  // The bytes of the value a lookup gives, valid until the next lookup, and
  // the line where the definition that gives it starts (-1 when none matches).
  struct TAnswer {
    QByteArrayView Value;
    int32_t Line = -1;
  };
  TLookupIndex(QByteArray FileBytes, qsizetype First);
  void IndexLines();
  void LinkStarts();
  // The first line naming Id; -1 when none does.
  int32_t FirstStartOf(QByteArrayView Id) const;
  int32_t FirstStartOf(QByteArrayView Id, uint32_t Hash) const;
  // The first line where a definition of Id, the identifier of Line, may start.
  int32_t FirstStartOfLine(qsizetype Line, QByteArrayView Id) const;
  TAnswer Answer(int32_t FirstStart, QByteArrayView Id) const;
  // The same, the lines given by Lines(Line), each valid until the next is
  // asked for: from the bytes kept, or read from the file again.
  template <class TLines>
  int32_t FirstStartOf(TLines& Lines, QByteArrayView Id, uint32_t Hash) const;
  template <class TLines>
  TAnswer Answer(TLines& Lines, int32_t FirstStart, QByteArrayView Id) const;

  QByteArray Bytes;
  bool BytesLetGo = false;
  qsizetype Begin = 0; // where the first line starts
  // The start of every line, and the end of the text last.
  TLineStarts Starts;
  // The lines that are not blank, by their identifiers: each chain links a
  // line to the next that may start a definition of the same identifier.
  TIndexChains Named;
  // For each line, whether it is the first that names its identifier: a row
  // of such a line finds its definitions without the table.
  std::vector<bool> FirstNaming;
};

// What Index, built from the bytes of FileName read when its identity was
// Identity, gives for Id, the lines read from the file again; none when the
// file is no longer that one (or cannot be opened): it must be read again.
// Fails, naming the file, when a read fails.
std::optional<TResult<QString>> FindInUnchangedFile(const TLookupIndex& Index,
                                                    const QString& FileName,
                                                    const TFileIdentity& Identity,
                                                    const QString& Id);

// The lookups in a file as it is on disk now. A lookup reads the file again
// only when its identity (filestamp.h) is not that of the last reading, or
// that reading came too soon after a change to trust the identity; the index
// is built again only when the bytes read differ from the last reading. Once
// the identity is settled, the bytes are let go and a lookup reads the lines
// it needs from the file.
class TFileLookup {
public:
  explicit TFileLookup(QString FileName = QString());
  const QString& FileName() const { return Name; }

  // What FindStringInFile gives for Id on the file now. Fails, naming the
  // file, when it cannot be read.
  TResult<QString> Find(const QString& Id);

private:
  QString Name;
  std::optional<TFileIdentity> Known; // the file at the last reading
  std::optional<QByteArray> Bytes;    // the last reading; none for a missing file or once let go
  TLookupIndex Index;
};
