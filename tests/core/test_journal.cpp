// The recovery journal: the records of a session replayed on the freshly
// loaded file give the session's table, and no record writes a row that could
// not be edited; a journal cut off or damaged anywhere gives back every whole
// record; the translation file's staleness; the copies kept aside; and a
// session killed with SIGKILL restored in another process.

#include "core/ansi.h"
#include "core/journal.h"
#include "core/safesave.h"
#include "core/tableload.h"
#include "core/tablewriter.h"
#include "support/CoreSupport.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One step of a session: an apply of a text to the row of an identifier, or an
// undo that puts a text back into it.
struct TEdit {
  // Must name a row of the table: RowOf ends the process for an unknown identifier.
  QString Id;
  // The text as typed, before any wrapping. For an undo it is the text to put back, written out by
  // hand because RunSession does not consult the table's own undo record.
  QString Text;
  // ApplyWrapped differs from Apply just in the last argument that RunSession passes to the table.
  // Edits that leave the kind out are plain applies.
  enum { Apply, ApplyWrapped, Undo } Kind = Apply;
};

// Decodes the bytes 128 to 255 into the 128 characters of the upper half. The counter is an int
// because a char could not reach the end value 256.
QString AllHighCharacters() {
  QByteArray Bytes;
  for (int B = 128; B < 256; ++B)
    Bytes += char(B);
  return DecodeAnsi(Bytes);
}

// A session that translates, changes, empties, wraps and takes back texts,
// with line breaks, apostrophes and every character of the upper half of the
// code page.
std::vector<TEdit> SessionEdits() {
  // The order matters. SClose goes from untranslated to 'Close', then to 'Close now', and the undo
  // brings 'Close' back, so a replay that lost or swapped records would end with another text.
  // Tests also take the first one, three, four or five edits as shorter sessions, so a new edit
  // put in front changes what they cover.
  return {
      {QStringLiteral("SClose"), QStringLiteral("'Close';")},
      {QStringLiteral("SOpen"), QString()},
      {QStringLiteral("SSave"), QStringLiteral("It's saved"), TEdit::ApplyWrapped},
      {QStringLiteral("SQuit"), QStringLiteral("'Line one' +\r\n'line ''two'';")},
      {QStringLiteral("SReady"), QLatin1Char('\'') + AllHighCharacters() + QLatin1String("';")},
      {QStringLiteral("SClose"), QStringLiteral("'Close now';")},
      {QStringLiteral("SClose"), QStringLiteral("'Close';"), TEdit::Undo},
      {QStringLiteral("SCount"), QStringLiteral("6;")},
  };
}

// Gives the first row with the identifier, which is enough while the fixture's identifiers are
// unique. A missing one is a mistake in the test itself, so the process stops instead of returning
// an index that callers would have to check.
qsizetype RowOf(const TStringTable& Table, const QString& Id) {
  for (qsizetype Index = 0; Index < Table.RowCount(); ++Index)
    if (Table.Row(Index).Id == Id)
      return Index;
  qFatal("no row %s", qPrintable(Id));
}

// Runs the edits on the table as the window does, appending the record of each
// to the journal when there is one; fails at the first append that fails.
TResult<> RunSession(TStringTable& Table, TJournal* Journal, const std::vector<TEdit>& Edits) {
  // Each edit is looked up, written to the table and journaled before the next one starts, so
  // record k of the journal belongs to edit k. Tests that cut or damage journals rely on that
  // pairing.
  for (const TEdit& Edit : Edits) {
    const qsizetype Index = RowOf(Table, Edit.Id);
    // A copy taken before the apply: its Current is passed on as the undo text, so it must hold
    // what the row had before the new text went in.
    const TStringRow Row = Table.Row(Index);
    if (Edit.Kind == TEdit::Undo)
      Table.SetCurrent(Index, Edit.Text);
    else
      Table.Apply(Index, Edit.Text, Row.Current, Row.Default, Edit.Kind == TEdit::ApplyWrapped);
    // The record is made from the table after the edit, not from Edit.Text. For a wrapped apply it
    // therefore holds the text as it ended up in the row, and a replay need not know how the text
    // was entered. Without a journal the same edits run unrecorded, which gives DumpAfter its
    // reference table.
    if (Journal)
      if (TResult<> Appended = Journal->Append(JournalRecordOf(Table, Index)); !Appended)
        return Appended;
  }
  return {};
}

// Everything of a table that an apply or a replay changes, to compare.
QString TableDump(const TStringTable& Table) {
  // The count of translated rows comes first, so two tables with equal rows but a counter that
  // went out of step still compare as different.
  QString Dump = QStringLiteral("translated %1 of %2\n").arg(Table.Translated()).arg(Table.Total());
  for (qsizetype Index = 0; Index < Table.RowCount(); ++Index) {
    const TStringRow& Row = Table.Row(Index);
    // The brackets keep an empty text apart from one of blanks: [] against [  ]. The status is
    // printed as well because an edit can change it together with the text.
    Dump += QStringLiteral("%1 [%2] [%3] [%4] %5\n")
                .arg(Index)
                .arg(Row.Id, Row.Default, Row.Current)
                .arg(Row.Status);
  }
  return Dump;
}

// Expects bytes that end with LF. "a\nb\n" splits into "a", "b" and an empty piece, and the last
// is dropped. Without the final LF a real line would be dropped instead.
QByteArrayList LinesOf(const QByteArray& Bytes) {
  QByteArrayList Lines = Bytes.split('\n');
  Lines.removeLast(); // after the final LF
  return Lines;
}

