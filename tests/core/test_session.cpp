// The translation session without a window: open, apply, undo, redo, save,
// close, the journal restored, a file held by another program, and every
// failure as an error value that names its file.

#include "core/journal.h"
#include "core/safesave.h"
#include "core/tableload.h"
#include "core/tablewriter.h"
#include "session/translationsession.h"
#include "support/CoreSupport.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

// A language folder with the editing fixtures, and a session on it.
class SessionTest : public ::testing::Test {
protected:
  void SetUp() override {
    DefFile = Folder.CopyFixture("editing.deflng", "Lingua.deflng");
    CurFile = Folder.CopyFixture("editing.paslng", "Italiano.paslng");
    Original = ReadBytes(CurFile);
  }
  TTranslationSession::TOpenOutcome Open(TTranslationSession& Target, bool Restore = false) {
    return Target.Open({CurFile,
                        DefFile,
                        std::nullopt,
                        [this, Restore](const QString&, const TJournalContent&) {
                          ++Questions;
                          return Restore;
                        },
                        {}});
  }
  // The rows a translator can edit.
  std::vector<qsizetype> EditableRows(const TStringTable& Table) const {
    std::vector<qsizetype> Rows;
    for (qsizetype Index = 0; Index < Table.RowCount(); ++Index)
      if (Table.IsEditable(Index))
        Rows.push_back(Index);
    return Rows;
  }

  TTempFolder Folder;
  QString DefFile;
  QString CurFile;
  QByteArray Original;
  int Questions = 0;
};

// One apply of a script, as the session and the replay both do it.
struct TApplyStep {
  int EditableRow; // among the rows that can be edited
  QString Text;
  bool Wrap;
};

// A script of steps; after each the table, its counters and the saved flag
// are those of a replay from scratch: the original files loaded into a table
// of their own, and the applies not undone made on it in their order. An
// apply of many rows (here one) is an apply without wrapping.
TEST_F(SessionTest, EveryStepLeavesWhatAReplayFromScratchGives) {
  enum class TKind { Apply, ApplyMany, Undo, Redo, Save };
  struct TStep {
    TKind Kind;
    TApplyStep Apply;
  };
  const std::vector<TStep> Script = {
      {TKind::Apply, {0, "Aprire", true}},
      {TKind::Apply, {1, "", true}}, // empties a translated row
      {TKind::Apply, {2, "Nove", false}},
      {TKind::Undo, {}},
      {TKind::Undo, {}},
      {TKind::Redo, {}},
      {TKind::Save, {}},
      {TKind::Undo, {}}, // back before the save: unsaved
      {TKind::Redo, {}}, // and forward to it: saved again
      {TKind::Undo, {}},
      {TKind::ApplyMany, {2, "Dieci", false}}, // drops the step undone and the save made there
      {TKind::Redo, {}},                       // nothing to redo
      {TKind::Apply, {3, "  \r\n ", true}},
      {TKind::Undo, {}},
      {TKind::Apply, {0, "Di nuovo", true}}, // drops the step undone
      {TKind::Redo, {}},                     // nothing to redo
      {TKind::Undo, {}},
      {TKind::Undo, {}},
      {TKind::Undo, {}},
      {TKind::Undo, {}}, // nothing left to undo
  };
  const QString OriginalDef = Folder.CopyFixture("editing.deflng", "orig/Lingua.deflng");
  const QString OriginalCur = Folder.CopyFixture("editing.paslng", "orig/Italiano.paslng");

  TTranslationSession Session;
  ASSERT_TRUE(Open(Session).Errors.empty());
  const std::vector<qsizetype> Editable = EditableRows(Session.Table());
  ASSERT_GE(Editable.size(), 4u);

  std::vector<TApplyStep> Done; // the applies in effect, then the ones undone
  size_t Position = 0;
  std::optional<size_t> SavedAt = 0;
  for (size_t Number = 0; Number < Script.size(); ++Number) {
    const TStep& Step = Script[Number];
    switch (Step.Kind) {
    case TKind::Apply:
    case TKind::ApplyMany:
      if (Step.Kind == TKind::Apply)
        EXPECT_TRUE(
            Session
                .Apply(Editable[size_t(Step.Apply.EditableRow)], Step.Apply.Text, Step.Apply.Wrap)
                .Errors.empty());
      else
        EXPECT_TRUE(Session.ApplyMany({{Editable[size_t(Step.Apply.EditableRow)], Step.Apply.Text}})
                        .empty());
      Done.resize(Position);
      if (SavedAt && *SavedAt > Position)
        SavedAt.reset();
      Done.push_back(Step.Apply);
      ++Position;
      break;
    case TKind::Undo:
      EXPECT_EQ(Session.CanUndo(), Position > 0);
      EXPECT_TRUE(Session.Undo().Errors.empty());
      Position -= Position > 0 ? 1 : 0;
      break;
    case TKind::Redo:
      EXPECT_EQ(Session.CanRedo(), Position < Done.size());
      EXPECT_TRUE(Session.Redo().Errors.empty());
      Position += Position < Done.size() ? 1 : 0;
      break;
    case TKind::Save:
      EXPECT_TRUE(Session.Save(CurFile).Saved);
      SavedAt = Position;
      break;
    }
    TStringTable Replay;
    ASSERT_TRUE(LoadStringTable(Replay, OriginalDef, OriginalCur));
    for (size_t Index = 0; Index < Position; ++Index) {
      const qsizetype Row = Editable[size_t(Done[Index].EditableRow)];
      Replay.Apply(Row, Done[Index].Text, QString(), Replay.Row(Row).Default, Done[Index].Wrap);
    }
    EXPECT_EQ(RowsOf(Session.Table()), RowsOf(Replay)) << "after step " << Number;
    EXPECT_EQ(Session.Table().Translated(), Replay.Translated()) << "after step " << Number;
    EXPECT_EQ(Session.Table().Total(), Replay.Total()) << "after step " << Number;
    EXPECT_EQ(Session.IsSaved(), SavedAt == Position) << "after step " << Number;
    if (Step.Kind == TKind::Save) {
      EXPECT_EQ(ReadBytes(CurFile), LanguageFileBytes(StringTableText(Replay)));
    }
  }
  EXPECT_NE(ReadBytes(CurFile), Original);
}

