// The rows to review after the reference file changed: the word diff of two
// reference texts, the record of the reference texts beside the journal, the
// marks it gives on opening, confirmation and apply, the comparison with an
// earlier reference file, and the journal that brings a confirmation back
// after a crash.

#include "core/framedlines.h"
#include "core/journal.h"
#include "core/referencerecord.h"
#include "core/reviewmarks.h"
#include "core/worddiff.h"
#include "session/translationsession.h"
#include "support/CoreSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The texts a diff gives back for one side: the whole text, and the changed
// words alone, each run in brackets.
struct TSide {
  QString Whole;
  QString Marked;
};

TSide SideOf(const std::vector<TDiffPart>& Parts) {
  TSide Side;
  for (const TDiffPart& Part : Parts) {
    Side.Whole += Part.Text;
    Side.Marked += Part.Changed ? QLatin1Char('[') + Part.Text + QLatin1Char(']') : Part.Text;
  }
  return Side;
}

TEST(WordDiff, MarksTheWordsRemovedFromTheOldTextAndAddedToTheNew) {
  struct TCase {
    const char* Old;
    const char* New;
    const char* OldMarked;
    const char* NewMarked;
  } Cases[] = {
      {"Premere Avanti", "Premere Avanti per continuare", "Premere Avanti",
       "Premere Avanti[ per continuare]"},
      {"Salva il file", "Salva il file", "Salva il file", "Salva il file"},
      {"Apri il file", "Chiudi il file", "[Apri] il file", "[Chiudi] il file"},
      {"Copiati %d file", "Copiati %d file su %d", "Copiati %d file", "Copiati %d file[ su %d]"},
      {"Fatto.", "Fatto!", "Fatto[.]", "Fatto[!]"},
      {"", "Nuovo testo", "", "[Nuovo testo]"},
      {"Vecchio testo", "", "[Vecchio testo]", ""},
      // A word is compared whole: a changed letter changes the word.
      {"Installazione completata", "Installazione completa", "Installazione [completata]",
       "Installazione [completa]"},
      // Words moved: the longest common sequence keeps one of them.
      {"uno due tre", "tre uno due", "uno due[ tre]", "[tre ]uno due"},
      // Blanks are words of their own.
      {"a  b", "a b", "a[  ]b", "a[ ]b"},
      {"Perché è così", "Perché non è così", "Perché è così", "Perché [non ]è così"},
  };
  for (const TCase& Case : Cases) {
    const QString Old = QString::fromUtf8(Case.Old);
    const QString New = QString::fromUtf8(Case.New);
    const TWordDiff Diff = WordDiff(Old, New);
    const TSide OldSide = SideOf(Diff.Old);
    const TSide NewSide = SideOf(Diff.New);
    EXPECT_EQ(OldSide.Whole, Old) << Case.Old;
    EXPECT_EQ(NewSide.Whole, New) << Case.New;
    EXPECT_EQ(OldSide.Marked, QString::fromUtf8(Case.OldMarked)) << Case.Old;
    EXPECT_EQ(NewSide.Marked, QString::fromUtf8(Case.NewMarked)) << Case.New;
    // The parts alternate: two neighbours are never of one kind.
    for (const std::vector<TDiffPart>* Parts : {&Diff.Old, &Diff.New})
      for (size_t Index = 1; Index < Parts->size(); ++Index)
        EXPECT_NE((*Parts)[Index - 1].Changed, (*Parts)[Index].Changed) << Case.Old;
  }
}

TEST(WordDiff, TextsTooLongToCompareWordByWordKeepTheirCommonStartAndEnd) {
  QString Old = QStringLiteral("Inizio ");
  QString New = QStringLiteral("Inizio ");
  for (int Word = 0; Word < 3000; ++Word) {
    Old += QStringLiteral("a%1 ").arg(Word);
    New += QStringLiteral("b%1 ").arg(Word);
  }
  Old += QStringLiteral("fine");
  New += QStringLiteral("fine");
  const TWordDiff Diff = WordDiff(Old, New);
  EXPECT_EQ(SideOf(Diff.Old).Whole, Old);
  EXPECT_EQ(SideOf(Diff.New).Whole, New);
  ASSERT_EQ(Diff.Old.size(), 3u);
  EXPECT_EQ(Diff.Old.front(), (TDiffPart{QStringLiteral("Inizio "), false}));
  EXPECT_EQ(Diff.Old.back(), (TDiffPart{QStringLiteral(" fine"), false}));
}

