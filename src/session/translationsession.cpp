#include "session/translationsession.h"

#include "core/langlookup.h"
#include "core/posixfile.h"
#include "core/referencerecord.h"
#include "core/safesave.h"
#include "core/tableload.h"
#include "core/tablewriter.h"
#include "core/text.h"

#include <algorithm>
#include <utility>

namespace {

void Add(TSessionErrors& Errors, TSessionStep Step, const QString& File, const TError& Error) {
  Errors.push_back({Step, File, Error});
}

// Puts each edit of a step, from the last back to the first when undoing.
template <typename TEdit, typename TPut>
void WalkStep(std::vector<TEdit>& Edits, bool Undoing, TPut Put) {
  if (Undoing)
    std::for_each(Edits.rbegin(), Edits.rend(), Put);
  else
    std::for_each(Edits.begin(), Edits.end(), Put);
}

// Moves the journal of a file aside to a numbered copy; returns the copy's
// path, or empty when it could not be moved.
QString KeepJournalAside(const QString& FileName, TSessionErrors& Errors) {
  TResult<QString> Copy = KeepJournalCopy(JournalPathOf(FileName));
  if (!Copy) {
    Add(Errors, TSessionStep::KeepJournal, FileName, Copy.Error());
    return QString();
  }
  return *Copy;
}

} // namespace

TTranslationSession::TTranslationSession(QObject* Parent) : QObject(Parent) {}

TTranslationSession::~TTranslationSession() = default;

bool TTranslationSession::HoldsLockOf(const QString& Path) const {
  return Path == CurFile && Lock && Lock->IsHeld();
}

TAnsiText TTranslationSession::SavedText(qsizetype Index) const {
  return size_t(Index) < SavedTexts.size() ? SavedTexts[size_t(Index)] : TAnsiText();
}

std::optional<QString> TTranslationSession::ReferenceTextOnDisk(const QString& FileName,
                                                                qsizetype Index) const {
  if (FileName != DefFile || !Strings.IsValidRow(Index) || !Unchanged(DefIdentity, FileName))
    return std::nullopt;
  return Strings.Row(Index).Default;
}

std::optional<QString> TTranslationSession::SavedTextOnDisk(const QString& FileName,
                                                            qsizetype Index) const {
  if (FileName != CurFile || !Strings.IsValidRow(Index) || !Unchanged(CurIdentity, FileName))
    return std::nullopt;
  return SavedText(Index);
}

bool TTranslationSession::Unchanged(const TFileIdentity& Known, const QString& FileName) {
  return !FileName.isEmpty() && (Known.Settled || !Known.Exists) &&
         Known == FileIdentityOf(FileName);
}

TTranslationSession::TOpenOutcome TTranslationSession::Open(TOpenRequest Request) {
  TOpenOutcome Outcome;
  Outcome.Errors = Release();
  const bool Agreed = Request.AgreedRestoreLock.has_value();
  if (Agreed) {
    Lock = std::move(Request.AgreedRestoreLock);
    SetHold(TFileHold::Locked);
  } else {
    SetHold(TakeLock(Request.FileName, Outcome.Owner, Outcome.Errors));
  }
  // Only the holder of the lock journals the file, or restores a journal of it.
  const bool Replay =
      FileHold == TFileHold::Locked &&
      (Agreed || OfferJournal(Request.FileName, Request.AskRestore, Outcome.Errors));
  CurFile = Request.FileName;
  DefFile = Request.ReferenceFile;
  if (!LoadTable(DefFile, Request.Progress, Outcome.Errors))
    return Outcome;
  Outcome.Opened = true;
  MarkChangedRows(Outcome.Errors);
  if (FileHold == TFileHold::ReadOnly)
    return Outcome;
  if (Replay)
    Outcome.Shortfall = RestoreJournal(Outcome.Errors);
  else
    BeginJournal(Outcome.Errors);
  return Outcome;
}

TSessionErrors TTranslationSession::Load(const QString& RowFile, const QString& ReferenceFile,
                                         const QString& FileName, const TBuildProgress& Progress) {
  TSessionErrors Errors;
  CurFile = FileName;
  DefFile = ReferenceFile;
  LoadTable(RowFile, Progress, Errors);
  return Errors;
}

void TTranslationSession::AnnounceAppendedRows() {
  emit RowsAppended();
}

