#pragma once
// The translation session: one translation file open beside its reference
// file, as a translator works on it. It owns the string table, the file's
// names, its saved and read-only state, its lock, its recovery journal and the
// history of its edits, and offers what a translator does to it: open (with
// the edits of an interrupted session offered), apply, undo, redo, save, close.
// It keeps the rows to review, whose reference text changed after their
// translation was made, in the record of the reference texts beside the
// journal: read at the opening, written at every save.
// Nothing else changes the table. Every change is announced once, by a signal;
// the journal follows every change of a row before the operation returns.
//
// The operations never stop at a failure that leaves something to do: they go
// on, and return every failure met, each with the step it happened in, for the
// caller to report.

#include "core/error.h"
#include "core/filelock.h"
#include "core/filestamp.h"
#include "core/journal.h"
#include "core/replace.h"
#include "core/reviewmarks.h"
#include "core/stringtable.h"
#include "core/tablebuilder.h"
#include "core/tablewriter.h"
#include "session/edithistory.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The step of an operation in which a failure happened.
enum class TSessionStep {
  Lock,          // the lock of the file could not be taken: it opened unprotected
  ReadJournal,   // a journal could not be read
  KeepJournal,   // a journal could not be kept aside
  BeginJournal,  // the journal of the file could not begin
  ResumeJournal, // the journal could not go on with the edits restored
  WriteJournal,  // an edit could not be journaled
  EndJournal,    // the journal could not end
  Load,          // the table could not be loaded: nothing is open
  Save,          // the file could not be written
  ReadRecord,    // the record of the reference texts could not be read
  WriteRecord,   // the record of the reference texts could not be written
  ReadEarlier,   // an earlier reference file could not be read
};

struct TSessionError {
  TSessionStep Step;
  QString File; // the translation file of the step (for a save, the file written)
  TError Error;
};
using TSessionErrors = std::vector<TSessionError>;

// How an open file is held.
enum class TFileHold {
  None,        // no file is open, or it was released
  Locked,      // under its lock: it is edited and journaled
  ReadOnly,    // another program holds its lock: nothing can be applied or saved
  Unprotected, // its lock cannot be taken: it is edited and saved, but not journaled
};

// Asked when the file about to be opened has the journal of an interrupted
// session: true when its edits are to be restored.
using TAskRestore = std::function<bool(const QString& FileName, const TJournalContent& Content)>;

// What a restore could not restore: damaged journal lines, and edits of rows
// that the file no longer has; the journal was kept aside as KeptCopy (empty
// when it could not be).
struct TRestoreShortfall {
  qsizetype Damaged = 0;
  qsizetype NotApplicable = 0;
  QString KeptCopy;
};

class TTranslationSession : public QObject {
  Q_OBJECT
public:
  explicit TTranslationSession(QObject* Parent = nullptr);
  // Leaves the journal on disk, with the edits not saved, and gives up the lock.
  ~TTranslationSession() override;

  const TStringTable& Table() const { return Strings; }
  // The open translation file; empty when none is.
  const QString& FileName() const { return CurFile; }
  TFileHold Hold() const { return FileHold; }
  // True while the open file is held read-only.
  const bool& ReadOnly() const { return HeldReadOnly; }
  // True when the table holds what the file held when it was opened or last
  // saved, or when no file is open.
  const bool& IsSaved() const { return Saved; }
  bool HoldsLockOf(const QString& Path) const;

  // The text of the row as the file held it when it was opened or last saved.
  TAnsiText SavedText(qsizetype Index) const;
  // The value of the row's identifier in the reference file, or in the open
  // file, as FileName holds it on disk now: the row's default string, or its
  // saved text, when FileName is that file and has not changed since this
  // session read or wrote it; none otherwise, and the file must be read.
  std::optional<QString> ReferenceTextOnDisk(const QString& FileName, qsizetype Index) const;
  std::optional<QString> SavedTextOnDisk(const QString& FileName, qsizetype Index) const;
  // The text of the row in the reference file.
  const TAnsiText& ReferenceText(qsizetype Index) const { return Strings.Row(Index).Default; }
  // The rows to review.
  const TReviewMarks& Review() const { return Marks; }

