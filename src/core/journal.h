#pragma once
// The recovery journal of an open translation file: every text applied to the
// string table (and every undo) is appended to Backup/<name>.journal and made
// durable before the append returns, so that a crash, a kill or a power cut
// loses nothing that was applied. A save, or discarding the edits, ends the
// journal; after a crash its records are replayed on the freshly loaded file.
//
// The journal is 7-bit text, one line per entry, each line ended by LF:
//
//   orvane-journal 1 <length> <check> <began> <size> <modified> <sha256>
//   e <length> <check> <index> <id> <text>
//   r <length> <check> <index> <id> <earlier>
//
// The first line is the header: the version (1), when the journal began, and
// the translation file as it was then: its size in bytes, its last
// modification (ISO 8601, UTC, milliseconds) and the SHA-256 of its bytes in
// hex; all three are "missing" when the file did not exist. Each further line
// is the record of one edit: the row's index, its identifier and its new
// current text, both percent-encoded UTF-8 (no blank, CR or LF inside); or
// the record of a row's review mark after an edit: "-" when the row is no
// longer to review, otherwise "+" and the reference text it was translated
// against, percent-encoded. Journals without review lines read as before.
// <length> is the byte count of everything after "<check> " up to the LF, and
// <check> the first 8 hex digits of the SHA-256 of those bytes: a line cut
// short, a line without its LF, or a line damaged in any way is recognised
// and skipped, and every whole line around it still reads.

#include "core/error.h"
#include "core/stringtable.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class TPieceWriter;

// One edit: the row by its index and its identifier, and the text the row holds
// after it, as TStringTable::SetCurrent takes it.
struct TJournalRecord {
  qsizetype Index = -1;
  QString Id;
  QString Text;
  friend bool operator==(const TJournalRecord&, const TJournalRecord&) = default;
};

// The review mark of a row after an edit: the reference text the row was
// translated against while the row is to review, none once it is not.
struct TReviewRecord {
  qsizetype Index = -1;
  QString Id;
  std::optional<QString> Earlier;
  friend bool operator==(const TReviewRecord&, const TReviewRecord&) = default;
};

// The record of a row as the table holds it now: appended after every apply
// and every undo on that row.
TJournalRecord JournalRecordOf(const TStringTable& Table, qsizetype Index);

// A translation file as the journal saw it when it began.
struct TJournalFileState {
  bool Exists = false;
  qint64 Size = 0;
  QDateTime Modified; // UTC
  QByteArray Sha256;  // hex
  friend bool operator==(const TJournalFileState&, const TJournalFileState&) = default;
};

struct TJournalHeader {
  bool Valid = false; // false when the header line is missing or damaged
  QDateTime Began;    // UTC
  TJournalFileState File;
};

// What a journal holds.
struct TJournalContent {
  TJournalHeader Header;
  std::vector<TJournalRecord> Records; // the whole records, in their order
  std::vector<TReviewRecord> Reviews;  // the whole review records, in their order
  qsizetype Skipped = 0;               // damaged lines, and a record cut off at the end
  QDateTime LastWritten;               // the journal file's last modification: the last edit
};

// The journal of a translation file: <folder>/Backup/<name>.journal, a derived
// name (derivednames.h).
QString JournalPathOf(const QString& FileName);

// Reads a journal. Damaged content is skipped and counted, never an error; it
// fails, naming the journal, only when the file cannot be read, is anything but
// a regular file (a link is not followed, a pipe never waited on), or was
// written by a version of the program that this one does not know
// (Unsupported).
TResult<TJournalContent> ReadJournal(const QString& JournalPath);

// True when the translation file on disk is still the one the journal began
// on: same existence, size, modification time and content. False for a journal
// without a valid header.
bool JournalMatchesFile(const TJournalHeader& Header, const QString& FileName);

struct TReplayResult {
  // The records that applied, with the index of the row they applied to.
  std::vector<TJournalRecord> Applied;
  qsizetype Skipped = 0;
};