TEST(ReferenceRecord, ReadsBackEveryIdentifierAndTextAsWritten) {
  TTempFolder Folder;
  const QString Path =
      Folder.FilePath(QStringLiteral("Backup/references/Italiano.paslng.references"));
  const TReferenceTexts Texts = {
      {QStringLiteral("SMsgOpen"), QStringLiteral("'Apri file';")},
      {QStringLiteral("SBlanks"), QStringLiteral("'  due  spazi\t';")},
      {QStringLiteral("SMulti"), QStringLiteral("'Uno ' +\r\n    'due';")},
      {QStringLiteral("SSigns"), QStringLiteral("'%d%% + - = _ ~ \"\\';")},
      {QStringLiteral("SAccents"), QStringLiteral("'È già così €';")},
  };
  ASSERT_TRUE(Succeeds(WriteReferenceRecord(Path, Texts)));
  const TReferenceRecord Record = VALUE_OF(ReadReferenceRecord(Path));
  EXPECT_TRUE(Record.Exists);
  EXPECT_EQ(Record.Skipped, 0);
  EXPECT_EQ(Record.Texts, Texts);
  // Written again in place of the first, with nothing left beside it.
  ASSERT_TRUE(
      Succeeds(WriteReferenceRecord(Path, {{QStringLiteral("SOne"), QStringLiteral("x")}})));
  EXPECT_EQ(VALUE_OF(ReadReferenceRecord(Path)).Texts.size(), 1);
  EXPECT_EQ(QDir(Folder.FilePath(QStringLiteral("Backup/references"))).entryList(QDir::Files),
            QStringList{QStringLiteral("Italiano.paslng.references")});
}

TEST(ReferenceRecord, ALaterLineDecidesAndEveryTranslatedRowOfAnIdentifierIsCompared) {
  TTempFolder Folder;
  const QString Path =
      Folder.FilePath(QStringLiteral("Backup/references/Italiano.paslng.references"));
  TStringTable Table;
  Table.AppendRow({"SA", "'Nuovo';", "'New';", StatusTranslated});
  Table.AppendRow({"SB", "'Uguale';", "'Same';", StatusTranslated});
  Table.AppendRow({"SA", "'Nuovo';", "'New';", StatusTranslated});
  Table.AppendRow({"SC", "'Altro';", "", StatusUntranslated});
  Table.AppendRow({"SD", "'Vuoto';", "'Empty';", StatusTranslated});
  ASSERT_TRUE(Succeeds(WriteReferenceRecord(Path, [](const TTakeRecorded& Take) {
    Take("SA", "'Vecchio';");
    Take("SB", "'Prima';");
    Take("SB", "'Uguale';");  // the later line: the text is the same again
    Take("SC", "'Diverso';"); // an untranslated row is never to review
    Take("SD", "");           // no text recorded
    Take("SX", "'Altrove';"); // an identifier the table does not have
  })));
  const TRecordedReview Review = VALUE_OF(ChangedRecordedRows(Table, Path));
  EXPECT_TRUE(Review.Reading.Exists);
  EXPECT_EQ(Review.Reading.Skipped, 0);
  EXPECT_EQ(Review.Rows, (std::vector<TRowReview>{{0, "'Vecchio';"}, {2, "'Vecchio';"}}));

  // Written back: each identifier once, in the order of the table, a row to
  // review with the text it was translated against.
  TReviewMarks Marks;
  Marks.Set(0, QStringLiteral("'Vecchio';"));
  QStringList Written;
  Marks.RecordOf(Table)(
      [&Written](const QString& Id, const QString& Text) { Written << Id + '=' + Text; });
  EXPECT_EQ(Written, (QStringList{"SA='Vecchio';", "SB='Uguale';", "SC='Altro';", "SD='Vuoto';"}));
  EXPECT_FALSE(VALUE_OF(ChangedRecordedRows(Table, Path + QStringLiteral(".none"))).Reading.Exists);
}