// Undoes LinesOf, final LF included, so that a test can change single lines and leave the other
// bytes as they were. An empty list gives one empty line, not an empty file.
QByteArray JoinedLines(const QByteArrayList& Lines) {
  return Lines.join('\n') + '\n';
}

// Gives each test a new folder with a defaults file and a translation file, plus helpers that load
// them, run edits and leave a journal behind. The helpers read from disk at each call, so a test
// that rewrites CurFile halfway gets tables of the new content from then on.
class JournalTest : public ::testing::Test {
protected:
  void SetUp() override {
    const std::vector<QString> Start = {QStringLiteral("unit Lingua;"), QString(),
                                        QStringLiteral("interface"), QString(),
                                        QStringLiteral("const")};
    const std::vector<QString> End = {QString(), QStringLiteral("implementation"), QString(),
                                      QStringLiteral("end.")};
    std::vector<QString> Defaults = Start;
    Defaults.insert(Defaults.end(),
                    {QStringLiteral("  SOpen = 'Apri file';"), QStringLiteral("  SSave = 'Salva';"),
                     QStringLiteral("  SClose = 'Chiudi';"), QStringLiteral("  SQuit = 'Esci';"),
                     QStringLiteral("  SReady = 'È pronto';"), QStringLiteral("  SCount = 5;")});
    Defaults.insert(Defaults.end(), End.begin(), End.end());
    std::vector<QString> Translations = Start;
    // Three of the six strings are left out here: SClose, SQuit and SReady start untranslated. A
    // session can thus fill empty rows as well as change SOpen, SSave and SCount, which have a
    // text.
    Translations.insert(Translations.end(),
                        {QStringLiteral("  SOpen = 'Open file';"),
                         QStringLiteral("  SSave = 'Save';"), QStringLiteral("  SCount = 5;")});
    Translations.insert(Translations.end(), End.begin(), End.end());
    // Both files are written in the ANSI code page, so the accented letter of SReady is a single
    // byte on disk.
    DefFile = Folder.Write(QStringLiteral("Lingua.deflng"), AnsiLines(Defaults));
    CurFile = Folder.Write(QStringLiteral("Italiano.paslng"), AnsiLines(Translations));
  }

  TStringTable Loaded() const {
    // A failed load is reported with EXPECT because GoogleTest's ASSERT macros need a function
    // that returns void. The test then goes on with whatever the table holds.
    TStringTable Table;
    EXPECT_TRUE(Succeeds(LoadStringTable(Table, DefFile, CurFile)));
    return Table;
  }

  // The table after the edits on the file as loaded.
  QString DumpAfter(const std::vector<TEdit>& Edits) const {
    // No journal takes part here, so this dump is an independent reference for what a restored
    // table must look like.
    TStringTable Table = Loaded();
    EXPECT_TRUE(Succeeds(RunSession(Table, nullptr, Edits)));
    return TableDump(Table);
  }

  // Runs a journaled session and leaves its journal on disk, as a crash does.
  QString JournaledSession(const std::vector<TEdit>& Edits) const {
    // Journal goes out of scope without End, and that is what leaves the file on disk. Begin
    // refuses a file whose journal is still there, so a second call in one test needs the first
    // journal moved or removed.
    TStringTable Table = Loaded();
    TJournal Journal;
    EXPECT_TRUE(Succeeds(Journal.Begin(CurFile)));
    EXPECT_TRUE(Succeeds(RunSession(Table, &Journal, Edits)));
    return Journal.Path();
  }

  // The dump of a fresh load with the records replayed.
  QString ReplayedDump(const std::vector<TJournalRecord>& Records) const {
    // The counts of applied and skipped records are dropped; tests that care about them call
    // ReplayJournal themselves.
    TStringTable Table = Loaded();
    ReplayJournal(Table, Records);
    return TableDump(Table);
  }

  TTempFolder Folder;
  QString DefFile;
  QString CurFile;
};

} // namespace

// Lets GoogleTest show the fields of a record when a comparison fails. It finds PrintTo through
// the namespace of the argument's type, so this stands outside the unnamed namespace.
void PrintTo(const TJournalRecord& Record, std::ostream* Out) {
  *Out << "{" << Record.Index << ", " << Record.Id.toStdString() << ", "
       << Record.Text.toStdString() << "}";
}

TEST_F(JournalTest, ReplayOnTheLoadedFileGivesTheTableOfTheSession) {
  TStringTable Session = Loaded();
  TJournal Journal;
  ASSERT_TRUE(Succeeds(Journal.Begin(CurFile)));
  EXPECT_EQ(Journal.Path(), Folder.FilePath(QStringLiteral("Backup/Italiano.paslng.journal")));
  // Begin alone writes nothing; the file appears with the first Append. Tests that need a journal
  // on disk must therefore append at least one record.
  EXPECT_FALSE(QFileInfo::exists(Journal.Path())) << "a file only looked at leaves no journal";
  ASSERT_TRUE(Succeeds(RunSession(Session, &Journal, SessionEdits())));
  // Guards against an empty proof: if the edits changed nothing, a replay that did nothing would
  // pass the comparisons below.
  ASSERT_NE(TableDump(Session), TableDump(Loaded()));

  const TJournalContent Content = VALUE_OF(ReadJournal(Journal.Path()));
  EXPECT_TRUE(Content.Header.Valid);
  EXPECT_TRUE(JournalMatchesFile(Content.Header, CurFile));
  EXPECT_EQ(Content.Records.size(), SessionEdits().size());
  EXPECT_EQ(Content.Skipped, 0);

  TStringTable Restored = Loaded();
  const TReplayResult Result = ReplayJournal(Restored, Content.Records);
  // The rows stand where they stood in the session, so the applied records equal the ones read,
  // index included.
  EXPECT_EQ(Result.Applied, Content.Records);
  EXPECT_EQ(Result.Skipped, 0);
  EXPECT_EQ(TableDump(Restored), TableDump(Session));
  // Beyond the rows and the counter in the dump, the bytes that a save would write must agree too.
  EXPECT_EQ(LanguageFileBytes(StringTableText(Restored)),
            LanguageFileBytes(StringTableText(Session)));
  // The session's applies leave something to undo, but a replay does not: the restored table is as
  // a fresh load in this respect, with -1 for no row.
  EXPECT_TRUE(Restored.UndoText().isEmpty());
  EXPECT_EQ(Restored.UndoIndex(), -1);
}