// Every change is announced once: the rows, the counters, the saved flag.
TEST_F(SessionTest, ChangesAreAnnouncedOnce) {
  TTranslationSession Session;
  std::vector<qsizetype> Rows;
  int Counters = 0;
  std::vector<bool> SavedStates;
  QObject::connect(&Session, &TTranslationSession::RowChanged,
                   [&](qsizetype Row) { Rows.push_back(Row); });
  QObject::connect(&Session, &TTranslationSession::CountersChanged, [&] { ++Counters; });
  QObject::connect(&Session, &TTranslationSession::SavedChanged,
                   [&](bool Saved) { SavedStates.push_back(Saved); });
  ASSERT_TRUE(Open(Session).Errors.empty());
  const qsizetype Row = EditableRows(Session.Table()).front();
  Rows.clear();
  Counters = 0;
  (void)Session.Apply(Row, "Uno", true);
  (void)Session.Apply(Row, "Due", true);
  (void)Session.Undo();
  (void)Session.Undo();
  EXPECT_EQ(Rows, std::vector<qsizetype>(4, Row));
  EXPECT_EQ(Counters, 4);
  EXPECT_EQ(SavedStates, (std::vector<bool>{false, true}));
}

// The saved text of a row is the file's until the next save, whatever is
// applied meanwhile; it becomes the undo record of Annulla.
TEST_F(SessionTest, TheSavedTextIsTheFilesUntilTheNextSave) {
  TTranslationSession Session;
  ASSERT_TRUE(Open(Session).Errors.empty());
  const qsizetype Row = EditableRows(Session.Table()).front();
  const QString Loaded = Session.Table().Row(Row).Current;
  (void)Session.Apply(Row, "Uno", true);
  (void)Session.Apply(Row, "Due", true);
  EXPECT_EQ(Session.SavedText(Row), Loaded);
  EXPECT_EQ(Session.Table().UndoText(), Loaded);
  ASSERT_TRUE(Session.Save(CurFile).Saved);
  EXPECT_EQ(Session.SavedText(Row), "'Due';");
  EXPECT_EQ(Session.ReferenceText(Row), Session.Table().Row(Row).Default);
}