TEST(ReferenceRecord, ADamagedRecordGivesItsWholeLinesAndCountsTheOthers) {
  TTempFolder Folder;
  const QString Path =
      Folder.FilePath(QStringLiteral("Backup/references/Italiano.paslng.references"));
  ASSERT_TRUE(
      Succeeds(WriteReferenceRecord(Path, {{QStringLiteral("SA"), QStringLiteral("'A';")},
                                           {QStringLiteral("SB"), QStringLiteral("'B';")},
                                           {QStringLiteral("SC"), QStringLiteral("'C';")}})));
  const QByteArray Whole = ReadBytes(Path);
  const QList<QByteArray> Lines = Whole.split('\n'); // header, SA, SB, SC, ""
  const auto Join = [](QList<QByteArray> Parts) { return Parts.join('\n'); };
  QByteArray Flipped = Lines[2];
  Flipped[Flipped.size() - 3] = 'X';
  struct TCase {
    const char* Name;
    QByteArray Bytes;
    QStringList Ids;
    qsizetype Skipped;
  } Cases[] = {
      {"last line cut", Whole.left(Whole.size() - 4), {"SA", "SB"}, 1},
      {"last LF missing", Whole.chopped(1), {"SA", "SB"}, 1},
      {"a byte changed", Join({Lines[0], Lines[1], Flipped, Lines[3], ""}), {"SA", "SC"}, 1},
      {"a line of noise",
       Join({Lines[0], Lines[1], "t 4 abcd x y", Lines[2], Lines[3], ""}),
       {"SA", "SB", "SC"},
       1},
      {"header missing", Join({Lines[1], Lines[2], Lines[3], ""}), {}, 3},
      {"unknown version", FramedLine("orvane-references", "9") + Lines[1] + '\n', {}, 2},
      {"empty", QByteArray(), {}, 0},
      {"binary noise", QByteArray("\x01\x02\xff\n\x00\x00", 6), {}, 2},
  };
  for (const TCase& Case : Cases) {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    File.write(Case.Bytes);
    File.close();
    const TResult<TReferenceRecord> Record = ReadReferenceRecord(Path);
    ASSERT_TRUE(Succeeds(Record)) << Case.Name;
    EXPECT_TRUE(Record->Exists) << Case.Name;
    QStringList Ids = Record->Texts.keys();
    Ids.sort();
    EXPECT_EQ(Ids, Case.Ids) << Case.Name;
    EXPECT_EQ(Record->Skipped, Case.Skipped) << Case.Name;
  }
}

TEST(ReferenceRecord, MissingIsNoRecordAndOnlyWhatCannotBeReadIsAnError) {
  TTempFolder Folder;
  const QString Path =
      Folder.FilePath(QStringLiteral("Backup/references/Italiano.paslng.references"));
  const TReferenceRecord Missing = VALUE_OF(ReadReferenceRecord(Path));
  EXPECT_FALSE(Missing.Exists);
  EXPECT_TRUE(Missing.Texts.isEmpty());
  // A folder, or a link, in the record's place is never read through.
  ASSERT_TRUE(QDir().mkpath(Path));
  const TResult<TReferenceRecord> Folder1 = ReadReferenceRecord(Path);
  ASSERT_FALSE(Folder1);
  EXPECT_EQ(Folder1.Error().File, Path);
  EXPECT_TRUE(Folder1.Error().Text.contains(Path)) << Folder1.Error().Text.toStdString();
  // ... and a write cannot put a record there.
  EXPECT_FALSE(WriteReferenceRecord(Path, {{QStringLiteral("SA"), QStringLiteral("'A';")}}));
  ASSERT_TRUE(QDir(Path).removeRecursively());
  const QString Target = Folder.Write(QStringLiteral("elsewhere"), "t 1 2 3\n");
  ASSERT_TRUE(QFile::link(Target, Path));
  EXPECT_FALSE(ReadReferenceRecord(Path));
}