TEST_F(JournalTest, EveryTextAndIdentifierReadsBackAsWritten) {
  // All 256 byte values, so the control characters, NUL and LF among them, go through the
  // journal's line format as well as the printable ones.
  QByteArray AllBytes;
  for (int B = 0; B < 256; ++B)
    AllBytes += char(B);
  // Chosen for what could upset a line of fields parted by blanks: empty text, blanks at the ends,
  // line breaks, things that look like percent escapes, and characters outside the code page. The
  // last record puts a line break into the identifier and has an index far beyond the table, since
  // neither writing nor reading checks it against one.
  const std::vector<TJournalRecord> Records = {
      {0, QStringLiteral("SEmpty"), QString()},
      {1, QStringLiteral("SBlanks"), QStringLiteral("  a  b  ")},
      {2, QStringLiteral("SBreaks"), QStringLiteral("a\r\nb\rc\nd\r\n")},
      {3, QStringLiteral("SQuotes"), QStringLiteral("'It''s' + '''';")},
      {4, QStringLiteral("SEscapes"), QStringLiteral("%41 %% %zz + & = #13#10")},
      {5, QStringLiteral("SEveryByte"), DecodeAnsi(AllBytes)},
      {6, QStringLiteral("SOutside"), QStringLiteral("漢字 ✓")},
      {123456789, QStringLiteral("S'Odd Id%\r\n"), QStringLiteral("x")},
  };
  TJournal Journal;
  ASSERT_TRUE(Succeeds(Journal.Begin(CurFile)));
  for (const TJournalRecord& Record : Records)
    ASSERT_TRUE(Succeeds(Journal.Append(Record)));
  const TJournalContent Content = VALUE_OF(ReadJournal(Journal.Path()));
  EXPECT_EQ(Content.Records, Records);
  EXPECT_EQ(Content.Skipped, 0);
  // One line per record, after the header: nothing inside a record breaks a line.
  EXPECT_EQ(LinesOf(ReadBytes(Journal.Path())).size(), qsizetype(Records.size()) + 1);
}

TEST_F(JournalTest, ACutAtEveryOffsetOfTheLastRecordRestoresTheEarlierOnes) {
  // Kept in a variable because SessionEdits builds a new vector at each call; begin and end taken
  // from two calls would not belong together.
  const std::vector<TEdit> Session = SessionEdits();
  const std::vector<TEdit> Edits(Session.begin(), Session.begin() + 5);
  const QByteArray Whole = ReadBytes(JournaledSession(Edits));
  // The search starts at the byte before the final LF, so it finds the LF that closes the line
  // before the last one. One further is the first byte of the last record.
  const qsizetype LastStart = Whole.lastIndexOf('\n', Whole.size() - 2) + 1;
  // Makes sure that the loop below has a real stretch of cuts to try.
  ASSERT_GT(Whole.size() - LastStart, 20);
  const std::vector<TJournalRecord> WholeRecords =
      VALUE_OF(ReadJournal(JournalPathOf(CurFile))).Records;
  ASSERT_EQ(WholeRecords.size(), Edits.size());
  const std::vector<TJournalRecord> Earlier(WholeRecords.begin(), WholeRecords.end() - 1);
  // Dropping the last record must equal never having made the last edit, which ties the records to
  // the edits and not just to each other.
  EXPECT_EQ(ReplayedDump(Earlier), DumpAfter({Edits.begin(), Edits.end() - 1}));
  // Runs from a cut that leaves nothing of the last record up to the uncut file. For a last line
  // of 30 bytes, LF included, that is 31 cuts: the first and the last skip nothing, and the 29
  // between leave a fragment.
  for (qsizetype Offset = LastStart; Offset <= Whole.size(); ++Offset) {
    SCOPED_TRACE(Offset);
    const QString Cut = Folder.Write(QStringLiteral("cut.journal"), Whole.left(Offset));
    const TJournalContent Content = VALUE_OF(ReadJournal(Cut));
    const bool IsWhole = Offset == Whole.size();
    EXPECT_TRUE(Content.Header.Valid);
    EXPECT_EQ(Content.Records, IsWhole ? WholeRecords : Earlier);
    // A fragment counts as one skipped line, even when just its LF is missing. A cut exactly at
    // the start of the line leaves no trace of the record, so there is nothing to count.
    EXPECT_EQ(Content.Skipped, IsWhole || Offset == LastStart ? 0 : 1);
  }
}