bool TTranslationSession::LoadTable(const QString& RowFile, const TBuildProgress& Progress,
                                    TSessionErrors& Errors) {
  // The texts of the table replaced go before the new ones come.
  Strings.Clear();
  SavedTexts.clear();
  Marks.Clear();
  emit TableReset();
  emit ReviewChanged();
  // Taken before the files are read: a change made by another program while
  // they are read is then seen.
  DefIdentity = FileIdentityOf(DefFile);
  CurIdentity = FileIdentityOf(CurFile);
  const TResult<TFileStamp> Loaded =
      LoadStringTableReading(Strings, RowFile, DefFile, CurFile, Progress);
  if (Loaded)
    Stamp = *Loaded;
  else {
    Add(Errors, TSessionStep::Load, CurFile, Loaded.Error());
    // A load that fails opens nothing: the rows so far are gone, and with them
    // any chance of saving them over the file.
    const TSessionErrors Closing = Close();
    Errors.insert(Errors.end(), Closing.begin(), Closing.end());
    return false;
  }
  emit RowsAppended();
  Strings.ClearUndo();
  CaptureSavedTexts();
  History.Clear(true);
  UpdateSaved();
  emit CountersChanged();
  emit HistoryChanged();
  return true;
}

TFileHold TTranslationSession::TakeLock(const QString& Path, TLockOwner& Owner,
                                        TSessionErrors& Errors) {
  Lock.emplace(Path);
  const TLockResult Result = Lock->Acquire();
  if (Result.Outcome == TLockResult::Acquired)
    return TFileHold::Locked;
  Lock.reset();
  if (Result.Outcome == TLockResult::HeldByOther) {
    Owner = Result.Owner;
    return TFileHold::ReadOnly;
  }
  Add(Errors, TSessionStep::Lock, Path, Result.Error);
  return TFileHold::Unprotected;
}

void TTranslationSession::SetHold(TFileHold Hold) {
  FileHold = Hold;
  HeldReadOnly = Hold == TFileHold::ReadOnly;
}

bool TTranslationSession::OfferJournal(const QString& FileName, const TAskRestore& Ask,
                                       TSessionErrors& Errors) {
  if (!EntryExists(JournalPathOf(FileName)))
    return false;
  const TResult<TJournalContent> Content = ReadJournal(JournalPathOf(FileName));
  if (!Content)
    Add(Errors, TSessionStep::ReadJournal, FileName, Content.Error());
  // A journal without a whole edit has nothing to offer; it is kept all the same.
  else if ((!Content->Records.empty() || !Content->Reviews.empty()) && Ask &&
           Ask(FileName, *Content))
    return true;
  KeepJournalAside(FileName, Errors);
  return false;
}

std::optional<TRestoreShortfall> TTranslationSession::RestoreJournal(TSessionErrors& Errors) {
  const TResult<TJournalContent> Content = ReadJournal(JournalPathOf(CurFile));
  if (!Content) {
    Add(Errors, TSessionStep::ReadJournal, CurFile, Content.Error());
    return std::nullopt;
  }
  const TReplayResult Replayed = ReplayJournal(Strings, Content->Records);
  const TReviewReplay Reviews = ReplayableReviews(Strings, Content->Reviews);
  for (const TReviewRecord& Review : Reviews.Applicable)
    Marks.Set(Review.Index, Review.Earlier);
  const bool Restored = !Replayed.Applied.empty() || !Reviews.Applicable.empty();
  // The edits restored are unsaved, and no step of the history takes them back.
  Strings.ClearUndo();
  History.Clear(!Restored);
  std::vector<qsizetype> Changed;
  Changed.reserve(Replayed.Applied.size() + Reviews.Applicable.size());
  for (const TJournalRecord& Record : Replayed.Applied)
    Changed.push_back(Record.Index);
  for (const TReviewRecord& Review : Reviews.Applicable)
    Changed.push_back(Review.Index);
  TellChangedRows(Changed);
  emit CountersChanged();
  emit HistoryChanged();
  emit ReviewChanged();
  UpdateSaved();
  // The journal goes on with the edits restored; one with edits that were not
  // is kept aside first, so that they can still be read.
  const qsizetype NotApplicable = Replayed.Skipped + Reviews.Skipped;
  const bool Whole = Content->Skipped == 0 && NotApplicable == 0;
  const QString KeptCopy = Whole ? QString() : KeepJournalAside(CurFile, Errors);
  if (!Restored)
    BeginJournal(Errors);
  else if (TResult<> Resumed = Journal.Resume(CurFile, Replayed.Applied, Reviews.Applicable);
           !Resumed)
    Add(Errors, TSessionStep::ResumeJournal, CurFile, Resumed.Error());
  if (Whole)
    return std::nullopt;
  return TRestoreShortfall{Content->Skipped, NotApplicable, KeptCopy};
}