// A language folder with a reference file and a translation of it, opened by
// sessions as the window opens them; the reference file can be replaced
// between two openings.
class ReviewTest : public ::testing::Test {
protected:
  void SetUp() override {
    WriteReference({"  SOpen = 'Apri file';", "  SSave = 'Salva';", "  SNext = 'Premere Avanti';",
                    "  SLeft = 'Da tradurre';", "  SGone = 'Rimosso';",
                    "  SLast = 'Ultima riga';"});
    CurFile = Folder.Write(
        QStringLiteral("Italiano.paslng"),
        AnsiLines({"unit Lingua;", "", "const", "  SOpen = 'Open file';", "  SSave = 'Save';",
                   "  SNext = 'Press Next';", "  SGone = 'Removed';", "  SLast = 'Last line';"}));
    // In the layout a save gives it, so that a save of the same table keeps its bytes.
    TTranslationSession Plain;
    EXPECT_TRUE(Plain.Load(DefFile, DefFile, CurFile).empty());
    EXPECT_TRUE(Plain.Save(CurFile).Saved);
    Original = ReadBytes(CurFile);
  }
  void WriteReference(const std::vector<QString>& Definitions) {
    std::vector<QString> Lines = {"unit Lingua;", "", "const"};
    Lines.insert(Lines.end(), Definitions.begin(), Definitions.end());
    DefFile = Folder.Write(QStringLiteral("Lingua.deflng"), AnsiLines(Lines));
  }
  // The reference texts of SOpen, SSave and SNext change; SLeft, SGone and
  // SLast keep theirs.
  void ChangeThreeReferences() {
    WriteReference({"  SOpen = 'Apri il file';", "  SSave = 'Salva tutto';",
                    "  SNext = 'Premere Avanti per continuare';", "  SLeft = 'Da tradurre';",
                    "  SGone = 'Rimosso';", "  SLast = 'Ultima riga';"});
  }
  TTranslationSession::TOpenOutcome Open(TTranslationSession& Session, bool Restore = false) {
    return Session.Open({CurFile,
                         DefFile,
                         std::nullopt,
                         [Restore](const QString&, const TJournalContent&) { return Restore; },
                         {}});
  }
  static qsizetype RowOf(const TTranslationSession& Session, const QString& Id) {
    for (qsizetype Row = 0; Row < Session.Table().RowCount(); ++Row)
      if (Session.Table().Row(Row).Id == Id)
        return Row;
    return -1;
  }
  // The identifiers of the rows to review, in the order of the table.
  static QStringList MarkedIds(const TTranslationSession& Session) {
    QStringList Ids;
    for (qsizetype Row = 0; Row < Session.Table().RowCount(); ++Row)
      if (Session.Review().IsMarked(Row))
        Ids << Session.Table().Row(Row).Id;
    return Ids;
  }
  QStringList MarkedAfterReopening() {
    TTranslationSession Session;
    EXPECT_TRUE(Open(Session).Opened);
    return MarkedIds(Session);
  }

  TTempFolder Folder;
  QString DefFile;
  QString CurFile;
  QByteArray Original;
};

TEST_F(ReviewTest, TheFirstOpeningRecordsTheReferenceAndLeavesTheFileAsItWas) {
  {
    TTranslationSession Session;
    ASSERT_TRUE(Open(Session).Opened);
    EXPECT_EQ(Session.Review().Count(), 0);
  }
  const TReferenceRecord Record = VALUE_OF(ReadReferenceRecord(ReferenceRecordPathOf(CurFile)));
  ASSERT_TRUE(Record.Exists);
  EXPECT_EQ(Record.Texts.value(QStringLiteral("SNext")), QStringLiteral("'Premere Avanti';"));
  EXPECT_EQ(Record.Texts.value(QStringLiteral("SLeft")), QStringLiteral("'Da tradurre';"));
  EXPECT_EQ(Record.Texts.size(), 6);
  EXPECT_EQ(ReadBytes(CurFile), Original);
}

