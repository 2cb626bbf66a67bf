#include "session/translationsession.h"

#include "core/posixfile.h"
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

QString TTranslationSession::SavedText(qsizetype Index) const {
  return size_t(Index) < SavedTexts.size() ? SavedTexts[size_t(Index)] : QString();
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
         Known.SameAs(FileIdentityOf(FileName));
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
  emit TableReset();
  // Taken before the files are read: a change made by another program while
  // they are read is then seen.
  DefIdentity = FileIdentityOf(DefFile);
  CurIdentity = FileIdentityOf(CurFile);
  const TResult<std::optional<QByteArray>> Loaded =
      LoadStringTableReading(Strings, RowFile, DefFile, CurFile, Progress);
  if (Loaded)
    Stamp = *Loaded ? StampOfBytes(**Loaded) : TFileStamp{};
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
  else if (!Content->Records.empty() && Ask && Ask(FileName, *Content))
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
  // The edits restored are unsaved, and no step of the history takes them back.
  Strings.ClearUndo();
  History.Clear(Replayed.Applied.empty());
  for (const TJournalRecord& Record : Replayed.Applied)
    emit RowChanged(Record.Index);
  emit CountersChanged();
  emit HistoryChanged();
  UpdateSaved();
  // The journal goes on with the edits restored; one with edits that were not
  // is kept aside first, so that they can still be read.
  const bool Whole = Content->Skipped == 0 && Replayed.Skipped == 0;
  const QString KeptCopy = Whole ? QString() : KeepJournalAside(CurFile, Errors);
  if (Replayed.Applied.empty())
    BeginJournal(Errors);
  else if (TResult<> Resumed = Journal.Resume(CurFile, Replayed.Applied); !Resumed)
    Add(Errors, TSessionStep::ResumeJournal, CurFile, Resumed.Error());
  if (Whole)
    return std::nullopt;
  return TRestoreShortfall{Content->Skipped, Replayed.Skipped, KeptCopy};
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
  const TStringTable::TApplied Applied = ApplyToRow(Index, Edited, Wrap, Step);
  History.Push(std::move(Step));
  TApplyOutcome Outcome{Applied.Stored, Applied.NextRow, {}};
  RowsChanged({Index}, Outcome.Errors);
  return Outcome;
}

TSessionErrors TTranslationSession::ApplyMany(const std::vector<TRowText>& Rows) {
  TSessionErrors Errors;
  if (HeldReadOnly || Rows.empty())
    return Errors;
  TEditStep Step;
  Step.reserve(Rows.size());
  std::vector<qsizetype> Changed;
  Changed.reserve(Rows.size());
  for (const TRowText& Row : Rows) {
    ApplyToRow(Row.Index, Row.Text, false, Step);
    Changed.push_back(Row.Index);
  }
  Strings.ClearUndo();
  History.Push(std::move(Step));
  RowsChanged(Changed, Errors);
  return Errors;
}

TStringTable::TApplied TTranslationSession::ApplyToRow(qsizetype Index, const QString& Edited,
                                                       bool Wrap, TEditStep& Step) {
  const TStringRow& Row = Strings.Row(Index);
  TRowEdit Edit{Index, Row.Current, Row.Status, {}, 0};
  const TStringTable::TApplied Applied =
      Strings.Apply(Index, Edited, SavedText(Index), ReferenceText(Index), Wrap);
  Edit.After = Row.Current;
  Edit.StatusAfter = Row.Status;
  Step.push_back(std::move(Edit));
  return Applied;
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

qsizetype TTranslationSession::PutStep(const TEditStep& Step, bool Undoing,
                                       TSessionErrors& Errors) {
  std::vector<qsizetype> Rows;
  const auto Put = [&](const TRowEdit& Edit) {
    Strings.RestoreRow(Edit.Index, Undoing ? Edit.Before : Edit.After,
                       Undoing ? Edit.StatusBefore : Edit.StatusAfter);
    Rows.push_back(Edit.Index);
  };
  if (Undoing)
    std::for_each(Step.rbegin(), Step.rend(), Put);
  else
    std::for_each(Step.begin(), Step.end(), Put);
  // Annulla takes back the last apply: after a walk through the history there
  // is none it could take back as the user sees it.
  Strings.ClearUndo();
  RowsChanged(Rows, Errors);
  return Step.empty() ? -1 : Step.front().Index;
}

void TTranslationSession::RowsChanged(const std::vector<qsizetype>& Rows, TSessionErrors& Errors) {
  std::vector<TJournalRecord> Records;
  Records.reserve(Rows.size());
  for (const qsizetype Index : Rows) {
    emit RowChanged(Index);
    Records.push_back(JournalRecordOf(Strings, Index));
  }
  if (TResult<> Appended = Journal.Append(Records); !Appended)
    Add(Errors, TSessionStep::WriteJournal, CurFile, Appended.Error());
  emit CountersChanged();
  emit HistoryChanged();
  UpdateSaved();
}

bool TTranslationSession::ChangedOnDisk() const {
  return ChangedSince(Stamp, CurFile);
}

TTranslationSession::TSaveOutcome TTranslationSession::Save(const QString& Target,
                                                            const TWriteProgress& Progress) {
  TSaveOutcome Outcome;
  const QByteArray Bytes = StringTableBytes(Strings, Progress);
  const TResult<> Written = WriteFileSafely(Target, Bytes);
  if (Target == CurFile) {
    // A save that failed only after its file took the old one's place leaves
    // these bytes on the disk too: the next save must not take them for
    // another program's.
    const TFileStamp Stamped = StampOfBytes(Bytes);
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
  RestartJournal(Outcome.Errors);
  return Outcome;
}

TSessionErrors TTranslationSession::Discard() {
  TSessionErrors Errors;
  for (qsizetype Index = 0; Index < Strings.RowCount(); ++Index) {
    const TStringRow& Row = Strings.Row(Index);
    if (Row.Current == SavedText(Index))
      continue;
    Strings.RestoreRow(Index, SavedText(Index), StatusOf(Row.Default, SavedText(Index)));
    emit RowChanged(Index);
  }
  Strings.ClearUndo();
  History.Clear(true);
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
  emit TableReset();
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