void TTranslationSession::BeginJournal(TSessionErrors& Errors) {
  // Without the file's lock a journal could be written by two programs at
  // once: an unprotected file has none.
  if (!Lock)
    return;
  if (TResult<> Begun = Journal.Begin(CurFile); !Begun)
    Add(Errors, TSessionStep::BeginJournal, CurFile, Begun.Error());
}

void TTranslationSession::RestartJournal(TSessionErrors& Errors) {
  // A journal that stays in the way would refuse the new one once more.
  const size_t Before = Errors.size();
  EndJournal(Errors);
  if (Errors.size() == Before)
    BeginJournal(Errors);
}

void TTranslationSession::EndJournal(TSessionErrors& Errors) {
  if (TResult<> Ended = Journal.End(); !Ended)
    Add(Errors, TSessionStep::EndJournal, CurFile, Ended.Error());
}

TTranslationSession::TApplyOutcome TTranslationSession::Apply(qsizetype Index,
                                                              const QString& Edited, bool Wrap) {
  if (HeldReadOnly)
    return {Strings.Row(Index).Current, Index, {}};
  TEditStep Step;
  // A row applied by itself is reviewed, whatever its text.
  const TStringTable::TApplied Applied = ApplyToRow(Index, Edited, Wrap, true, Step);
  const bool Reviewed = !Step.Marks.empty();
  History.Push(std::move(Step));
  TApplyOutcome Outcome{Applied.Stored, Applied.NextRow, {}};
  RowsChanged({Index}, Outcome.Errors, Reviewed ? std::vector{Index} : std::vector<qsizetype>());
  return Outcome;
}

TSessionErrors TTranslationSession::ApplyMany(const std::vector<TRowReplacement>& Rows) {
  TSessionErrors Errors;
  if (HeldReadOnly || Rows.empty())
    return Errors;
  // The steps undone go now rather than at the push: over a replace of a
  // million rows, their texts would otherwise stay beside the new step.
  History.ForgetUndone();
  TEditStep Step;
  Step.Rows.reserve(Rows.size());
  std::vector<qsizetype> Changed;
  Changed.reserve(Rows.size());
  for (const TRowReplacement& Row : Rows) {
    ApplyToRow(Row.Row, Row.New, false, false, Step);
    Changed.push_back(Row.Row);
  }
  std::vector<qsizetype> Reviewed;
  for (const TMarkEdit& Mark : Step.Marks)
    Reviewed.push_back(Mark.Index);
  Strings.ClearUndo();
  History.Push(std::move(Step));
  RowsChanged(Changed, Errors, Reviewed);
  return Errors;
}

TStringTable::TApplied TTranslationSession::ApplyToRow(qsizetype Index, const TAnsiText& Edited,
                                                       bool Wrap, bool Reviewed, TEditStep& Step) {
  const TStringRow& Row = Strings.Row(Index);
  Step.Rows.push_back({Index, Row.Current, Row.Status});
  const TStringTable::TApplied Applied =
      Strings.Apply(Index, Edited, SavedText(Index), ReferenceText(Index), Wrap);
  // Only a translated row is to review.
  if (std::optional<QString> Earlier = Marks.EarlierText(Index);
      Earlier && (Reviewed || Row.Status != StatusTranslated)) {
    Step.Marks.push_back({Index, std::move(Earlier)});
    Marks.Set(Index, std::nullopt);
  }
  return Applied;
}

TSessionErrors TTranslationSession::Confirm(qsizetype Index) {
  TSessionErrors Errors;
  if (HeldReadOnly || !Marks.IsMarked(Index))
    return Errors;
  History.Push({{}, {{Index, Marks.EarlierText(Index)}}});
  Marks.Set(Index, std::nullopt);
  RowsChanged({}, Errors, {Index});
  return Errors;
}