TEST_F(ReviewTest, RowsWhoseReferenceChangedAreToReviewWhateverElseChanged) {
  MarkedAfterReopening();
  // Text changed (SNext, SSave), identifier added (SNew), removed (SGone),
  // moved (SLast), and an untranslated row changed (SLeft).
  WriteReference({"  SLast = 'Ultima riga';", "  SOpen = 'Apri file';", "  SSave = 'Salva tutto';",
                  "  SNext = 'Premere Avanti per continuare';", "  SNew = 'Nuova';",
                  "  SLeft = 'Ancora da tradurre';"});
  TTranslationSession Session;
  ASSERT_TRUE(Open(Session).Opened);
  EXPECT_EQ(MarkedIds(Session), (QStringList{"SSave", "SNext"}));
  EXPECT_EQ(Session.Review().Count(), 2);
  EXPECT_EQ(Session.Review().EarlierText(RowOf(Session, "SNext")),
            QStringLiteral("'Premere Avanti';"));
  EXPECT_FALSE(Session.Review().EarlierText(RowOf(Session, "SOpen")));
  // Opening marks rows but changes nothing to save.
  EXPECT_TRUE(Session.IsSaved());
  EXPECT_EQ(ReadBytes(CurFile), Original);
}

TEST_F(ReviewTest, ConfirmAndApplyClearTheMarkAsStepsOfTheHistoryUntilTheNextSave) {
  MarkedAfterReopening();
  ChangeThreeReferences();
  {
    TTranslationSession Session;
    ASSERT_TRUE(Open(Session).Opened);
    ASSERT_EQ(MarkedIds(Session), (QStringList{"SOpen", "SSave", "SNext"}));
    int ReviewSignals = 0;
    QObject::connect(&Session, &TTranslationSession::ReviewChanged, [&] { ++ReviewSignals; });

    const qsizetype Open1 = RowOf(Session, "SOpen");
    EXPECT_TRUE(Session.Confirm(Open1).empty());
    EXPECT_FALSE(Session.Review().IsMarked(Open1));
    EXPECT_EQ(Session.Table().Row(Open1).Current, QStringLiteral("'Open file';"));
    EXPECT_FALSE(Session.IsSaved());
    EXPECT_EQ(ReviewSignals, 1);
    // Confirming a row not to review is nothing.
    EXPECT_TRUE(Session.Confirm(Open1).empty());
    EXPECT_EQ(ReviewSignals, 1);

    const qsizetype Next = RowOf(Session, "SNext");
    Session.Apply(Next, QStringLiteral("Press Next to go on"), true);
    EXPECT_FALSE(Session.Review().IsMarked(Next));
    EXPECT_EQ(MarkedIds(Session), (QStringList{"SSave"}));

    // Undo brings the marks back, redo takes them away again.
    Session.Undo();
    EXPECT_EQ(MarkedIds(Session), (QStringList{"SSave", "SNext"}));
    EXPECT_EQ(Session.Table().Row(Next).Current, QStringLiteral("'Press Next';"));
    Session.Undo();
    EXPECT_EQ(MarkedIds(Session), (QStringList{"SOpen", "SSave", "SNext"}));
    EXPECT_TRUE(Session.IsSaved());
    Session.Redo();
    Session.Redo();
    EXPECT_EQ(MarkedIds(Session), (QStringList{"SSave"}));

    ASSERT_TRUE(Session.Save(CurFile).Saved);
  }
  // The record keeps the row not reviewed marked; the others are done.
  EXPECT_EQ(MarkedAfterReopening(), (QStringList{"SSave"}));
}

