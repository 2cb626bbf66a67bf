// Moving through the string table by kind of row: to translate, with a
// problem, translatable at all; and the list of every problem of a table.

#include "core/navigation.h"

#include <gtest/gtest.h>

namespace {

// A table from (default, current) pairs; a pair of empty texts is a separator.
TStringTable TableOf(const std::vector<std::pair<QString, QString>>& Rows) {
  TStringTable Table;
  // N advances only for rows that get an identifier, so identifiers do not follow row numbers: in
  // Sample row 1 is SId0 and row 6, after two separators, is SId4.
  int N = 0;
  for (const auto& [Default, Current] : Rows)
    Table.AppendRow(
        {Default.isEmpty() && Current.isEmpty() ? QString() : QStringLiteral("SId%1").arg(N++),
         Default, Current, StatusOf(Default, Current)});
  return Table;
}

// Rows 1, 3 and 6 are to translate; rows 0 and 5 are separators; row 4 has a
// current text broken by an undoubled apostrophe, row 7 lacks the reference's
// placeholder.
TStringTable Sample() {
  // The tests below name these rows by number, and the last one is row 8. Adding, removing or
  // moving a row here shifts the expected values of every test that uses Sample.
  return TableOf({{"", ""},
                  {"'Uno';", ""},
                  {"'Due';", "'Two';"},
                  {"'Tre';", ""},
                  {"'D''accordo';", "'d'accord';"},
                  {"", ""},
                  {"'Sei';", ""},
                  {"'File %s';", "'File';"},
                  {"'Otto';", "'Eight';"}});
}

TEST(NavigationTest, RowsToTranslateInBothDirectionsWrapAround) {
  const TStringTable Table = Sample();
  struct TCase {
    qsizetype From;
    bool Forward;
    qsizetype Expected;
  };
  // A start outside the table counts as standing just past an end: -1 forward begins at row 0 and
  // finds 1, -1 backward begins at row 8 and finds 6, and 99 gives the same two answers. From a
  // row inside, the search begins at its neighbour, so 6 forward goes through 7, 8 and 0 before it
  // reaches 1.
  const std::vector<TCase> Cases = {
      {-1, true, 1}, {1, true, 3},   {3, true, 6},   {6, true, 1},  {8, true, 1},
      {0, true, 1},  {-1, false, 6}, {6, false, 3},  {3, false, 1}, {1, false, 6},
      {2, false, 1}, {99, true, 1},  {99, false, 6},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(NextRowWithStatus(Table, Case.From, StatusUntranslated, Case.Forward), Case.Expected)
        << Case.From << (Case.Forward ? " forward" : " backward");
}

TEST(NavigationTest, TheOnlyMatchingRowIsFoundFromItselfAndNoMatchGivesMinusOne) {
  // Row 1 is the only untranslated row. The starting row is tried last, after the whole circle, so
  // a search from it answers 1 again in both directions and not -1.
  const TStringTable One = TableOf({{"'Uno';", "'One';"}, {"'Due';", ""}, {"'Tre';", "'Three';"}});
  EXPECT_EQ(NextRowWithStatus(One, 1, StatusUntranslated, true), 1);
  EXPECT_EQ(NextRowWithStatus(One, 1, StatusUntranslated, false), 1);
  const TStringTable Done = TableOf({{"'Uno';", "'One';"}, {"", ""}});
  EXPECT_EQ(NextRowWithStatus(Done, 0, StatusUntranslated, true), -1);
  EXPECT_EQ(NextRowWithStatus(Done, -1, StatusUntranslated, false), -1);
  EXPECT_EQ(NextRowWithStatus(TStringTable(), -1, StatusUntranslated, true), -1);
}

TEST(NavigationTest, RowsWithProblemsAreThoseWhoseCurrentTextFailsAgainstTheDefault) {
  const TStringTable Table = Sample();
  const TReferenceIndex Index(Table);
  // The same wrapping search, with the choice of row left to a predicate: a row matches when its
  // list of problems is not empty.
  const auto NextRowWithProblem = [&Table, &Index](qsizetype From, bool Forward) {
    return FindRowWrapping(Table, From, Forward,
                           [&Index](qsizetype Row) { return !RowProblems(Index, Row).empty(); });
  };
  EXPECT_EQ(NextRowWithProblem(-1, true), 4);
  EXPECT_EQ(NextRowWithProblem(4, true), 7);
  EXPECT_EQ(NextRowWithProblem(7, true), 4);
  // Only rows 4 and 7 have problems. Going back from 4 passes 3 to 0, wraps to 8 and stops at 7.
  EXPECT_EQ(NextRowWithProblem(4, false), 7);
  EXPECT_EQ(NextRowWithProblem(-1, false), 7);
  // Untranslated rows and valid translations have none.
  for (qsizetype Row : {0, 1, 2, 3, 5, 6, 8})
    EXPECT_TRUE(RowProblems(Index, Row).empty()) << Row;
}

TEST(NavigationTest, TranslatableRowsStepOverSeparatorsAndStopAtTheEnds) {
  const TStringTable Table = Sample();
  struct TCase {
    qsizetype From;
    bool Forward;
    qsizetype Expected;
  };
  // This move does not wrap: 8 forward and 1 backward give -1, the latter because only separator 0
  // lies before it. From -1 backward it still starts at the end and finds 8. Row 4 counts although
  // its text is broken, since being translatable does not depend on the current text.
  const std::vector<TCase> Cases = {
      {-1, true, 1}, {0, true, 1},   {4, true, 6},   {8, true, -1},
      {6, false, 4}, {1, false, -1}, {-1, false, 8}, {0, false, -1},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(NextTranslatableRow(Table, Case.From, Case.Forward), Case.Expected)
        << Case.From << (Case.Forward ? " forward" : " backward");
}

// Sample rows 2, 3, 5, 7 and 8 make the set: row 1 to translate and row 6 are
// outside it, row 5 is a separator inside it.
TEST(NavigationTest, MovesWithinASetOfRowsPassTheRowsOutsideIt) {
  const TStringTable Table = Sample();
  // The set is a predicate on row numbers, tested in addition to the kind of row. An empty one, as
  // in the last loop of this test, restricts nothing.
  const TRowSet Among = [](qsizetype Row) { return Row == 2 || Row == 3 || Row == 5 || Row >= 7; };
  struct TCase {
    const char* Name;
    qsizetype Found;
    qsizetype Expected;
  };
  // From 3, the untranslated rows 6 and 1 are outside the set, so the circle closes on 3 itself.
  // Backward from 2 there are only row 1, outside, and separator 0, hence -1. The move after an
  // apply never gives -1 here: with no translatable row ahead it stays on 8, or ends on separator
  // 5 when that is all the set has left.
  const std::vector<TCase> Cases = {
      {"to translate, forward, wrapping past row 6 and row 1",
       NextRowWithStatus(Table, 3, StatusUntranslated, true, Among), 3},
      {"to translate from outside the set",
       NextRowWithStatus(Table, 1, StatusUntranslated, true, Among), 3},
      {"translatable forward passes row 6", NextTranslatableRow(Table, 3, true, Among), 7},
      {"translatable backward passes row 1", NextTranslatableRow(Table, 2, false, Among), -1},
      {"apply moves past the separator and row 6", NextRowAfterApply(Table, 3, Among), 7},
      {"apply on the last row of the set stays", NextRowAfterApply(Table, 8, Among), 8},
      {"apply before only a separator of the set ends on it",
       NextRowAfterApply(Table, 4, [](qsizetype Row) { return Row == 5; }), 5},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(Case.Found, Case.Expected) << Case.Name;
  // Over every row the move after an apply is the table's own.
  for (qsizetype Row = 0; Row < Table.RowCount(); ++Row)
    EXPECT_EQ(NextRowAfterApply(Table, Row, {}), Table.NextRowAfter(Row)) << Row;
}

TEST(NavigationTest, TableProblemsListsEveryProblemOfEveryRowInTableOrder) {
  // Not const, because the row appended next becomes row 9, after the nine of Sample.
  TStringTable Table = Sample();
  // A row with two problems gives two entries.
  Table.AppendRow({QStringLiteral("SNove"), QStringLiteral("'Nove %d.';"),
                   QStringLiteral("'Nine';"), StatusTranslated});
  // The index is a temporary that ends with this statement, so the entries read below must not
  // depend on it.
  const std::vector<TRowProblem> Problems = TableProblems(TReferenceIndex(Table));
  std::vector<std::pair<qsizetype, TCheckKind>> Found;
  for (const TRowProblem& Entry : Problems)
    Found.emplace_back(Entry.Row, Entry.Problem.Kind);
  // Row 9 lacks both the %d and the final full stop of its default text. The order within a row is
  // checked too: placeholders come before punctuation.
  const std::vector<std::pair<qsizetype, TCheckKind>> Expected = {{4, TCheckKind::Syntax},
                                                                  {7, TCheckKind::Placeholders},
                                                                  {9, TCheckKind::Placeholders},
                                                                  {9, TCheckKind::Punctuation}};
  EXPECT_EQ(Found, Expected);
  EXPECT_EQ(Problems.front().Problem.Message, QStringLiteral("apostrofo non raddoppiato"));
}

} // namespace