  struct TOpenRequest {
    QString FileName;
    QString ReferenceFile;
    // The lock of the file when the caller already asked about its journal,
    // under it, and the restore was agreed to: it is restored without asking.
    std::optional<TFileLock> AgreedRestoreLock;
    TAskRestore AskRestore;
    TBuildProgress Progress;
  };
  struct TOpenOutcome {
    bool Opened = false;
    TLockOwner Owner; // who holds the lock of a file that opened read-only
    std::optional<TRestoreShortfall> Shortfall;
    TSessionErrors Errors;
  };
  // Closes the open file (as Release) and opens another: takes its lock (or it
  // opens read-only, or unprotected), offers the edits of an interrupted
  // session left in its journal, loads the table, and restores those edits or
  // begins the journal. A load that fails leaves no file open.
  TOpenOutcome Open(TOpenRequest Request);
  // Loads the table from RowFile beside the reference and translation files,
  // without a lock or a journal: a look at a pair of files. A failure leaves
  // no file open.
  TSessionErrors Load(const QString& RowFile, const QString& ReferenceFile, const QString& FileName,
                      const TBuildProgress& Progress = {});
  // Announces the rows appended so far during a load (for a caller that shows
  // the table as it grows, at the pace it chooses).
  void AnnounceAppendedRows();

  struct TApplyOutcome {
    QString Stored;    // the text the row holds now
    qsizetype NextRow; // where the selection goes on after the apply
    TSessionErrors Errors;
  };
  // Stores an edited text in a row, as one step of the history; Wrap turns a
  // text that differs from the reference into a literal. A read-only file takes
  // nothing.
  TApplyOutcome Apply(qsizetype Index, const QString& Edited, bool Wrap);
  // Stores the new texts of many rows (valid rows of the table; their old
  // texts are not looked at), each as Apply stores a text without wrapping, as
  // one step of the history; each row is announced, and all are journaled
  // before it returns. The record that Annulla takes back is forgotten: it
  // stands for one row. A read-only file, or no row, takes nothing.
  TSessionErrors ApplyMany(const std::vector<TRowReplacement>& Rows);
  // Takes the mark of a row to review away, its translation kept as it is, as
  // one step of the history; an apply on the row does the same. A read-only
  // file, or a row not to review, takes nothing.
  TSessionErrors Confirm(qsizetype Index);
  struct TCompareOutcome {
    qsizetype Marked = 0; // the rows newly marked, or marked with another text
    TSessionErrors Errors;
  };
  // Marks the translated rows whose reference text differs from the one in an
  // earlier reference file, as one step of the history: the translation is
  // taken to have been made against that file. A read-only file takes nothing.
  TCompareOutcome CompareWithEarlier(const QString& EarlierReference);
  // Forgets the record of the last apply that Annulla takes back.
  void ForgetUndoRecord() { Strings.ClearUndo(); }
  bool CanUndo() const { return History.CanUndo(); }
  bool CanRedo() const { return History.CanRedo(); }
  struct TWalkOutcome {
    qsizetype Row = -1; // the first row the step changed; -1 when there was no step
    TSessionErrors Errors;
  };
  // Takes the last step of the history back, or does it again.
  TWalkOutcome Undo();
  TWalkOutcome Redo();

  // True when the open file on disk is no longer what this session last read
  // or wrote: another program changed it.
  bool ChangedOnDisk() const;
  struct TSaveOutcome {
    bool Saved = false;
    TSessionErrors Errors;
  };
  // Writes the table into a file. Written into the open file, the table then
  // counts as saved, and the journal of the open file begins again; a copy
  // written elsewhere changes nothing of the session. Progress follows the
  // rows as they are written.
  TSaveOutcome Save(const QString& Target, const TWriteProgress& Progress = {});