// A replace keeps a row to review while it stays translated, and takes the
// mark of a row it empties; one undo puts texts and marks back together.
TEST_F(ReviewTest, AnApplyOfManyRowsKeepsTheMarksOfTranslatedRowsAndUndoesAsOneStep) {
  MarkedAfterReopening();
  ChangeThreeReferences();
  TTranslationSession Session;
  ASSERT_TRUE(Open(Session).Opened);
  ASSERT_EQ(MarkedIds(Session), (QStringList{"SOpen", "SSave", "SNext"}));
  const qsizetype Open1 = RowOf(Session, "SOpen");
  const qsizetype Save = RowOf(Session, "SSave");
  const QString SaveText = Session.Table().Row(Save).Current;

  ASSERT_TRUE(
      Session.ApplyMany({{Open1, QStringLiteral("'Open the file';")}, {Save, QString()}}).empty());
  EXPECT_EQ(MarkedIds(Session), (QStringList{"SOpen", "SNext"}));
  EXPECT_EQ(Session.Table().Row(Open1).Current, QStringLiteral("'Open the file';"));
  EXPECT_NE(Session.Table().Row(Save).Status, StatusTranslated);

  Session.Undo();
  EXPECT_EQ(MarkedIds(Session), (QStringList{"SOpen", "SSave", "SNext"}));
  EXPECT_EQ(Session.Table().Row(Open1).Current, QStringLiteral("'Open file';"));
  EXPECT_EQ(Session.Table().Row(Save).Current, SaveText);
  EXPECT_TRUE(Session.IsSaved());
  Session.Redo();
  EXPECT_EQ(MarkedIds(Session), (QStringList{"SOpen", "SNext"}));
  EXPECT_EQ(Session.Table().Row(Save).Current, QString());
}

TEST_F(ReviewTest, TheSavedFileIsTheSameWithAndWithoutRowsToReview) {
  MarkedAfterReopening();
  const QByteArray ReferenceBefore = ReadBytes(DefFile);
  ChangeThreeReferences();
  const QString Copy = Folder.FilePath(QStringLiteral("Copia.paslng"));
  TTranslationSession Session;
  ASSERT_TRUE(Open(Session).Opened);
  Session.Confirm(RowOf(Session, "SSave"));
  ASSERT_TRUE(Session.Save(CurFile).Saved);
  ASSERT_TRUE(Session.Save(Copy).Saved);
  // The same pair loaded into a plain table and written as a save writes it.
  TTranslationSession Plain;
  ASSERT_TRUE(Plain.Load(DefFile, DefFile, CurFile).empty());
  const QString PlainCopy = Folder.FilePath(QStringLiteral("Semplice.paslng"));
  ASSERT_TRUE(Plain.Save(PlainCopy).Saved);
  EXPECT_EQ(ReadBytes(CurFile), ReadBytes(PlainCopy));
  EXPECT_EQ(ReadBytes(Copy), ReadBytes(PlainCopy));
  EXPECT_NE(ReadBytes(DefFile), ReferenceBefore);
  // Only the open file has a record.
  EXPECT_FALSE(QFile::exists(ReferenceRecordPathOf(Copy)));
}