// Applied edits go to the journal; a session that ends without saving leaves
// them there, and the next one restores them, unsaved and with nothing to undo.
TEST_F(SessionTest, AnInterruptedSessionIsRestoredFromItsJournal) {
  qsizetype Row = -1;
  std::vector<TRow> Edited;
  {
    TTranslationSession First;
    ASSERT_TRUE(Open(First).Errors.empty());
    Row = EditableRows(First.Table()).front();
    ASSERT_TRUE(First.Apply(Row, "Ripristinata", true).Errors.empty());
    Edited = RowsOf(First.Table());
  }
  EXPECT_EQ(ReadBytes(CurFile), Original);
  TTranslationSession Second;
  const TTranslationSession::TOpenOutcome Outcome = Open(Second, true);
  EXPECT_TRUE(Outcome.Errors.empty());
  EXPECT_EQ(Questions, 1);
  EXPECT_FALSE(Outcome.Shortfall.has_value());
  EXPECT_EQ(RowsOf(Second.Table()), Edited);
  EXPECT_FALSE(Second.IsSaved());
  EXPECT_FALSE(Second.CanUndo());
  // The restored edits go on in the journal: a save ends it.
  ASSERT_TRUE(Second.Save(CurFile).Saved);
  EXPECT_TRUE(Second.IsSaved());
  EXPECT_FALSE(QFile::exists(JournalPathOf(CurFile)) &&
               !ReadJournal(JournalPathOf(CurFile))->Records.empty());
}

// A journal whose restore is refused is kept aside, never lost, and the file
// opens as it is on disk.
TEST_F(SessionTest, ARefusedJournalIsKeptAside) {
  {
    TTranslationSession First;
    ASSERT_TRUE(Open(First).Errors.empty());
    (void)First.Apply(EditableRows(First.Table()).front(), "Scartata", true);
  }
  TTranslationSession Second;
  EXPECT_TRUE(Open(Second, false).Errors.empty());
  EXPECT_EQ(Questions, 1);
  EXPECT_TRUE(Second.IsSaved());
  const QStringList Kept =
      QDir(QFileInfo(JournalPathOf(CurFile)).path()).entryList({"*.journal"}, QDir::Files);
  EXPECT_EQ(Kept.size(), 1) << Kept.join(' ').toStdString();
}

// A file whose lock another program holds opens read-only: nothing applies,
// nothing is journaled, and the holder is named.
TEST_F(SessionTest, AFileLockedByAnotherProgramOpensReadOnly) {
  TFileLock Other(CurFile);
  ASSERT_EQ(Other.Acquire().Outcome, TLockResult::Acquired);
  TTranslationSession Session;
  const TTranslationSession::TOpenOutcome Outcome = Open(Session);
  EXPECT_TRUE(Outcome.Opened);
  EXPECT_TRUE(Outcome.Errors.empty());
  EXPECT_EQ(Session.Hold(), TFileHold::ReadOnly);
  EXPECT_TRUE(Session.ReadOnly());
  EXPECT_EQ(Outcome.Owner.Pid, qint64(getpid()));
  const qsizetype Row = EditableRows(Session.Table()).front();
  const QString Before = Session.Table().Row(Row).Current;
  (void)Session.Apply(Row, "Rifiutata", true);
  EXPECT_TRUE(Session.ApplyMany({{Row, "'Rifiutata';"}}).empty());
  EXPECT_EQ(Session.Table().Row(Row).Current, Before);
  EXPECT_FALSE(Session.CanUndo());
  EXPECT_TRUE(Session.IsSaved());
  EXPECT_FALSE(QFile::exists(JournalPathOf(CurFile)));
}

// The texts of a replace over several rows: one that changes a translation,
// one that translates a row, one that empties a row.
std::vector<TRowReplacement> ReplaceTexts(const std::vector<qsizetype>& Editable) {
  return {{Editable[0], "'Apri documento';"}, {Editable[1], "'Salvare';"}, {Editable[2], ""}};
}