TTranslationSession::TCompareOutcome
TTranslationSession::CompareWithEarlier(const QString& EarlierReference) {
  TCompareOutcome Outcome;
  if (HeldReadOnly)
    return Outcome;
  TResult<QStringList> Lines = ReadLanguageFileLines(EarlierReference);
  if (!Lines) {
    Add(Outcome.Errors, TSessionStep::ReadEarlier, EarlierReference, Lines.Error());
    return Outcome;
  }
  TLookupIndex Earlier(std::move(*Lines));
  const TEarlierTextOf EarlierOf = EarlierTextsIn(Earlier);
  TEditStep Step;
  std::vector<qsizetype> Marked;
  for (const TRowReview& Review : ChangedReferenceRows(Strings, EarlierOf)) {
    const std::optional<QString> Before = Marks.EarlierText(Review.Row);
    if (Before == Review.Earlier)
      continue;
    Step.Marks.push_back({Review.Row, Before});
    Marks.Set(Review.Row, Review.Earlier);
    Marked.push_back(Review.Row);
  }
  Outcome.Marked = qsizetype(Marked.size());
  if (Step.IsEmpty())
    return Outcome;
  History.Push(std::move(Step));
  RowsChanged({}, Outcome.Errors, Marked);
  return Outcome;
}

TTranslationSession::TWalkOutcome TTranslationSession::Undo() {
  TWalkOutcome Outcome;
  if (CanUndo())
    Outcome.Row = PutStep(History.StepBack(), true, Outcome.Errors);
  return Outcome;
}

TTranslationSession::TWalkOutcome TTranslationSession::Redo() {
  TWalkOutcome Outcome;
  if (CanRedo())
    Outcome.Row = PutStep(History.StepForward(), false, Outcome.Errors);
  return Outcome;
}

qsizetype TTranslationSession::PutStep(TEditStep& Step, bool Undoing, TSessionErrors& Errors) {
  std::vector<qsizetype> Rows;
  std::vector<qsizetype> ReviewRows;
  // Each edit and its row exchange texts; an apply that left a row's text as
  // it was has nothing to put back.
  WalkStep(Step.Rows, Undoing, [&](TRowEdit& Edit) {
    const TStringRow& Row = Strings.Row(Edit.Index);
    if (Row.Current == Edit.Text && Row.Status == Edit.Status)
      return;
    TRowEdit Now{Edit.Index, Row.Current, Row.Status};
    Strings.RestoreRow(Edit.Index, Edit.Text, Edit.Status);
    Edit = std::move(Now);
    Rows.push_back(Edit.Index);
  });
  WalkStep(Step.Marks, Undoing, [&](TMarkEdit& Edit) {
    std::optional<QString> Now = Marks.EarlierText(Edit.Index);
    Marks.Set(Edit.Index, Edit.Earlier);
    Edit.Earlier = std::move(Now);
    ReviewRows.push_back(Edit.Index);
  });
  // Annulla takes back the last apply: after a walk through the history there
  // is none it could take back as the user sees it.
  Strings.ClearUndo();
  RowsChanged(Rows, Errors, ReviewRows);
  return Step.FirstRow();
}

// Each row is told, then each span of rows that follow one another, so that a
// view shows a step of a hundred thousand rows again a span at a time.
void TTranslationSession::TellChangedRows(const std::vector<qsizetype>& Rows) {
  for (const qsizetype Index : Rows)
    emit RowChanged(Index);
  std::vector<qsizetype> Sorted(Rows);
  std::sort(Sorted.begin(), Sorted.end());
  for (size_t First = 0; First < Sorted.size();) {
    size_t Last = First;
    while (Last + 1 < Sorted.size() && Sorted[Last + 1] <= Sorted[Last] + 1)
      ++Last;
    emit RowSpanChanged(Sorted[First], Sorted[Last]);
    First = Last + 1;
  }
}

void TTranslationSession::RowsChanged(const std::vector<qsizetype>& Rows, TSessionErrors& Errors,
                                      const std::vector<qsizetype>& ReviewRows) {
  std::vector<TReviewRecord> Reviews;
  Reviews.reserve(ReviewRows.size());
  for (const qsizetype Index : ReviewRows)
    Reviews.push_back({Index, Strings.Row(Index).Id, Marks.EarlierText(Index)});
  TellChangedRows(Rows);
  TellChangedRows(ReviewRows);
  if (TResult<> Appended = Journal.Append(Strings, Rows, Reviews); !Appended)
    Add(Errors, TSessionStep::WriteJournal, CurFile, Appended.Error());
  emit CountersChanged();
  emit HistoryChanged();
  if (!Reviews.empty())
    emit ReviewChanged();
  UpdateSaved();
}