// Replays records on a table loaded from the file the journal began on, in
// their order, through TStringTable::SetCurrent, so that texts, statuses and
// counters come out as the applies left them. A record names the row at its
// index when that row has its identifier, otherwise the only row with its
// identifier; it applies only when that row could be edited in the table as
// loaded (TStringTable::IsEditable), the only rows a session can have written.
// A record that names no row (no such identifier, several rows with it, an
// empty one) or a row that cannot be edited (a structure line, a separator, an
// identifier without a text in either file) is skipped. The undo record is not
// touched.
TReplayResult ReplayJournal(TStringTable& Table, const std::vector<TJournalRecord>& Records);

struct TReviewReplay {
  // The review records that name a row, with the index of that row.
  std::vector<TReviewRecord> Applicable;
  qsizetype Skipped = 0;
};

// The rows that review records name in a table loaded from the file the
// journal began on, found as ReplayJournal finds the rows of its records; a
// record that names no row that can be edited is skipped.
TReviewReplay ReplayableReviews(const TStringTable& Table,
                                const std::vector<TReviewRecord>& Reviews);

// Moves a journal aside to the first free numbered name of its folder
// (Italiano.paslng_1.journal, ...), never over anything that exists, so that it
// is no longer offered for restoring and nothing is lost. Whatever stands in
// the journal's place (a link, a pipe, a folder) is moved as it is. Gives the
// new path; fails, naming the journal, when it could not be moved.
TResult<QString> KeepJournalCopy(const QString& JournalPath);

// The journal of one open translation file. Only the program that holds the
// file's lock (TFileLock) writes its journal. Every function that can fail
// says why, naming the file concerned.
class TJournal {
public:
  TJournal() = default;
  TJournal(const TJournal&) = delete;
  TJournal& operator=(const TJournal&) = delete;
  // Closes the journal and leaves it on disk: it holds edits that were not saved.
  ~TJournal();

  // Starts the journal of a translation file just loaded, as the file is on
  // disk now. The journal file is written at the first Append, so a file only
  // looked at leaves none. Refused when a journal of the file exists already:
  // restore it (Resume) or keep it aside (KeepJournalCopy) first. A journal
  // this object still has open is closed and left on disk, as by the
  // destructor.
  TResult<> Begin(const QString& FileName);
  // Starts the journal again after the records of an earlier one were replayed
  // on the file as it is on disk now (Replayed: the records ReplayJournal
  // applied): writes the new journal, holding those records, in place of the
  // earlier one in one step. When that fails the earlier journal stays as it
  // was, no edit is journaled, and End still removes it.
  TResult<> Resume(const QString& FileName, const std::vector<TJournalRecord>& Replayed,
                   const std::vector<TReviewRecord>& ReplayedReviews = {});
  // Appends a record and returns once it is on the disk. Its cost does not
  // depend on the size of the journal or of the table. After a failure the
  // journal keeps the records written before and stops, since replaying a
  // journal with a gap would give a table that never was. A journal that is
  // not active takes nothing and succeeds.
  TResult<> Append(const TJournalRecord& Record);
  // Appends the records of one operation over many rows as Append does, with
  // one write and one wait for the disk for all of them.
  TResult<> Append(std::span<const TJournalRecord> Records);
  // The same with the review marks that the operation changed.
  TResult<> Append(std::span<const TJournalRecord> Records, std::span<const TReviewRecord> Reviews);
  // The same with the record of each of Rows as Table holds it now
  // (JournalRecordOf), made as it is written: an operation over a million rows
  // needs no list of their records beside the table.
  TResult<> Append(const TStringTable& Table, std::span<const qsizetype> Rows,
                   std::span<const TReviewRecord> Reviews);
  // Ends the journal and removes its file, also after a failed append: the
  // edits are saved or discarded.
  TResult<> End();

  // True between Begin or Resume and End, while appends succeed.
  bool IsActive() const { return Active; }
  QString Path() const { return JournalPath; }

private:
  // Adds the lines of one operation to a writer.
  using TLineAdder = std::function<void(TPieceWriter&)>;
  TResult<> AppendOperation(const TLineAdder& AddLines);
  // Writes a new journal file of the header and the lines.
  TResult<> WriteJournal(const QByteArray& Header, const TLineAdder& AddLines);
  TResult<> AppendLines(const TLineAdder& AddLines);
  void Close();

  QString JournalPath;
  QByteArray PendingHeader; // the header line, until the journal file is written
  int Fd = -1;
  qint64 Length = 0; // the bytes of whole lines in the journal file
  bool Active = false;
};