// ApplyMany sets every row as Apply does, one after the other, and is one step
// of the history: one undo puts every row back, one redo sets them again; every
// row is announced, the counters once.
TEST_F(SessionTest, ApplyManyIsOneStepThatSetsRowsAsApplyDoes) {
  TTranslationSession ByApply;
  ASSERT_TRUE(Open(ByApply).Errors.empty());
  const std::vector<qsizetype> Editable = EditableRows(ByApply.Table());
  const std::vector<TRowReplacement> Texts = ReplaceTexts(Editable);
  for (const TRowReplacement& Text : Texts)
    (void)ByApply.Apply(Text.Row, Text.New, false);
  const std::vector<TRow> Applied = RowsOf(ByApply.Table());
  const int64_t Translated = ByApply.Table().Translated();
  (void)ByApply.Discard();
  ASSERT_TRUE(ByApply.Release().empty());

  TTranslationSession Session;
  ASSERT_TRUE(Open(Session).Errors.empty());
  const std::vector<TRow> Loaded = RowsOf(Session.Table());
  const int64_t LoadedTranslated = Session.Table().Translated();
  // A step before, on a row translated already, with its Annulla record.
  ASSERT_EQ(Session.Table().Row(Editable[3]).Status, StatusTranslated);
  (void)Session.Apply(Editable[3], "Prima", true);
  const std::vector<TRow> Before = RowsOf(Session.Table());
  std::vector<qsizetype> Announced;
  int Counters = 0;
  int Histories = 0;
  QObject::connect(&Session, &TTranslationSession::RowChanged,
                   [&](qsizetype Row) { Announced.push_back(Row); });
  QObject::connect(&Session, &TTranslationSession::CountersChanged, [&] { ++Counters; });
  QObject::connect(&Session, &TTranslationSession::HistoryChanged, [&] { ++Histories; });

  EXPECT_TRUE(Session.ApplyMany(Texts).empty());
  EXPECT_EQ(Announced, (std::vector<qsizetype>{Editable[0], Editable[1], Editable[2]}));
  EXPECT_EQ(Counters, 1);
  EXPECT_EQ(Histories, 1);
  EXPECT_EQ(Session.Table().UndoIndex(), -1);
  for (const qsizetype Row : {Editable[0], Editable[1], Editable[2]})
    EXPECT_EQ(RowsOf(Session.Table())[size_t(Row)], Applied[size_t(Row)]) << Row;
  EXPECT_EQ(Session.Table().Translated(), Translated);

  (void)Session.Undo();
  EXPECT_EQ(RowsOf(Session.Table()), Before);
  EXPECT_TRUE(Session.CanUndo());
  (void)Session.Redo();
  EXPECT_EQ(Session.Table().Row(Editable[1]).Current, "'Salvare';");
  (void)Session.Undo();
  (void)Session.Undo();
  EXPECT_EQ(RowsOf(Session.Table()), Loaded);
  EXPECT_EQ(Session.Table().Translated(), LoadedTranslated);
  EXPECT_TRUE(Session.IsSaved());
  EXPECT_FALSE(Session.CanUndo());
}

// Every row of an ApplyMany is in the journal when it returns: a process
// killed right after it leaves them all for the next session to restore.
TEST_F(SessionTest, AKillAfterApplyManyLosesNoRow) {
  std::vector<TRowReplacement> Texts;
  {
    TTranslationSession Look;
    ASSERT_TRUE(Open(Look).Errors.empty());
    Texts = ReplaceTexts(EditableRows(Look.Table()));
  }
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    TTranslationSession Killed;
    const bool Done = Open(Killed).Errors.empty() && Killed.ApplyMany(Texts).empty();
    if (Done)
      ::kill(::getpid(), SIGKILL);
    ::_exit(1);
  }
  int Status = 0;
  ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
  ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL) << "the child failed";

  EXPECT_EQ(ReadJournal(JournalPathOf(CurFile))->Records.size(), Texts.size());
  TTranslationSession Restored;
  ASSERT_TRUE(Open(Restored, true).Errors.empty());
  for (const TRowReplacement& Text : Texts)
    EXPECT_EQ(Restored.Table().Row(Text.Row).Current, Text.New) << Text.Row;
  EXPECT_FALSE(Restored.IsSaved());
}