void TTranslationSession::MarkChangedRows(TSessionErrors& Errors) {
  const std::vector<qsizetype> Unmarked = Marks.Rows();
  Marks.Clear();
  const TResult<TRecordedReview> Recorded =
      ChangedRecordedRows(Strings, ReferenceRecordPathOf(CurFile));
  if (!Recorded)
    Add(Errors, TSessionStep::ReadRecord, CurFile, Recorded.Error());
  else if (!Recorded->Reading.Exists)
    WriteRecord(Errors);
  else
    for (const TRowReview& Review : Recorded->Rows)
      Marks.Set(Review.Row, Review.Earlier);
  TellChangedRows(Unmarked);
  TellChangedRows(Marks.Rows());
  emit ReviewChanged();
}

void TTranslationSession::WriteRecord(TSessionErrors& Errors) {
  // Only the holder of the file's lock writes the program's own files of it.
  if (FileHold != TFileHold::Locked)
    return;
  if (TResult<> Written =
          WriteReferenceRecord(ReferenceRecordPathOf(CurFile), Marks.RecordOf(Strings));
      !Written)
    Add(Errors, TSessionStep::WriteRecord, CurFile, Written.Error());
}

bool TTranslationSession::ChangedOnDisk() const {
  return ChangedSince(Stamp, CurFile);
}

TTranslationSession::TSaveOutcome TTranslationSession::Save(const QString& Target,
                                                            const TWriteProgress& Progress) {
  TSaveOutcome Outcome;
  // The bytes go to the file a piece at a time, as they are written from the
  // table; the open file's stamp is taken of them on the way.
  TStampOfPieces Pieces;
  const TResult<> Written = WriteFileSafely(Target, [&](const TPieceSink& Put) {
    return WriteStringTable(
        Strings,
        [&](QByteArrayView Piece) {
          if (Target == CurFile)
            Pieces.Add(Piece);
          return Put(Piece);
        },
        Progress);
  });
  if (Target == CurFile) {
    // A save that failed only after its file took the old one's place leaves
    // these bytes on the disk too: the next save must not take them for
    // another program's.
    const TFileStamp Stamped = Pieces.Stamp();
    if (Written || FileStampOf(Target) == Stamped)
      Stamp = Stamped;
  }
  if (!Written) {
    Add(Outcome.Errors, TSessionStep::Save, Target, Written.Error());
    return Outcome;
  }
  Outcome.Saved = true;
  // A copy written elsewhere leaves the open file as it was.
  if (Target != CurFile)
    return Outcome;
  // A value read back from the file written is not always the row's text (a
  // text without its ";" takes the next line in): the file must be read.
  CurIdentity = TFileIdentity{};
  CurIdentity.Exists = true;
  CaptureSavedTexts();
  History.MarkSaved();
  UpdateSaved();
  WriteRecord(Outcome.Errors);
  RestartJournal(Outcome.Errors);
  return Outcome;
}

TSessionErrors TTranslationSession::Discard() {
  TSessionErrors Errors;
  std::vector<qsizetype> Restored;
  for (qsizetype Index = 0; Index < Strings.RowCount(); ++Index) {
    const TStringRow& Row = Strings.Row(Index);
    if (Row.Current == SavedText(Index))
      continue;
    Strings.RestoreRow(Index, SavedText(Index), StatusOf(Row.Default, SavedText(Index)));
    Restored.push_back(Index);
  }
  TellChangedRows(Restored);
  Strings.ClearUndo();
  History.Clear(true);
  // The marks go back to what the record keeps of the file as saved.
  MarkChangedRows(Errors);
  emit CountersChanged();
  emit HistoryChanged();
  UpdateSaved();
  RestartJournal(Errors);
  return Errors;
}

TSessionErrors TTranslationSession::Release() {
  TSessionErrors Errors;
  EndJournal(Errors);
  Lock.reset();
  SetHold(TFileHold::None);
  return Errors;
}

TSessionErrors TTranslationSession::Close() {
  TSessionErrors Errors = Release();
  Strings.Clear();
  Strings.ClearUndo();
  SavedTexts.clear();
  CurFile.clear();
  History.Clear(true);
  Marks.Clear();
  emit TableReset();
  emit ReviewChanged();
  emit CountersChanged();
  emit HistoryChanged();
  UpdateSaved();
  return Errors;
}

void TTranslationSession::CaptureSavedTexts() {
  SavedTexts.resize(size_t(Strings.RowCount()));
  for (qsizetype Index = 0; Index < Strings.RowCount(); ++Index)
    SavedTexts[size_t(Index)] = Strings.Row(Index).Current;
}

void TTranslationSession::UpdateSaved() {
  const bool Now = IsBlank(CurFile) || History.AtSaved();
  if (Now == Saved)
    return;
  Saved = Now;
  emit SavedChanged(Saved);
}