TEST_F(JournalTest, DamagedLinesAreSkippedAndCountedAndTheOthersRead) {
  const std::vector<TEdit> Session = SessionEdits();
  const std::vector<TEdit> Edits(Session.begin(), Session.begin() + 3);
  const QByteArray Whole = ReadBytes(JournaledSession(Edits));
  const TJournalContent Original =
      VALUE_OF(ReadJournal(Folder.Write(QStringLiteral("w.journal"), Whole)));
  ASSERT_EQ(Original.Records.size(), 3u);
  // Record k is line k; line 0 is the header.
  const auto Damaged = [&Whole](const std::function<void(QByteArrayList&)>& Damage) {
    // Works on a copy of the lines, so each case damages the same undamaged journal.
    QByteArrayList Lines = LinesOf(Whole);
    Damage(Lines);
    return JoinedLines(Lines);
  };
  struct TCase {
    const char* Name;
    QByteArray Bytes;
    bool HeaderValid;
    std::vector<int> Records; // which of the original records read
    // Counts lines, not lost records: two records run together are one skipped line. A damaged
    // header counts as well, but a header that is absent does not.
    qsizetype Skipped;
  };
  const std::vector<TCase> Cases = {
      {"a garbage line",
       Damaged([](QByteArrayList& L) { L.insert(2, "garbage e 12 34"); }),
       true,
       {0, 1, 2},
       1},
      {"binary junk",
       Damaged([](QByteArrayList& L) { L.insert(1, QByteArray("\0\xff\x80 e", 5)); }),
       true,
       {0, 1, 2},
       1},
      {"an empty line",
       Damaged([](QByteArrayList& L) { L.insert(3, QByteArray()); }),
       true,
       {0, 1, 2},
       1},
      {"a changed text",
       Damaged([](QByteArrayList& L) { L[2][L[2].size() - 2] = '!'; }),
       true,
       {0, 2},
       1},
      {"a changed index",
       Damaged([](QByteArrayList& L) {
         // Steps over the first two blanks after the line's opening mark to reach the index. In "e
         // 14 1a2b3c4d 7" the search from 2 finds the blank at 4, the next is at 13, and the index
         // starts at 14.
         const qsizetype Index = L[1].indexOf(' ', L[1].indexOf(' ', 2) + 1) + 1;
         // A digit replaced by another digit keeps the line well formed and of the same length, so
         // the check is what must give the change away. A 9 becomes 1 because the character after
         // it is no digit.
         L[1][Index] = L[1][Index] == '9' ? '1' : char(L[1][Index] + 1);
       }),
       true,
       {1, 2},
       1},
      {"a wrong length", Damaged([](QByteArrayList& L) { L[3].insert(2, '1'); }), true, {0, 1}, 1},
      {"a wrong check",
       Damaged([](QByteArrayList& L) { L[1][L[1].indexOf(' ', 2) + 1] ^= 1; }),
       true,
       {1, 2},
       1},
      {"a line cut short in the middle",
       Damaged([](QByteArrayList& L) { L[2].chop(4); }),
       true,
       {0, 2},
       1},
      {"two lines run together",
       Damaged([](QByteArrayList& L) { L[1] += L.takeAt(2); }),
       true,
       {2},
       1},
      {"a damaged header", Damaged([](QByteArrayList& L) { L[0][20] = '#'; }), false, {0, 1, 2}, 1},
      {"no header", Damaged([](QByteArrayList& L) { L.removeFirst(); }), false, {0, 1, 2}, 0},
      {"nothing but garbage", QByteArray("\x01\x02\nno journal\n\n"), false, {}, 3},
      {"an empty file", QByteArray(), false, {}, 0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TJournalContent Content =
        VALUE_OF(ReadJournal(Folder.Write(QStringLiteral("damaged.journal"), Case.Bytes)));
    EXPECT_EQ(Content.Header.Valid, Case.HeaderValid);
    // An unreadable header matches no file, even though the translation file has not changed since
    // the journal began.
    EXPECT_EQ(JournalMatchesFile(Content.Header, CurFile), Case.HeaderValid);
    std::vector<TJournalRecord> Expected;
    for (int K : Case.Records)
      Expected.push_back(Original.Records[size_t(K)]);
    EXPECT_EQ(Content.Records, Expected);
    EXPECT_EQ(Content.Skipped, Case.Skipped);
  }
}

TEST_F(JournalTest, AJournalThatCannotBeReadIsAnErrorNamingIt) {
  const QString Whole = JournaledSession({SessionEdits()[0]});
  const QByteArray Bytes = ReadBytes(Whole);
  // A later format: a whole header line of another version.
  QByteArray Payload = Bytes.left(Bytes.indexOf('\n'));
  // The header's opening word and its blank take 15 bytes, so the search from 15 finds the blank
  // after the length, and the next one ends the check. What follows is the payload, which starts
  // with the version.
  Payload = Payload.mid(Payload.indexOf(' ', Payload.indexOf(' ', 15) + 1) + 1);
  Payload[0] = '2';
  // Length and check are worked out anew for the changed payload. With the old check the line
  // would be just a damaged header, which ReadJournal skips without an error, and the version
  // would not be tested.
  const QByteArray Later =
      "orvane-journal " + QByteArray::number(Payload.size()) + ' ' +
      QCryptographicHash::hash(Payload, QCryptographicHash::Sha256).toHex().left(8) + ' ' +
      Payload + '\n';
  // A folder exists under the journal's name but cannot be read as a file, which sets this case
  // apart from the missing one.
  QDir().mkpath(Folder.FilePath(QStringLiteral("folder.journal")));
  const std::vector<QString> Paths = {
      Folder.FilePath(QStringLiteral("missing.journal")),
      Folder.FilePath(QStringLiteral("folder.journal")),
      Folder.Write(QStringLiteral("later.journal"), Later + Bytes.mid(Bytes.indexOf('\n') + 1)),
  };
  for (const QString& Path : Paths) {
    SCOPED_TRACE(Path.toStdString());
    const TResult<TJournalContent> Content = ReadJournal(Path);
    ASSERT_FALSE(Content);
    EXPECT_EQ(Content.Error().File, Path);
    EXPECT_TRUE(Content.Error().Text.contains(Path)) << Content.Error().Text.toStdString();
  }
}

TEST(JournalReplay, AppliesARecordToItsRowOrTheOnlyRowOfItsIdentifier) {
  TStringTable Table;
  for (const auto& [Id, Default, Current] : std::vector<std::array<QString, 3>>{
           {QStringLiteral("SA"), QStringLiteral("a"), QString()},
           {QStringLiteral("SB"), QStringLiteral("b"), QStringLiteral("B")},
           {QString(), QString(), QString()},
           {QStringLiteral("SDup"), QStringLiteral("d"), QString()},
           {QStringLiteral("SDup"), QStringLiteral("d"), QString()},
           {QStringLiteral("SC"), QStringLiteral("c"), QString()},
       })
    Table.AppendRow({Id, Default, Current, StatusOf(Default, Current)});
  // An apply that leaves the row as it is, and an undo record behind.
  Table.Apply(1, QStringLiteral("B"), QStringLiteral("undo"), QStringLiteral("b"), false);
  // Row 5 holds SC, so the record {5, SB} goes by its identifier to row 1. {0, SDup} finds SA in
  // row 0 and two rows named SDup, and is dropped rather than guessed, while {4, SDup} names its
  // row exactly and is taken.
  const std::vector<TJournalRecord> Records = {
      {0, QStringLiteral("SA"), QStringLiteral("A")},    // its row
      {5, QStringLiteral("SB"), QStringLiteral("B2")},   // moved: the only SB
      {99, QStringLiteral("SC"), QStringLiteral("C")},   // beyond the table: the only SC
      {1, QStringLiteral("SGone"), QStringLiteral("x")}, // no such identifier
      {0, QStringLiteral("SDup"), QStringLiteral("x")},  // moved, but not the only one
      {4, QStringLiteral("SDup"), QStringLiteral("D")},  // its row
      {2, QString(), QStringLiteral("x")},               // a separator row
      {1, QStringLiteral("SB"), QString()},              // emptied
  };
  const TReplayResult Result = ReplayJournal(Table, Records);
  // Applied records carry the index of the row they went to, not the one they were read with: {5,
  // SB} comes back as {1, SB} and {99, SC} as {5, SC}. Resume is given this list, so the new
  // journal fits the table as it is now.
  const std::vector<TJournalRecord> Applied = {
      {0, QStringLiteral("SA"), QStringLiteral("A")},
      {1, QStringLiteral("SB"), QStringLiteral("B2")},
      {5, QStringLiteral("SC"), QStringLiteral("C")},
      {4, QStringLiteral("SDup"), QStringLiteral("D")},
      {1, QStringLiteral("SB"), QString()},
  };
  EXPECT_EQ(Result.Applied, Applied);
  EXPECT_EQ(Result.Skipped, 3);
  // SB is first set to B2 and then emptied by the last record, so the later record wins and its
  // status falls back to untranslated.
  const std::vector<std::pair<QString, int>> Rows = {
      {QStringLiteral("A"), StatusTranslated},
      {QString(), StatusUntranslated},
      {QString(), StatusNoDefault},
      {QString(), StatusUntranslated},
      {QStringLiteral("D"), StatusTranslated},
      {QStringLiteral("C"), StatusTranslated},
  };
  for (qsizetype Index = 0; Index < Table.RowCount(); ++Index) {
    SCOPED_TRACE(Index);
    EXPECT_EQ(Table.Row(Index).Current, Rows[size_t(Index)].first);
    EXPECT_EQ(Table.Row(Index).Status, Rows[size_t(Index)].second);
  }
  // A, D and C. SB counted as translated before the replay, so the counter has to go down as well
  // as up.
  EXPECT_EQ(Table.Translated(), 3);
  // The undo record made before the replay outlives it, although the replay wrote to the same row
  // 1.
  EXPECT_EQ(Table.UndoText(), QStringLiteral("undo"));
  EXPECT_EQ(Table.UndoIndex(), 1);
}

TEST(JournalReplay, WritesOnlyRowsThatCouldBeEditedWhenLoaded) {
  TStringTable Table;
  for (const auto& [Id, Default, Current] : std::vector<std::array<QString, 3>>{
           {QStringLiteral("unit Lingua;"), QString(), QString()}, // a structure line
           {QString(), QString(), QString()},                      // a separator
           {QStringLiteral("interface"), QString(), QString()},
           {QStringLiteral("SNone"), QString(), QStringLiteral("  ")},    // no text in either file
           {QStringLiteral("SOwn"), QString(), QStringLiteral("'own';")}, // a text of its own
           {QStringLiteral("SA"), QStringLiteral("'a';"), QString()},
       })
    Table.AppendRow({Id, Default, Current, StatusOf(Default, Current)});
  const QString Injected = QStringLiteral("'INJ';");
  // The first five must be refused and the last three applied; the expected list below relies on
  // that order. {5, interface} names a row that could be edited, but its identifier leads to row
  // 2, a structure line, so the fallback must obey the same rule as a direct hit.
  const std::vector<TJournalRecord> Records = {
      {0, QStringLiteral("unit Lingua;"), Injected},
      {1, QString(), Injected},
      {2, QStringLiteral("interface"), Injected},
      {5, QStringLiteral("interface"), Injected}, // by its identifier alone
      {3, QStringLiteral("SNone"), Injected},
      {5, QStringLiteral("SA"), QStringLiteral("'A';")},
      {4, QStringLiteral("SOwn"), QString()},
      // Undo gives the emptied row its text back, though it could no longer be
      // edited by hand.
      {4, QStringLiteral("SOwn"), QStringLiteral("'own';")},
  };
  const TReplayResult Result = ReplayJournal(Table, Records);
  // These three records already name their right rows, so they come back unchanged.
  const std::vector<TJournalRecord> Applied(Records.begin() + 5, Records.end());
  EXPECT_EQ(Result.Applied, Applied);
  EXPECT_EQ(Result.Skipped, 5);
  // SNone keeps its two blanks: a refused record must not even tidy the row.
  const std::vector<QString> Currents = {QString(),
                                         QString(),
                                         QString(),
                                         QStringLiteral("  "),
                                         QStringLiteral("'own';"),
                                         QStringLiteral("'A';")};
  for (qsizetype Index = 0; Index < Table.RowCount(); ++Index)
    EXPECT_EQ(Table.Row(Index).Current, Currents[size_t(Index)]) << Index;
  for (const qsizetype Index : {0, 1, 2, 3})
    EXPECT_EQ(Table.Row(Index).Status, StatusNoDefault) << Index;
}

TEST_F(JournalTest, MatchesTheFileOnlyWhileItIsAsTheJournalBegan) {
  const QByteArray Original = ReadBytes(CurFile);
  struct TCase {
    const char* Name;
    bool ExistsAtBegin;
    // A std::function and not a plain function pointer, because the changes capture the fixture
    // and the original bytes.
    std::function<void()> Change;
    bool Matches;
  };
  const std::vector<TCase> Cases = {
      {"unchanged", true, [] {}, true},
      {"rewritten with the same bytes and time", true,
       [&] {
         // Writing sets a new time, so the old one is read first and put back afterwards. Content
         // is then the one thing that can differ.
         const QDateTime Time = QFileInfo(CurFile).lastModified();
         Folder.Write(QStringLiteral("Italiano.paslng"), Original);
         ASSERT_TRUE(SetModified(CurFile, Time));
       },
       true},
      {"another content of the same size and time", true,
       [&] {
         const QDateTime Time = QFileInfo(CurFile).lastModified();
         QByteArray Changed = Original;
         // One letter for another keeps the size. The first "Save" in the file is the end of the
         // identifier SSave, which becomes SWave.
         Changed[Changed.indexOf("Save")] = 'W';
         Folder.Write(QStringLiteral("Italiano.paslng"), Changed);
         ASSERT_TRUE(SetModified(CurFile, Time));
       },
       false},
      {"the same content at another time", true,
       [&] {
         ASSERT_TRUE(SetModified(CurFile, QFileInfo(CurFile).lastModified().addSecs(-60)));
       },
       false},
      {"longer", true, [&] { Folder.Write(QStringLiteral("Italiano.paslng"), Original + "x"); },
       false},
      {"removed", true, [&] { QFile::remove(CurFile); }, false},
      {"missing and still missing", false, [] {}, true},
      {"missing and created", false,
       [&] { Folder.Write(QStringLiteral("Italiano.paslng"), Original); }, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // The journal of the case before is still there, and Begin would refuse the file because of
    // it.
    QFile::remove(JournalPathOf(CurFile));
    Folder.Write(QStringLiteral("Italiano.paslng"), Original);
    // With the file an hour old, a write made during the case cannot get the same time by chance.
    ASSERT_TRUE(SetModified(CurFile, QDateTime::currentDateTimeUtc().addSecs(-3600)));
    if (!Case.ExistsAtBegin)
      QFile::remove(CurFile);
    TJournal Journal;
    ASSERT_TRUE(Succeeds(Journal.Begin(CurFile)));
    // Puts the journal on disk, since Begin does not. The change comes after this, so the header
    // describes the file as it was before it.
    ASSERT_TRUE(Succeeds(Journal.Append({0, QStringLiteral("SOpen"), QStringLiteral("x")})));
    Case.Change();
    const TJournalContent Content = VALUE_OF(ReadJournal(Journal.Path()));
    ASSERT_TRUE(Content.Header.Valid);
    // That there was no file is recorded too, so a file still missing matches and one created
    // since does not.
    EXPECT_EQ(Content.Header.File.Exists, Case.ExistsAtBegin);
    EXPECT_EQ(JournalMatchesFile(Content.Header, CurFile), Case.Matches);
  }
}

TEST_F(JournalTest, TheHeaderTellsWhenTheJournalBeganAndTheJournalWhenItWasLastWritten) {
  // A millisecond of room on either side, so that a time kept in whole milliseconds still falls
  // between the two.
  const QDateTime Before = QDateTime::currentDateTimeUtc().addMSecs(-1);
  const QString Path = JournaledSession({SessionEdits()[0]});
  const QDateTime After = QDateTime::currentDateTimeUtc().addMSecs(1);
  // The file system's clock is coarser than the program's: the time of the
  // last write is set rather than compared with the clock.
  const QDateTime LastEdit = Before.addSecs(-90);
  {
    // The block closes the file before the journal is read. The time set lies before the journal
    // began, so LastWritten can match it just by coming from the file's modification time and not
    // from the header.
    QFile Journal(Path);
    ASSERT_TRUE(Journal.open(QIODevice::ReadWrite));
    ASSERT_TRUE(Journal.setFileTime(LastEdit, QFileDevice::FileModificationTime));
  }
  const TJournalContent Content = VALUE_OF(ReadJournal(Path));
  EXPECT_TRUE(Before <= Content.Header.Began && Content.Header.Began <= After);
  EXPECT_EQ(Content.LastWritten, LastEdit);
  EXPECT_EQ(Content.Header.File.Size, ReadBytes(CurFile).size());
}

TEST_F(JournalTest, KeepingAJournalMovesItToAFreeNumberedNameAndOverwritesNothing) {
  const QString Journal = JournaledSession({SessionEdits()[0]});
  const QByteArray Bytes = ReadBytes(Journal);
  // Takes the first number, so the copy must go on to _2.
  const QString Taken = Folder.Write(QStringLiteral("Backup/Italiano.paslng_1.journal"), "earlier");

  const QString Copy = VALUE_OF(KeepJournalCopy(Journal));
  EXPECT_EQ(Copy, Folder.FilePath(QStringLiteral("Backup/Italiano.paslng_2.journal")));
  EXPECT_EQ(ReadBytes(Copy), Bytes);
  EXPECT_EQ(ReadBytes(Taken), "earlier");
  // The journal is moved, not copied, which also frees its name for the next Begin.
  EXPECT_FALSE(QFileInfo::exists(Journal));
  EXPECT_EQ(VALUE_OF(ReadJournal(Copy)).Records,
            VALUE_OF(ReadJournal(Folder.Write("x.journal", Bytes))).Records);

  const TResult<QString> Nothing = KeepJournalCopy(Journal);
  ASSERT_FALSE(Nothing);
  EXPECT_EQ(Nothing.Error().File, Journal);
  EXPECT_TRUE(Nothing.Error().Text.contains(Journal)) << Nothing.Error().Text.toStdString();
  // The earlier file and the one copy: the failed second call left nothing behind.
  EXPECT_EQ(QDir(Folder.FilePath(QStringLiteral("Backup"))).entryList(QDir::Files).size(), 2);
}

TEST_F(JournalTest, BeginIsRefusedWhileAJournalOfTheFileWaitsToBeRestoredOrKept) {
  const QString Left = JournaledSession({SessionEdits()[0]});
  const QByteArray Bytes = ReadBytes(Left);
  TJournal Journal;
  const TResult<> Begun = Journal.Begin(CurFile);
  ASSERT_FALSE(Begun);
  EXPECT_EQ(Begun.Error().File, Left);
  EXPECT_TRUE(Begun.Error().Text.contains(Left)) << Begun.Error().Text.toStdString();
  EXPECT_FALSE(Journal.IsActive());
  // After a refused Begin the object stays inactive, and Append and End succeed without doing
  // anything. The waiting journal must keep its bytes through both, for it may be the one record
  // of a lost session.
  EXPECT_TRUE(Succeeds(Journal.Append(JournalRecordOf(Loaded(), 5))));
  EXPECT_TRUE(Succeeds(Journal.End()));
  EXPECT_EQ(ReadBytes(Left), Bytes);

  ASSERT_TRUE(Succeeds(KeepJournalCopy(Left)));
  // The same object can begin once the old journal is out of the way; the refusal leaves no
  // lasting mark on it.
  EXPECT_TRUE(Succeeds(Journal.Begin(CurFile)));
}

TEST_F(JournalTest, ResumeReplacesTheRestoredJournalByOneOfTheFileAsItIsNow) {
  const std::vector<TEdit> Edits = SessionEdits();
  const std::vector<TEdit> BeforeCrash(Edits.begin(), Edits.begin() + 4);
  const std::vector<TEdit> AfterRestore(Edits.begin() + 4, Edits.end());
  const QString Path = JournaledSession(BeforeCrash);
  // The file changed on disk after the journal began, and the restore was
  // asked for anyway.
  Folder.Write(QStringLiteral("Italiano.paslng"), ReadBytes(CurFile) + "  SQuit = 'Quit';\r\n");
  const TJournalContent Crashed = VALUE_OF(ReadJournal(Path));
  ASSERT_FALSE(JournalMatchesFile(Crashed.Header, CurFile));

  // Loaded after the change on disk, so the records of the crashed session go onto the new
  // content, in which SQuit now has a text.
  TStringTable Session = Loaded();
  const TReplayResult Replayed = ReplayJournal(Session, Crashed.Records);
  TJournal Journal;
  // Takes the applied records over into a new journal whose header describes the changed file.
  // Beginning afresh would be refused, and keeping the old header would make the next restore see
  // a stale journal.
  ASSERT_TRUE(Succeeds(Journal.Resume(CurFile, Replayed.Applied)));
  EXPECT_EQ(Journal.Path(), Path);
  EXPECT_TRUE(Journal.IsActive());
  ASSERT_TRUE(Succeeds(RunSession(Session, &Journal, AfterRestore)));

  const TJournalContent Resumed = VALUE_OF(ReadJournal(Path));
  EXPECT_TRUE(JournalMatchesFile(Resumed.Header, CurFile));
  // Four records from before the crash and four after it: a second crash would lose none of the
  // session.
  EXPECT_EQ(Resumed.Records.size(), Edits.size());
  EXPECT_EQ(Resumed.Skipped, 0);
  EXPECT_EQ(ReplayedDump(Resumed.Records), TableDump(Session));
  // No file with this ending may stay beside the journal once it has been replaced.
  EXPECT_FALSE(QFileInfo::exists(Path + QLatin1String(".new")));
}

TEST_F(JournalTest, EndRemovesTheJournalAndReportsAJournalThatStays) {
  // Nothing was appended, so there is no file, and its absence is no error for End.
  TJournal Unwritten;
  ASSERT_TRUE(Succeeds(Unwritten.Begin(CurFile)));
  EXPECT_TRUE(Succeeds(Unwritten.End()));
  EXPECT_FALSE(Unwritten.IsActive());

  TJournal Journal;
  ASSERT_TRUE(Succeeds(Journal.Begin(CurFile)));
  ASSERT_TRUE(Succeeds(Journal.Append(JournalRecordOf(Loaded(), 5))));
  const QString Path = Journal.Path();
  EXPECT_TRUE(Succeeds(Journal.End()));
  EXPECT_FALSE(QFileInfo::exists(Path));
  EXPECT_TRUE(Succeeds(Journal.End())) << "ended once";

  // An ended journal can begin again on the same file.
  ASSERT_TRUE(Succeeds(Journal.Begin(CurFile)));
  ASSERT_TRUE(Succeeds(Journal.Append(JournalRecordOf(Loaded(), 5))));
  // A folder in its place cannot be removed as a file, for root too.
  QFile::remove(Path);
  Folder.Write(QStringLiteral("Backup/Italiano.paslng.journal/inside"), "x");
  const TResult<> Ended = Journal.End();
  ASSERT_FALSE(Ended);
  EXPECT_EQ(Ended.Error().File, Path);
  EXPECT_TRUE(Ended.Error().Text.contains(Path)) << Ended.Error().Text.toStdString();
  // A failed End still ends the journal. The second call then has nothing to do, so the user is
  // not told of the same file twice.
  EXPECT_FALSE(Journal.IsActive());
  EXPECT_TRUE(Succeeds(Journal.End())) << "reported once";
}

TEST_F(JournalTest, AFailedAppendStopsTheJournalWithTheReason) {
  // A file where the backup folder should be: no journal can be written, for
  // root too.
  Folder.Write(QStringLiteral("Backup"), "not a folder");
  TJournal Journal;
  // Succeeds although no journal can ever be written here, because the folder is first needed at
  // the first Append.
  ASSERT_TRUE(Succeeds(Journal.Begin(CurFile)));
  const TResult<> Appended = Journal.Append(JournalRecordOf(Loaded(), 5));
  ASSERT_FALSE(Appended);
  EXPECT_EQ(Appended.Error().File, Journal.Path());
  EXPECT_TRUE(Appended.Error().Text.contains(Journal.Path()))
      << Appended.Error().Text.toStdString();
  // One failure switches the journal off, so later edits go on without an error at each of them.
  EXPECT_FALSE(Journal.IsActive());
  EXPECT_TRUE(Succeeds(Journal.Append(JournalRecordOf(Loaded(), 6)))) << "takes nothing more";
  EXPECT_TRUE(Succeeds(Journal.End())) << "no journal was written: there is nothing to end";
  EXPECT_EQ(ReadBytes(Folder.FilePath(QStringLiteral("Backup"))), "not a folder");
}

TEST_F(JournalTest, ASessionKilledAfterItsAppliesIsRestoredWhole) {
  const QByteArray FileBefore = ReadBytes(CurFile);
  // The child applies the session with its journal, sends its table and the
  // bytes it would save, and is killed before it can save or end anything.
  TChildProcess Child(TChildProcess::WaitsToBeKilled, [this] {
    TStringTable Table = Loaded();
    TJournal Journal;
    QByteArray Message;
    QDataStream Out(&Message, QIODevice::WriteOnly);
    // A check of the child's own would not reach the parent's test result. A failure is sent as an
    // empty message instead, which the parent sees as an empty dump.
    if (!Journal.Begin(CurFile) || !RunSession(Table, &Journal, SessionEdits()))
      return Message;
    // Dump first, then the bytes to save; the parent must read them in the same order.
    Out << TableDump(Table) << LanguageFileBytes(StringTableText(Table));
    return Message;
  });
  QDataStream In(Child.Message());
  QString ChildDump;
  QByteArray ChildSaved;
  In >> ChildDump >> ChildSaved;
  ASSERT_FALSE(ChildDump.isEmpty()) << "the child's session failed";
  // A process killed by SIGKILL runs no destructors and flushes no buffers of its own. The records
  // read below must therefore have left the process at each Append.
  ASSERT_TRUE(Child.End()) << "killed by SIGKILL";
  EXPECT_EQ(ReadBytes(CurFile), FileBefore) << "nothing written to the translation file";

  const TJournalContent Content = VALUE_OF(ReadJournal(JournalPathOf(CurFile)));
  EXPECT_TRUE(JournalMatchesFile(Content.Header, CurFile));
  EXPECT_EQ(Content.Skipped, 0);
  TStringTable Restored = Loaded();
  const TReplayResult Result = ReplayJournal(Restored, Content.Records);
  EXPECT_EQ(Result.Applied.size(), SessionEdits().size());
  EXPECT_EQ(TableDump(Restored), ChildDump);
  // The child's dump could be wrong in the same way as its journal, so the table is also compared
  // with a session run here without one.
  EXPECT_EQ(TableDump(Restored), DumpAfter(SessionEdits()));

  // Saved, the restored table gives the bytes the killed session would have saved.
  ASSERT_TRUE(Succeeds(WriteFileSafely(CurFile, LanguageFileBytes(StringTableText(Restored)))));
  EXPECT_EQ(ReadBytes(CurFile), ChildSaved);
}