TEST_F(SessionTest, CloseLeavesNoFileOpenAndGivesTheLockUp) {
  TTranslationSession Session;
  ASSERT_TRUE(Open(Session).Errors.empty());
  EXPECT_TRUE(Session.HoldsLockOf(CurFile));
  (void)Session.Apply(EditableRows(Session.Table()).front(), "Uno", true);
  EXPECT_TRUE(Session.Close().empty());
  EXPECT_EQ(Session.Table().RowCount(), 0);
  EXPECT_EQ(Session.Table().Translated(), 0);
  EXPECT_TRUE(Session.FileName().isEmpty());
  EXPECT_TRUE(Session.IsSaved());
  EXPECT_FALSE(Session.CanUndo());
  TFileLock Other(CurFile);
  EXPECT_EQ(Other.Acquire().Outcome, TLockResult::Acquired);
  // The edits were discarded: no journal offers them again.
  EXPECT_FALSE(QFile::exists(JournalPathOf(CurFile)));
}

TEST_F(SessionTest, DiscardPutsTheSavedTextsBack) {
  TTranslationSession Session;
  ASSERT_TRUE(Open(Session).Errors.empty());
  const std::vector<TRow> Loaded = RowsOf(Session.Table());
  const int64_t Translated = Session.Table().Translated();
  for (const qsizetype Row : EditableRows(Session.Table()))
    (void)Session.Apply(Row, "", true);
  EXPECT_TRUE(Session.Discard().empty());
  EXPECT_EQ(RowsOf(Session.Table()), Loaded);
  EXPECT_EQ(Session.Table().Translated(), Translated);
  EXPECT_TRUE(Session.IsSaved());
  EXPECT_FALSE(Session.CanUndo());
}

// Every failure comes back as a value, in its step, naming its file.
TEST_F(SessionTest, FailuresAreErrorValuesThatNameTheirFile) {
  {
    TTranslationSession Session;
    const QString Missing = Folder.FilePath("Nessuno.deflng");
    const TTranslationSession::TOpenOutcome Outcome =
        Session.Open({CurFile, Missing, std::nullopt, {}, {}});
    EXPECT_FALSE(Outcome.Opened);
    ASSERT_EQ(Outcome.Errors.size(), 1u);
    EXPECT_EQ(Outcome.Errors[0].Step, TSessionStep::Load);
    EXPECT_EQ(Outcome.Errors[0].Error.File, Missing);
    EXPECT_TRUE(Session.FileName().isEmpty());
    EXPECT_FALSE(Session.HoldsLockOf(CurFile));
  }
  {
    // A folder in the translation file's place cannot be read.
    const QString Folderish = Folder.FilePath("Cartella.paslng");
    ASSERT_TRUE(QDir().mkpath(Folderish));
    TTranslationSession Session;
    const TTranslationSession::TOpenOutcome Outcome =
        Session.Open({Folderish, DefFile, std::nullopt, {}, {}});
    EXPECT_FALSE(Outcome.Opened);
    ASSERT_FALSE(Outcome.Errors.empty());
    EXPECT_EQ(Outcome.Errors.back().Step, TSessionStep::Load);
    EXPECT_EQ(Outcome.Errors.back().Error.File, Folderish);
  }
  {
    TTranslationSession Session;
    ASSERT_TRUE(Open(Session).Errors.empty());
    (void)Session.Apply(EditableRows(Session.Table()).front(), "Uno", true);
    const QString Unwritable = Folder.FilePath("manca/Italiano.paslng");
    const TTranslationSession::TSaveOutcome Saved = Session.Save(Unwritable);
    EXPECT_FALSE(Saved.Saved);
    ASSERT_EQ(Saved.Errors.size(), 1u);
    EXPECT_EQ(Saved.Errors[0].Step, TSessionStep::Save);
    EXPECT_EQ(Saved.Errors[0].File, Unwritable);
    EXPECT_NE(Saved.Errors[0].Error.SystemError, 0);
    EXPECT_FALSE(Session.IsSaved());
  }
  {
    // Something that is not a journal in the journal's place: it cannot be
    // read, it is kept aside, and the file opens.
    CurFile = Folder.CopyFixture("editing.paslng", "Altro.paslng");
    ASSERT_TRUE(QDir().mkpath(JournalPathOf(CurFile)));
    TTranslationSession Session;
    const TTranslationSession::TOpenOutcome Outcome = Open(Session, true);
    EXPECT_TRUE(Outcome.Opened);
    ASSERT_EQ(Outcome.Errors.size(), 1u);
    EXPECT_EQ(Outcome.Errors[0].Step, TSessionStep::ReadJournal);
    EXPECT_EQ(Outcome.Errors[0].File, CurFile);
    EXPECT_EQ(Questions, 0);
    EXPECT_FALSE(QFileInfo(JournalPathOf(CurFile)).isDir());
  }
}

} // namespace

