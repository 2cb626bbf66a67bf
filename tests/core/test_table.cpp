// The string table of the core: the load from the two files, the rules of
// apply and of the move to the next row, the text written back, and the lookup
// of a file as it is on disk now.

#include "core/ansi.h"
#include "core/langlookup.h"
#include "core/navigation.h"
#include "core/safesave.h"
#include "core/stringtable.h"
#include "core/tablebuilder.h"
#include "core/tableload.h"
#include "core/tablewriter.h"
#include "core/text.h"
#include "support/CoreSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <tuple>

namespace {

// The last line gets its line end too, so an empty list gives an empty file rather than one blank
// line. The text is encoded to the code page first, as the loader reads bytes from disk.
QByteArray Joined(const QStringList& Lines, const QByteArray& LineEnd = "\r\n") {
  QByteArray Bytes;
  for (const QString& Line : Lines)
    Bytes += EncodeAnsi(Line) + LineEnd;
  return Bytes;
}

struct TLoadCase {
  // Also becomes the last part of the test's name, so it has to be unique in its list and made of
  // ASCII letters, digits or underscores, or GoogleTest refuses it.
  const char* Name;
  QStringList DefLines;
  QStringList CurLines;
  // The rows in table order, separators included. The number that ends a row is 2 with both texts,
  // 3 with a default string but no translation, and 4 without a default string, even when the
  // translation has a value.
  std::vector<TRow> Rows;
  // Counts rows and not distinct identifiers: an identifier defined twice and translated once
  // gives 2 of 2. Rows without a default string are in neither counter.
  int64_t Translated;
  int64_t Total;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const TLoadCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class LoadCaseTest : public ::testing::TestWithParam<TLoadCase> {};

TEST_P(LoadCaseTest, GivesTheRowsAndCounters) {
  const TLoadCase& C = GetParam();
  TTempFolder Folder;
  TStringTable Table;
  EXPECT_TRUE(Succeeds(LoadStringTable(Table, Folder.Write("Lingua.deflng", Joined(C.DefLines)),
                                       Folder.Write("Italiano.paslng", Joined(C.CurLines)))));
  EXPECT_EQ(RowsOf(Table), C.Rows);
  EXPECT_EQ(Table.Translated(), C.Translated);
  EXPECT_EQ(Table.Total(), C.Total);
}

// Separators stand around a structure row, and two structure rows in a row share one.
// "implementation", in any of the spellings tried here, has three in front when it follows a row
// with a default string, but one after a structure row. A definition with nothing after its "="
// takes the next line as its value, yet that line still gives its own row. In a value over three
// lines the first two are joined without a break, and the third comes after CR LF.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, LoadCaseTest,
    ::testing::Values(
        TLoadCase{"DuplicateIdsBothTakeTheFirstDefinitions",
                  {"  S = 'a';", "  S = 'b';"},
                  {"  S = 'x';", "  S = 'y';"},
                  {{"S", "'a';", "'x';", 2}, {"S", "'a';", "'x';", 2}},
                  2,
                  2},
        TLoadCase{"AnIdOnlyInTheTranslationHasNoRow",
                  {"  S = 'a';"},
                  {"  S = 'x';", "  SSolo = 'y';"},
                  {{"S", "'a';", "'x';", 2}},
                  1,
                  1},
        TLoadCase{"AnIdMissingInTheTranslationIsNotTranslated",
                  {"  S = 'a';", "  T = 'b';"},
                  {"  S = 'x';"},
                  {{"S", "'a';", "'x';", 2}, {"T", "'b';", "", 3}},
                  1,
                  2},
        TLoadCase{"AnEmptyDefinitionLastIsAStructureRow",
                  {"  S = 'a';", "  SVuoto ="},
                  {"  SVuoto = 'v';"},
                  {{"S", "'a';", "", 3}, Sep, {"SVuoto", "", "'v';", 4}, Sep},
                  0,
                  1},
        TLoadCase{"AnEmptyDefinitionTakesTheNextLineIn",
                  {"  SVuoto =", "  SAltro = 'x';"},
                  {},
                  {{"SVuoto", "SAltro = 'x';", "", 3}, {"SAltro", "'x';", "", 3}},
                  0,
                  2},
        TLoadCase{"ImplementationAfterAStatus4RowGetsNoExtraSeparators",
                  {"  S = 'a';", "end", "implementation", "fine."},
                  {"  S = 'x';"},
                  {{"S", "'a';", "'x';", 2},
                   Sep,
                   {"end", "", "", 4},
                   Sep,
                   {"implementation", "", "", 4},
                   Sep,
                   {"fine.", "", "", 4},
                   Sep},
                  1,
                  1},
        TLoadCase{"ImplementationInCapitals",
                  {"  S = 'a';", "IMPLEMENTATION"},
                  {},
                  {{"S", "'a';", "", 3}, Sep, Sep, Sep, {"IMPLEMENTATION", "", "", 4}, Sep},
                  0,
                  1},
        TLoadCase{"ImplementationInMixedCase",
                  {"  S = 'a';", "Implementation"},
                  {},
                  {{"S", "'a';", "", 3}, Sep, Sep, Sep, {"Implementation", "", "", 4}, Sep},
                  0,
                  1},
        TLoadCase{"OnlyImplementationItselfGetsThreeSeparators",
                  {"  S = 'a';", "implementazione"},
                  {},
                  {{"S", "'a';", "", 3}, Sep, {"implementazione", "", "", 4}, Sep},
                  0,
                  1},
        TLoadCase{"BlanksAfterTheSemicolonEndTheDefinition",
                  {"  SMsg = 'Ciao';  ", "  SAltro = 'x';"},
                  {"  SMsg = 'Salve';\t", "  SAltro = 'y';"},
                  {{"SMsg", "'Ciao';", "'Salve';", 2}, {"SAltro", "'x';", "'y';", 2}},
                  2,
                  2},
        TLoadCase{"AValueOverSeveralLinesKeepsItsLineBreaks",
                  {"  S = 'a';"},
                  {"  S = 'Uno ' +", "    'due ' +", "    'tre';"},
                  {{"S", "'a';", "'Uno ' +'due ' +\r\n'tre';", 2}},
                  1,
                  1},
        TLoadCase{"LinesWithoutIdGiveNoRows",
                  {"", "//=====", "    'continua';", "  S == 1;", "  S = 'a';"},
                  {},
                  {{"S", "'a';", "", 3}},
                  0,
                  1}),
    [](const ::testing::TestParamInfo<TLoadCase>& Info) { return std::string(Info.param.Name); });

struct TTableCase {
  const char* Name;
  // The column the identifiers are padded to, with one more blank before the "=". With 4, "S" is
  // written as "S", four blanks and "= 'z';", while a separator row becomes five blanks.
  int Width;
  std::vector<std::pair<QString, QString>> Rows; // caption and current string
  std::vector<QString> Lines;
};

void PrintTo(const TTableCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

// The bytes WriteStringTable gives, the pieces put together, and how many
// pieces there were.
std::pair<QByteArray, int> WrittenTable(const TStringTable& Table) {
  QByteArray Bytes;
  int Pieces = 0;
  // The sink returns true to ask for the next piece. A piece is a view that owns no bytes, so they
  // are copied into Bytes to be compared after the call.
  EXPECT_TRUE(WriteStringTable(Table, [&](QByteArrayView Piece) {
    Bytes += Piece;
    ++Pieces;
    return true;
  }));
  return {Bytes, Pieces};
}

class SaveTableTest : public ::testing::TestWithParam<TTableCase> {};

TEST_P(SaveTableTest, WritesOneLinePerRow) {
  const TTableCase& C = GetParam();
  TStringTable Table;
  // The default string stays empty and the status is the same for all rows, so the expected lines
  // can come from nothing but the caption, the current string and the width.
  for (const auto& [Caption, Current] : C.Rows)
    Table.AppendRow({Caption, QString(), Current, StatusTranslated});
  Table.WidenIds(C.Width);
  EXPECT_EQ(LanguageFileBytes(StringTableText(Table)), AnsiLines(C.Lines));
  // Written from the rows one after the other, without the text of the whole table.
  EXPECT_EQ(WrittenTable(Table).first, AnsiLines(C.Lines));
}

// The width is what WidenIds was given: "SMsg X" is longer than 4, yet the "S" after it is still
// padded to 4. A blank current string drops the "=" but keeps its own blanks, so "SBlank" ends in
// one blank of padding and two of its value. A line break in a caption counts as a character of
// the column: at width 2, "\r" is followed by two blanks, which then start the next line.
INSTANTIATE_TEST_SUITE_P(
    Rows, SaveTableTest,
    ::testing::Values(
        TTableCase{"AnEmptyTableWritesAnEmptyFile", 9, {}, {}},
        TTableCase{"ASeparatorRowIsWrittenAsBlanks", 4, {{"", ""}}, {"     "}},
        TTableCase{"ALongIdWithABlankGetsItsEqualsDirectlyAfterIt",
                   4,
                   {{"SMsg X", "'y';"}, {"S", "'z';"}},
                   {"SMsg X= 'y';", "S    = 'z';"}},
        TTableCase{"AnEmptiedCurrentStringIsWrittenWithoutEquals",
                   6,
                   {{"SMsg", ""}, {"SBlank", "  "}},
                   {"SMsg   ", "SBlank   "}},
        TTableCase{"AStructureRowWithAValueKeepsIt", 3, {{"unit X;", "'v';"}}, {"unit X;= 'v';"}},
        TTableCase{"AValueOverSeveralLinesGoesOnAtColumnOne",
                   4,
                   {{"SMsg", "'Uno ' +'due ' +\r\n'tre';"}},
                   {"SMsg = 'Uno ' +'due ' +", "'tre';"}},
        TTableCase{"EveryLineBreakBecomesCrLf",
                   1,
                   {{"S", "'a' +\n'b' +\r'c' +\r\n\r\n'd';"}},
                   {"S = 'a' +", "'b' +", "'c' +", "", "'d';"}},
        TTableCase{"ACharacterTheCodePageCannotHoldBecomesAQuestionMark",
                   1,
                   {{"S", QString::fromUtf8("'Ω €';")}},
                   {QString::fromUtf8("S = '? €';")}},
        TTableCase{"ACharacterBeyondTheBasicPlaneBecomesOneQuestionMark",
                   1,
                   {{"S", QString::fromUtf8("'\U0001F600';")}},
                   {"S = '?';"}},
        TTableCase{"ALineBreakEndingAValueEndsALineOfItsOwn",
                   1,
                   {{"S", "'a';\r"}, {"T", "'b';\n"}},
                   {"S = 'a';", "", "T = 'b';", ""}},
        TTableCase{
            "ALineBreakInASeparatorRowsCaptionEndsItsLine", 2, {{"\r", "'x';"}}, {"", "  'x';"}}),
    [](const ::testing::TestParamInfo<TTableCase>& Info) { return std::string(Info.param.Name); });

// A table larger than a piece comes in several pieces that make the same bytes
// as the whole text; a sink that fails stops the writing at once.
TEST(SaveTable, ALargeTableComesInPiecesThatMakeTheWholeFile) {
  TStringTable Table;
  // A row with a five-digit number takes 45 bytes: 13 for the padded identifier, 2 for "= ", 17
  // for the first line of the value, 9 for the second and two line ends. The whole file is about
  // 1.3 million bytes. The accented letter and the lone line feed make the encoding and the line
  // ends part of the comparison as well.
  for (int Index = 0; Index < 30000; ++Index)
    Table.AppendRow({QStringLiteral("SMsg%1").arg(Index), QString(),
                     QStringLiteral("'Testo %1 \u00e8' +\n'a capo';").arg(Index),
                     StatusTranslated});
  Table.WidenIds(12);
  const auto [Bytes, Pieces] = WrittenTable(Table);
  EXPECT_EQ(Bytes, LanguageFileBytes(StringTableText(Table)));
  EXPECT_GT(Pieces, 1);

  int Calls = 0;
  // The sink accepts the first piece and refuses the second. A count of 2 shows that no third call
  // follows the refusal, which needs a table of at least two pieces, as checked just above.
  EXPECT_FALSE(WriteStringTable(Table, [&](QByteArrayView) { return ++Calls < 2; }));
  EXPECT_EQ(Calls, 2);
}

TEST(LoadStringTable, TheElevenLineExampleGivesItsRowsAndCounters) {
  TTempFolder Folder;
  TStringTable Table;
  // Set below the longest identifier, so that the 9 expected at the end can come from nothing but
  // the load.
  Table.WidenIds(3);
  EXPECT_TRUE(Succeeds(LoadStringTable(Table, Folder.CopyFixture("lang_example.deflng"),
                                       Folder.CopyFixture("lang_example.paslng"))));
  EXPECT_EQ(RowsOf(Table), ExampleRows());
  EXPECT_EQ(Table.Translated(), 2);
  EXPECT_EQ(Table.Total(), 2);
  EXPECT_EQ(Table.MaxIdLen(), 9);
}

// The index answers every identifier as the lookup in the file on disk does, so
// both give the same table: on the fixtures and on the examples.
TEST(LoadStringTable, TheIndexGivesTheTableOfOneReadingPerLookup) {
  // The folder macros must expand to string literals, as they are joined with the file names at
  // compile time.
  const std::vector<std::pair<QString, QString>> Pairs = {
      {ORVANE_FIXTURES "/lang_example.deflng", ORVANE_FIXTURES "/lang_example.paslng"},
      {ORVANE_FIXTURES "/lang_tricky.deflng", ORVANE_FIXTURES "/lang_tricky.paslng"},
      {ORVANE_FIXTURES "/editing.deflng", ORVANE_FIXTURES "/editing.paslng"},
      {ORVANE_EXAMPLES "/Velaria.deflng", ORVANE_EXAMPLES "/Francese.paslng"},
      {ORVANE_EXAMPLES "/Velaria.deflng", ORVANE_EXAMPLES "/Tedesco.paslng"}};
  for (const auto& [DefFile, CurFile] : Pairs) {
    TStringTable Indexed;
    EXPECT_TRUE(Succeeds(LoadStringTable(Indexed, DefFile, CurFile)));
    TStringTable PerLookup;
    // The rows come from the lines of the default file here too. What differs is the lookup, which
    // goes back to the file for each identifier asked, so a difference between the tables points
    // to the index.
    BuildStringTable(
        PerLookup, VALUE_OF(ReadTextFileLines(DefFile)),
        [&DefFile](const QString& Id) { return VALUE_OF(FindStringInFile(DefFile, Id)); },
        [&CurFile](const QString& Id) { return VALUE_OF(FindStringInFile(CurFile, Id)); });
    EXPECT_EQ(RowsOf(Indexed), RowsOf(PerLookup)) << qPrintable(CurFile);
    EXPECT_EQ(Indexed.Translated(), PerLookup.Translated());
    EXPECT_EQ(Indexed.Total(), PerLookup.Total());
    // Two empty tables would be equal as well, so this keeps a pair of files without any string
    // from passing unnoticed.
    EXPECT_GT(Indexed.Total(), 0);
  }
}

// Both builds tell the progress after every 256 lines and after the last, with
// the non-blank lines so far; a table built from the lines of another file than
// the default file answers every row as the lookups in the files do.
TEST(BuildStringTable, TellsItsProgressEvery256LinesAndAfterTheLast) {
  QStringList DefLines;
  QStringList RowLines;
  for (int I = 0; I < 600; ++I) {
    DefLines << (I % 5 == 0 ? QString() : QStringLiteral("  SId%1 = 'Valore %1';").arg(I));
    // The numbers run backwards and the blanks fall on other lines than in DefLines, so row order
    // and lookup order differ. Some rows also ask for an identifier that the defaults lack, such
    // as SId595, whose line is blank there.
    RowLines << (I % 7 == 0 ? QString() : QStringLiteral("  SId%1 = 'Riga';").arg(599 - I));
  }
  const QStringList CurLines = {QStringLiteral("  SId1 = 'Uno';"),
                                QStringLiteral("  SId598 = 'Due' +"),
                                QStringLiteral("    ' righe';")};
  using TCalls = std::vector<std::pair<int64_t, int64_t>>;
  const auto Recorder = [](TCalls& Calls) {
    // The callback holds a reference to the vector, so the vector has to live until the build has
    // returned.
    return [&Calls](int64_t NonBlank, int64_t Count) { Calls.emplace_back(NonBlank, Count); };
  };
  const TLookupIndex Defaults(DefLines);
  const TLookupIndex Current(CurLines);
  TCalls OfLines;
  TCalls OfIndex;
  TStringTable FromLines;
  TStringTable FromIndex;
  BuildStringTable(
      FromLines, DefLines, [&](const QString& Id) { return Defaults.Find(Id); },
      [&](const QString& Id) { return Current.Find(Id); }, Recorder(OfLines));
  // The first index gives the rows, the second the default strings and the third the translations.
  // Here the default file serves as both of the first two, as in a normal load.
  BuildStringTable(FromIndex, Defaults, Defaults, Current, Recorder(OfIndex));
  const TCalls Expected = {{204, 600}, {409, 600}, {480, 600}};
  EXPECT_EQ(OfLines, Expected);
  EXPECT_EQ(OfIndex, Expected);
  EXPECT_EQ(RowsOf(FromIndex), RowsOf(FromLines));

  TStringTable OfRowLines;
  BuildStringTable(
      OfRowLines, RowLines, [&](const QString& Id) { return Defaults.Find(Id); },
      [&](const QString& Id) { return Current.Find(Id); });
  TStringTable OfRowIndex;
  // The index of the rows is a temporary that is gone after this statement, while the rows are
  // read in the next one. The table must therefore not depend on that index once it is built.
  BuildStringTable(OfRowIndex, TLookupIndex(RowLines), Defaults, Current);
  EXPECT_EQ(RowsOf(OfRowIndex), RowsOf(OfRowLines));
  // SId1 and SId598 are the two translated identifiers, and both have a row and a default string
  // here: neither number is a multiple of 5, and their lines, 598 and 1, are no multiples of 7.
  EXPECT_EQ(OfRowIndex.Translated(), 2);
}

TEST(LoadStringTable, AFileThatCannotBeReadIsNamedAndLeavesTheTableEmpty) {
  TTempFolder Folder;
  const QString DefFile = Folder.CopyFixture("lang_example.deflng");
  const QString Pipe = Folder.FilePath("Tubo.paslng");
  // Opening a pipe for reading waits until somebody writes to it, and nobody does here. A load
  // that simply opened the path would hang the test instead of failing.
  ASSERT_EQ(mkfifo(Pipe.toLocal8Bit().constData(), 0600), 0);
  const QString Dir = Folder.FilePath("Cartella.paslng");
  ASSERT_TRUE(QDir().mkpath(Dir));
  // One of the two paths is bad in each case and the other is a readable file, so the name in the
  // error can be checked exactly. The last case puts the folder in the place of the default file.
  for (const auto& [Def, Cur, Named] :
       {std::tuple{DefFile, Pipe, Pipe}, std::tuple{DefFile, Dir, Dir},
        std::tuple{Dir, DefFile, Dir}}) {
    TStringTable Table;
    // Fills the table first. On a table that was empty from the start, the checks for zero rows
    // and counters below would prove nothing about the failed load.
    ASSERT_TRUE(Succeeds(LoadStringTable(Table, DefFile, QString())));
    const TResult<> Loaded = LoadStringTable(Table, Def, Cur);
    // Has to be an ASSERT, as the lines below ask for the error, which a successful result does
    // not have.
    ASSERT_FALSE(Loaded) << "no failure for " << qPrintable(Named);
    EXPECT_EQ(Loaded.Error().File, Named);
    EXPECT_NE(Loaded.Error().Text, "");
    EXPECT_EQ(Table.RowCount(), 0);
    EXPECT_EQ(Table.Total(), 0);
    EXPECT_EQ(Table.Translated(), 0);
  }
}

TEST(LoadStringTable, AMissingTranslationFileLeavesEveryIdUntranslated) {
  TTempFolder Folder;
  TStringTable Table;
  // The translation file is never created. That is a success with nothing translated, unlike a
  // path that exists but cannot be read as a file, which is an error.
  EXPECT_TRUE(Succeeds(LoadStringTable(Table, Folder.CopyFixture("lang_example.deflng"),
                                       Folder.FilePath("No.paslng"))));
  EXPECT_EQ(Table.Translated(), 0);
  EXPECT_EQ(Table.Total(), 2);
  for (const TRow& Row : RowsOf(Table))
    EXPECT_EQ(Row.Image, Row.Def.isEmpty() ? 4 : 3);
}

// A table of the shape: separator, two rows to translate, a structure row, one
// more row to translate, and a last structure row.
TStringTable SmallTable() {
  // The indexes the cases below rely on: 0 SUno, 1 SDue, 2 separator, 3 const, 4 separator, 5
  // STre, 6 end. One row, SUno, counts as translated at the start. A row added or moved here
  // shifts the expected numbers of the apply and FindRowId tests.
  TStringTable Table;
  Table.AppendRow({"SUno", "'Uno';", "'One';", StatusTranslated});
  Table.AppendRow({"SDue", "'Due';", "", StatusUntranslated});
  Table.AppendRow({});
  Table.AppendRow({"const", "", "", StatusNoDefault});
  Table.AppendRow({});
  Table.AppendRow({"STre", "'Tre';", "", StatusUntranslated});
  Table.AppendRow({"end.", "", "", StatusNoDefault});
  return Table;
}

struct TApplyCase {
  const char* Name;
  qsizetype Row;
  QString Edited;
  // The text offered for undo. It is handed in by the caller and need not be what the row holds at
  // that moment.
  QString Saved;
  bool Wrap;
  QString Stored;
  int Status;
  int64_t Translated;
  qsizetype Next;
  // The row the undo belongs to, or -1 when there is nothing to undo, as in the cases without a
  // saved text.
  int32_t UndoIndex;
};

void PrintTo(const TApplyCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class ApplyTest : public ::testing::TestWithParam<TApplyCase> {};

TEST_P(ApplyTest, StoresTheTextCountsAndMovesOn) {
  const TApplyCase& C = GetParam();
  TStringTable Table = SmallTable();
  // The fourth argument is the reference text that the edited one is compared with; here it is the
  // default string of the row itself.
  const TStringTable::TApplied Applied =
      Table.Apply(C.Row, C.Edited, C.Saved, Table.Row(C.Row).Default, C.Wrap);
  EXPECT_EQ(Applied.Stored, C.Stored);
  EXPECT_EQ(Table.Row(C.Row).Current, C.Stored);
  EXPECT_EQ(Table.Row(C.Row).Status, C.Status);
  EXPECT_EQ(Table.Translated(), C.Translated);
  EXPECT_EQ(Applied.NextRow, C.Next);
  EXPECT_EQ(Table.UndoIndex(), C.UndoIndex);
  EXPECT_EQ(Table.UndoText(), C.UndoIndex < 0 ? QString() : C.Saved);
}

// The counts start from 1. "Zwei" in the empty row 1 makes it 2 and moves on to row 5, past the
// separator, const and separator at 2 to 4. A new text in row 0 leaves it at 1, and a blank one
// brings it down to 0 with status 3. From row 5 the move ends on row 6 although that is a
// structure row, since no row to translate follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyTest,
    ::testing::Values(TApplyCase{"ATextForAnEmptyRowCountsAndSkipsStructureRows", 1, "Zwei", "",
                                 true, "'Zwei';", 2, 2, 5, -1},
                      TApplyCase{"ANewTextForATranslatedRowKeepsTheCount", 0, "Eins", "'One';",
                                 true, "'Eins';", 2, 1, 1, 0},
                      TApplyCase{"ABlankTextEmptiesTheRowWhichIsUntranslatedAgain", 0, " \t\r\n",
                                 "'One';", true, "", 3, 0, 1, 0},
                      TApplyCase{"WithoutWrappingTheTextIsStoredAsTyped", 1, "Zwei", "", false,
                                 "Zwei", 2, 2, 5, -1},
                      TApplyCase{"TheReferenceTextIsStoredUnwrapped", 1, "'Due';", "", true,
                                 "'Due';", 2, 2, 5, -1},
                      TApplyCase{"ACharacterOutsideTheCodePageBecomesAQuestionMark", 1,
                                 QString::fromUtf8("Ω €"), "", false, QString::fromUtf8("? €"), 2,
                                 2, 5, -1},
                      TApplyCase{"TheRowBeforeOnlyStructureRowsMovesToTheLastRow", 5, "Drei", "",
                                 true, "'Drei';", 2, 2, 6, -1},
                      // "end." has no default string: its text counts nowhere.
                      TApplyCase{"TheLastRowStays", 6, "x", "", false, "x", 2, 1, 6, -1}),
    [](const ::testing::TestParamInfo<TApplyCase>& Info) { return std::string(Info.param.Name); });

// Rows whose status says otherwise than their texts (as a table may be given
// them) never push the count above the total nor below zero.
TEST(StringTable, CountsNeverGoAboveTheTotalNorBelowZero) {
  TStringTable Full;
  Full.AppendRow({"SUno", "'Uno';", "'One';", StatusTranslated});
  // Marked as translated without having a text. The count of 2 checked next shows that appending
  // goes by the status given and not by the texts.
  Full.AppendRow({"SDue", "'Due';", "", StatusTranslated});
  ASSERT_EQ(Full.Translated(), 2);
  // The row goes from no text to a text, which would normally add one and give 3 of 2.
  Full.Apply(1, "Zwei", "", "'Due';", true);
  EXPECT_EQ(Full.Translated(), 2);
  TStringTable None;
  None.AppendRow({"SUno", "'Uno';", "'One';", StatusUntranslated});
  ASSERT_EQ(None.Translated(), 0);
  // The opposite way: a text is removed from a row that was never counted, which would give -1
  // without the lower bound.
  None.Apply(0, "", "", "'Uno';", true);
  EXPECT_EQ(None.Translated(), 0);
}

// A row whose reference has no value but whose translation has one can be
// edited; it is no row to translate, whatever is applied to it: the count of
// translated rows stays true, and "next to translate" passes over it.
TEST(StringTable, ARowWithoutADefaultStringNeitherCountsNorBecomesOneToTranslate) {
  TTempFolder Folder;
  TStringTable Table;
  EXPECT_TRUE(Succeeds(LoadStringTable(
      Table,
      Folder.Write("Lingua.deflng",
                   AnsiLines({"const", "  SSolo", "  SUno = 'Uno';", "  SDue = 'Due';"})),
      Folder.Write("Italiano.paslng",
                   AnsiLines({"const", "  SSolo = 'Solo';", "  SUno = 'One';", "  SDue"})))));
  // The load gives const at 0, a separator at 1, SSolo at 2, a separator at 3, SUno at 4 and SDue
  // at 5.
  const qsizetype Solo = 2;
  const qsizetype Due = 5;
  ASSERT_EQ(RowsOf(Table)[size_t(Solo)], (TRow{"SSolo", "", "'Solo';", StatusNoDefault}));
  ASSERT_EQ(RowsOf(Table)[size_t(Due)], (TRow{"SDue", "'Due';", "", StatusUntranslated}));
  ASSERT_EQ(Table.Translated(), 1);
  ASSERT_EQ(Table.Total(), 2);
  ASSERT_TRUE(Table.IsEditable(Solo));

  // With its text gone the row has neither a default string nor a translation, so it can no longer
  // be edited. Its status must not turn into untranslated, or the search below would stop at row 2
  // instead of row 5.
  Table.Apply(Solo, "", "'Solo';", "", true);
  EXPECT_EQ(Table.Translated(), 1);
  EXPECT_EQ(Table.Row(Solo).Status, StatusNoDefault);
  EXPECT_FALSE(Table.IsEditable(Solo));
  EXPECT_EQ(NextRowWithStatus(Table, 0, StatusUntranslated, true), Due);
  // SDue is the one row left to translate, so a search that starts on it gives that same row and
  // not -1.
  EXPECT_EQ(NextRowWithStatus(Table, Due, StatusUntranslated, true), Due);

  // Undo puts the saved text back; a new text for the row is no translation either.
  Table.SetCurrent(Solo, "'Solo';");
  Table.Apply(Solo, "Nuovo", "'Solo';", "", true);
  EXPECT_EQ(Table.Translated(), 1);
  Table.Apply(Due, "Zwei", "", "'Due';", true);
  EXPECT_EQ(Table.Translated(), 2);
  EXPECT_EQ(NextRowWithStatus(Table, 0, StatusUntranslated, true), -1);
}

TEST(StringTable, FindRowIdWalksUpToTheNearestIdentifier) {
  const TStringTable Table = SmallTable();
  EXPECT_EQ(Table.FindRowId(2), "SDue");
  // The walk up stops at any caption, also at that of a structure row; it does not look for a row
  // with strings.
  EXPECT_EQ(Table.FindRowId(4), "const");
  EXPECT_EQ(Table.FindRowId(-1), "");
  TStringTable Blank;
  Blank.AddBlankRows(3);
  EXPECT_EQ(Blank.RowCount(), 3);
  // The number asked for is not simply added to the rows that are there: 3 and then 1 leave 3, not
  // 4.
  Blank.AddBlankRows(1);
  EXPECT_EQ(Blank.RowCount(), 3);
  EXPECT_EQ(Blank.FindRowId(2), "");
}

TEST(FileLookup, AnswersTheFileAsItIsNow) {
  TTempFolder Folder;
  const QString Path = Folder.FilePath("Italiano.paslng");
  // The file need not exist yet. A missing file answers with an empty text and not with an error,
  // and the same lookup object finds the file once it is written.
  TFileLookup Lookup(Path);
  EXPECT_EQ(VALUE_OF(Lookup.Find("SMsg")), "");
  Folder.Write("Italiano.paslng", "  SMsg = 'Uno';\r\n");
  EXPECT_EQ(VALUE_OF(Lookup.Find("SMsg")), "'Uno';");
  EXPECT_EQ(VALUE_OF(Lookup.Find("SMsg")), "'Uno';");
  // The new content is exactly as long as the old and written right after it, so the size does not
  // give the change away and the time of the file may hardly differ.
  Folder.Write("Italiano.paslng", "  SMsg = 'Due';\r\n");
  EXPECT_EQ(VALUE_OF(Lookup.Find("SMsg")), "'Due';");
  ASSERT_TRUE(QFile::remove(Path));
  EXPECT_EQ(VALUE_OF(Lookup.Find("SMsg")), "");
  // A folder under the name of the file is a failure, where the removed file just before was an
  // empty answer.
  ASSERT_TRUE(QDir().mkpath(Path));
  EXPECT_FALSE(Lookup.Find("SMsg"));
}

// Settled, the file is read once and its lines again as a lookup needs them:
// a change, a removal or a folder in its place is seen as before.
TEST(FileLookup, ReadsTheLinesOfASettledFileAgain) {
  TTempFolder Folder;
  const QString Path =
      Folder.Write("Italiano.paslng", "  SMsg = 'Uno';\r\n  SAltro = 'A' +\r\n    'B';\r\n");
  // A minute back is what makes the file count as settled. Freshly written, it would take the path
  // of the test above and this one would check nothing new.
  ASSERT_TRUE(SetModified(Path, QDateTime::currentDateTime().addSecs(-60)));
  TFileLookup Lookup(Path);
  // The second round asks the same again, so the answers given from what the first round left
  // behind must match, also for the value over two lines and for the identifier that is not there.
  for (int Time = 0; Time < 2; ++Time) {
    EXPECT_EQ(VALUE_OF(Lookup.Find("SMsg")), "'Uno';");
    EXPECT_EQ(VALUE_OF(Lookup.Find("SAltro")), VALUE_OF(FindStringInFile(Path, "SAltro")));
    EXPECT_EQ(VALUE_OF(Lookup.Find("SNessuno")), "");
  }
  Folder.Write("Italiano.paslng", "  SMsg = 'Due';\r\n");
  EXPECT_EQ(VALUE_OF(Lookup.Find("SMsg")), "'Due';");
  // The changed file becomes settled as well. The first lookup after this meets a new time, the
  // second an unchanged file, and both must give the new text.
  ASSERT_TRUE(SetModified(Path, QDateTime::currentDateTime().addSecs(-60)));
  EXPECT_EQ(VALUE_OF(Lookup.Find("SMsg")), "'Due';");
  EXPECT_EQ(VALUE_OF(Lookup.Find("SMsg")), "'Due';");
  ASSERT_TRUE(QFile::remove(Path));
  EXPECT_EQ(VALUE_OF(Lookup.Find("SMsg")), "");
  ASSERT_TRUE(QDir().mkpath(Path));
  EXPECT_FALSE(Lookup.Find("SMsg"));
}

} // namespace

// The search of the table: any cell of the row, the letters a to z without
// regard to case, other letters as they are.
TEST(StringTable, RowContainsFindsATextInAnyCellIgnoringTheCaseOfAToZ) {
  TStringTable Table;
  Table.AppendRow({"SPerche", "'Perché';", "'Pourquoi';", StatusTranslated});
  Table.AppendRow({});
  struct TCase {
    qsizetype Row;
    QString Typed;
    bool Found;
  };
  // The text "perché" matches the default string because its last letter is the same, while
  // "PERCHÉ" does not, as É and é stay different. The text "perche" is found in the identifier.
  // The two with an apostrophe at a cell border would match if the cells were searched as one
  // joined text: "SPerche" followed by "'Perché';" contains "SPERCHE'".
  const std::vector<TCase> Cases = {
      {0, "sperche", true},     {0, "PERCHÉ", false},   {0, "perché", true},
      {0, "'pourquoi';", true}, {0, "QUOI", true},      {0, "perche", true},
      {0, "';'", false},        {0, "SPERCHE'", false}, {1, "x", false},
  };
  // RowContains expects the searched text already in capitals from a to z, so the caller converts
  // it once and not again for each row.
  for (const TCase& C : Cases)
    EXPECT_EQ(Table.RowContains(C.Row, UpperAscii(C.Typed)), C.Found)
        << "row " << C.Row << ", " << C.Typed.toStdString();
}