TEST_F(ReviewTest, AnEarlierReferenceFileMarksTheRowsThatDifferFromIt) {
  // Translated elsewhere, against an earlier reference: the record written at
  // the first opening knows nothing of it.
  const QString Earlier = Folder.Write(
      QStringLiteral("Vecchio.deflng"),
      AnsiLines({"const", "  SOpen = 'Apri';", "  SSave = 'Salva';", "  SNext = 'Premere';"}));
  TTranslationSession Session;
  ASSERT_TRUE(Open(Session).Opened);
  ASSERT_EQ(Session.Review().Count(), 0);
  const TTranslationSession::TCompareOutcome Compared = Session.CompareWithEarlier(Earlier);
  EXPECT_TRUE(Compared.Errors.empty());
  EXPECT_EQ(Compared.Marked, 2);
  EXPECT_EQ(MarkedIds(Session), (QStringList{"SOpen", "SNext"}));
  EXPECT_EQ(Session.Review().EarlierText(RowOf(Session, "SOpen")), QStringLiteral("'Apri';"));
  // Once more is nothing new; Annulla takes the comparison back.
  EXPECT_EQ(Session.CompareWithEarlier(Earlier).Marked, 0);
  Session.Undo();
  EXPECT_EQ(Session.Review().Count(), 0);
  Session.Redo();
  ASSERT_TRUE(Session.Save(CurFile).Saved);
  EXPECT_EQ(ReadBytes(CurFile), Original);
  Session.Close();
  EXPECT_EQ(MarkedAfterReopening(), (QStringList{"SOpen", "SNext"}));

  // A file that cannot be read is an error naming it, and marks nothing.
  TTranslationSession Again;
  ASSERT_TRUE(Open(Again).Opened);
  const QString Missing = Folder.FilePath(QStringLiteral("Assente.deflng"));
  const TTranslationSession::TCompareOutcome Failed = Again.CompareWithEarlier(Missing);
  ASSERT_EQ(Failed.Errors.size(), 1u);
  EXPECT_EQ(Failed.Errors[0].Step, TSessionStep::ReadEarlier);
  EXPECT_EQ(Failed.Errors[0].File, Missing);
  EXPECT_EQ(Again.Review().Count(), 2);
}

TEST_F(ReviewTest, AConfirmationIsJournaledAndRestoredAfterACrash) {
  MarkedAfterReopening();
  WriteReference({"  SOpen = 'Apri il file';", "  SSave = 'Salva tutto';",
                  "  SNext = 'Premere Avanti';", "  SLeft = 'Da tradurre';", "  SGone = 'Rimosso';",
                  "  SLast = 'Ultima riga';"});
  {
    TTranslationSession Session;
    ASSERT_TRUE(Open(Session).Opened);
    ASSERT_EQ(MarkedIds(Session), (QStringList{"SOpen", "SSave"}));
    Session.Confirm(RowOf(Session, "SSave"));
    Session.Apply(RowOf(Session, "SNext"), QStringLiteral("Press Next now"), true);
    // Killed: the journal stays, the record is as at the opening.
    Session.Abandon();
  }
  const TJournalContent Content = VALUE_OF(ReadJournal(JournalPathOf(CurFile)));
  EXPECT_EQ(Content.Records.size(), 1u);
  ASSERT_EQ(Content.Reviews.size(), 1u);
  EXPECT_EQ(Content.Reviews[0].Id, QStringLiteral("SSave"));
  EXPECT_FALSE(Content.Reviews[0].Earlier);
  {
    TTranslationSession Session;
    const TTranslationSession::TOpenOutcome Outcome = Open(Session, true);
    ASSERT_TRUE(Outcome.Opened);
    EXPECT_FALSE(Outcome.Shortfall);
    EXPECT_EQ(MarkedIds(Session), (QStringList{"SOpen"}));
    EXPECT_EQ(Session.Table().Row(RowOf(Session, "SNext")).Current,
              QStringLiteral("'Press Next now';"));
    EXPECT_FALSE(Session.IsSaved());
    // The journal goes on with what was restored: killed again, it restores again.
    Session.Abandon();
  }
  {
    TTranslationSession Session;
    ASSERT_TRUE(Open(Session, true).Opened);
    EXPECT_EQ(MarkedIds(Session), (QStringList{"SOpen"}));
    ASSERT_TRUE(Session.Save(CurFile).Saved);
  }
  EXPECT_EQ(MarkedAfterReopening(), (QStringList{"SOpen"}));
}