namespace {

// Dates the last change of a file an hour back, as that of a file that has lain
// on the disk a while.
void AgeFile(const QString& Path) {
  struct timespec Times[2] = {};
  ::clock_gettime(CLOCK_REALTIME, &Times[0]);
  Times[0].tv_sec -= 3600;
  Times[1] = Times[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(Path).constData(), Times, 0), 0);
}

qsizetype FirstTranslatedRow(const TStringTable& Table) {
  for (qsizetype Index = 0; Index < Table.RowCount(); ++Index)
    if (Table.Row(Index).Status == StatusTranslated)
      return Index;
  return -1;
}

} // namespace

// The texts of the files on disk come from the table while the files are as
// the session read them, without reading them again; another program's change
// of a file makes it the file's again.
TEST_F(SessionTest, TheTextsOfFilesUnchangedOnDiskComeFromTheTable) {
  AgeFile(DefFile);
  AgeFile(CurFile);
  TTranslationSession Session;
  ASSERT_TRUE(Open(Session).Opened);
  const TStringTable& Table = Session.Table();
  const qsizetype Index = FirstTranslatedRow(Table);
  ASSERT_GE(Index, 0);
  const QString Saved = Table.Row(Index).Current;
  EXPECT_EQ(Session.ReferenceTextOnDisk(DefFile, Index), Table.Row(Index).Default);
  EXPECT_EQ(Session.SavedTextOnDisk(CurFile, Index), Saved);
  // Only the files the session read are known.
  EXPECT_EQ(Session.ReferenceTextOnDisk(CurFile, Index), std::nullopt);
  EXPECT_EQ(Session.SavedTextOnDisk(DefFile, Index), std::nullopt);
  EXPECT_EQ(Session.SavedTextOnDisk(CurFile, Table.RowCount()), std::nullopt);
  // An apply changes the row, not the file.
  EXPECT_TRUE(Session.Apply(Index, "'Nuovo';", false).Errors.empty());
  EXPECT_EQ(Session.SavedTextOnDisk(CurFile, Index), Saved);
  Folder.Write("Italiano.paslng", Original + "\r\n");
  EXPECT_EQ(Session.SavedTextOnDisk(CurFile, Index), std::nullopt);
  EXPECT_EQ(Session.ReferenceTextOnDisk(DefFile, Index), Table.Row(Index).Default);
}

// A file changed a moment before it was read could change again unseen, and
// the file a save wrote is read as any other: their texts are read from disk.
TEST_F(SessionTest, AFileChangedJustBeforeItWasReadOrSavedIsReadAgain) {
  TTranslationSession Session;
  ASSERT_TRUE(Open(Session).Opened);
  const qsizetype Index = FirstTranslatedRow(Session.Table());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(Session.ReferenceTextOnDisk(DefFile, Index), std::nullopt);
  EXPECT_EQ(Session.SavedTextOnDisk(CurFile, Index), std::nullopt);
  AgeFile(DefFile);
  AgeFile(CurFile);
  ASSERT_TRUE(Open(Session).Opened);
  ASSERT_TRUE(Session.SavedTextOnDisk(CurFile, Index).has_value());
  std::vector<std::pair<qsizetype, qsizetype>> Progress;
  EXPECT_TRUE(
      Session
          .Save(CurFile, [&Progress](qsizetype Rows,
                                     qsizetype RowCount) { Progress.emplace_back(Rows, RowCount); })
          .Saved);
  EXPECT_EQ(Session.SavedTextOnDisk(CurFile, Index), std::nullopt);
  EXPECT_TRUE(Session.ReferenceTextOnDisk(DefFile, Index).has_value());
  // The progress of the save follows every row to the last.
  const qsizetype Rows = Session.Table().RowCount();
  ASSERT_EQ(Progress.size(), size_t(Rows));
  for (qsizetype Row = 0; Row < Rows; ++Row)
    EXPECT_EQ(Progress[size_t(Row)], std::make_pair(Row + 1, Rows));
}