  // Throws the edits away: every row holds its saved text again, the history
  // is forgotten, and the journal of the edits ends (a new one begins).
  TSessionErrors Discard();
  // Ends the journal (the edits were saved or discarded) and gives up the
  // lock; the table stays.
  TSessionErrors Release();
  // Gives up the lock and leaves the journal on disk, with the edits not saved,
  // for the next start to offer: the program ends without a save.
  void Abandon() { Lock.reset(); }
  // Releases the file and empties the table: no file is open.
  TSessionErrors Close();

  // Offers the edits of an interrupted session left in the journal of a file
  // through Ask: true when they are to be restored. A journal not restored (or
  // one that cannot be read) is kept aside, so that it is not offered again and
  // nothing of it is lost.
  static bool OfferJournal(const QString& FileName, const TAskRestore& Ask, TSessionErrors& Errors);

signals:
  // The table was emptied, or is being replaced as a whole.
  void TableReset();
  // Rows were appended to the table during a load.
  void RowsAppended();
  // The text and the status of a row changed.
  void RowChanged(qsizetype Index);
  // Rows from First to Last changed, each told by RowChanged before: the span
  // to show again.
  void RowSpanChanged(qsizetype First, qsizetype Last);
  // The count of translated rows, or of rows to translate, changed.
  void CountersChanged();
  // The table became saved, or unsaved.
  void SavedChanged(bool Saved);
  // What can be undone or redone changed.
  void HistoryChanged();
  // The rows to review changed (each row also by RowChanged).
  void ReviewChanged();

private:
  TFileHold TakeLock(const QString& Path, TLockOwner& Owner, TSessionErrors& Errors);
  void SetHold(TFileHold Hold);
  bool LoadTable(const QString& RowFile, const TBuildProgress& Progress, TSessionErrors& Errors);
  std::optional<TRestoreShortfall> RestoreJournal(TSessionErrors& Errors);
  void BeginJournal(TSessionErrors& Errors);
  void EndJournal(TSessionErrors& Errors);
  // Ends the journal of the edits saved or discarded, and begins a new one.
  void RestartJournal(TSessionErrors& Errors);
  // Applies a text to a row and adds the row's edit to Step, with its review
  // mark taken away when Reviewed, or when the row is no longer translated.
  TStringTable::TApplied ApplyToRow(qsizetype Index, const TAnsiText& Edited, bool Wrap,
                                    bool Reviewed, TEditStep& Step);
  // Exchanges the texts and marks of a step with those of its rows, which then
  // hold what they held before it (Undoing) or after it; returns the step's
  // first row.
  qsizetype PutStep(TEditStep& Step, bool Undoing, TSessionErrors& Errors);
  // Announces the rows changed (their texts, and the review marks of
  // ReviewRows), journals them, and follows with the counters, the saved state
  // and the history.
  void TellChangedRows(const std::vector<qsizetype>& Rows);
  void RowsChanged(const std::vector<qsizetype>& Rows, TSessionErrors& Errors,
                   const std::vector<qsizetype>& ReviewRows = {});
  // Marks the rows whose reference text changed since the record of the file
  // was written; writes the record when there is none.
  void MarkChangedRows(TSessionErrors& Errors);
  // Writes the record of the reference texts, under the file's lock.
  void WriteRecord(TSessionErrors& Errors);
  void CaptureSavedTexts();
  void UpdateSaved();
  // True when the file is still the one of the identity Known, taken when it was read.
  static bool Unchanged(const TFileIdentity& Known, const QString& FileName);

  TStringTable Strings;
  QString CurFile;
  QString DefFile;
  TFileHold FileHold = TFileHold::None;
  bool HeldReadOnly = false;
  bool Saved = true;
  std::optional<TFileLock> Lock;
  TJournal Journal;
  // The open file as this session last read or wrote it.
  TFileStamp Stamp;
  // Who the reference file and the open file were when this session last read
  // or wrote them.
  TFileIdentity DefIdentity;
  TFileIdentity CurIdentity;
  // The text of every row as the file held it when opened or last saved.
  std::vector<TAnsiText> SavedTexts;
  TEditHistory History;
  TReviewMarks Marks;
};