TEST_F(ReviewTest, AJournalWithReviewLinesReadsThemBesideItsEditsAndOlderOnesReadAsBefore) {
  const QString JournalPath = JournalPathOf(CurFile);
  {
    TJournal Journal;
    ASSERT_TRUE(Succeeds(Journal.Begin(CurFile)));
    const TJournalRecord Edit{4, QStringLiteral("SSave"), QStringLiteral("'Salva';")};
    ASSERT_TRUE(Succeeds(Journal.Append(std::span(&Edit, 1))));
    const std::vector<TReviewRecord> Reviews = {
        {5, QStringLiteral("SNext"), QStringLiteral("'Premere + Avanti';")},
        {3, QStringLiteral("SOpen"), std::nullopt},
        {6, QStringLiteral("SGone"), QString()}};
    ASSERT_TRUE(Succeeds(Journal.Append({}, Reviews)));
    const TJournalContent Content = VALUE_OF(ReadJournal(JournalPath));
    EXPECT_EQ(Content.Skipped, 0);
    EXPECT_EQ(Content.Records, std::vector<TJournalRecord>{Edit});
    EXPECT_EQ(Content.Reviews, Reviews);
    // A journal of edits alone, as earlier versions wrote them, has no review.
    ASSERT_TRUE(Succeeds(Journal.End()));
  }
  TJournal Older;
  ASSERT_TRUE(Succeeds(Older.Begin(CurFile)));
  const TJournalRecord Edit{3, QStringLiteral("SOpen"), QStringLiteral("'Apri';")};
  ASSERT_TRUE(Succeeds(Older.Append(Edit)));
  const TJournalContent Content = VALUE_OF(ReadJournal(JournalPath));
  EXPECT_EQ(Content.Records, std::vector<TJournalRecord>{Edit});
  EXPECT_TRUE(Content.Reviews.empty());
  EXPECT_EQ(Content.Skipped, 0);
}

TEST_F(ReviewTest, ADamagedOrUnreadableRecordNeverKeepsTheFileFromOpening) {
  MarkedAfterReopening();
  const QString RecordPath = ReferenceRecordPathOf(CurFile);
  QByteArray Damaged = ReadBytes(RecordPath);
  Damaged.truncate(Damaged.size() / 2);
  Damaged += "\x00\xff garbage";
  ASSERT_TRUE(QFile::remove(RecordPath));
  Folder.Write(QStringLiteral("Backup/references/Italiano.paslng.references"), Damaged);
  WriteReference({"  SOpen = 'Apri il file';", "  SSave = 'Salva';", "  SNext = 'Premere Avanti';",
                  "  SLeft = 'Da tradurre';", "  SGone = 'Rimosso';",
                  "  SLast = 'Ultima riga cambiata';"});
  {
    TTranslationSession Session;
    const TTranslationSession::TOpenOutcome Outcome = Open(Session);
    ASSERT_TRUE(Outcome.Opened);
    EXPECT_TRUE(Outcome.Errors.empty());
    // The lines that still read still mark (the record is in the order of the
    // table: SOpen comes before the cut, SLast after it).
    EXPECT_EQ(MarkedIds(Session), QStringList{"SOpen"});
    ASSERT_TRUE(Session.Save(CurFile).Saved);
  }
  // The save wrote it whole again.
  EXPECT_EQ(VALUE_OF(ReadReferenceRecord(RecordPath)).Skipped, 0);

  // A folder in its place: the file opens all the same, the failure named.
  ASSERT_TRUE(QFile::remove(RecordPath));
  ASSERT_TRUE(QDir().mkpath(RecordPath));
  TTranslationSession Session;
  const TTranslationSession::TOpenOutcome Outcome = Open(Session);
  ASSERT_TRUE(Outcome.Opened);
  ASSERT_EQ(Outcome.Errors.size(), 1u);
  EXPECT_EQ(Outcome.Errors[0].Step, TSessionStep::ReadRecord);
  EXPECT_EQ(Outcome.Errors[0].File, CurFile);
  EXPECT_EQ(Session.Table().RowCount() > 0, true);
  const TTranslationSession::TSaveOutcome Saved = Session.Save(CurFile);
  EXPECT_TRUE(Saved.Saved);
  ASSERT_EQ(Saved.Errors.size(), 1u);
  EXPECT_EQ(Saved.Errors[0].Step, TSessionStep::WriteRecord);
  EXPECT_EQ(ReadBytes(CurFile), Original);
}

} // namespace
