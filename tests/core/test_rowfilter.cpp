// Filtering the rows of the string table: text in a column, plain or a regular
// expression, with or without case; kinds of row; strings only; a regular
// expression that does not compile.

#include "core/rowfilter.h"

#include <gtest/gtest.h>

namespace {

// Rows: 0 a comment row, 1 separator, 2 translated, 3 to translate, 4
// translated with an undoubled apostrophe, 5 separator, 6 a structure row with
// a text of its own, 7 to translate, 8 translated lacking the reference's
// placeholder, 9 translated with an accented reference.
TStringTable Sample() {
  TStringTable Table;
  // A row's position in this list is the row number the tests expect, so a row inserted anywhere
  // but at the end shifts the expected numbers after it. Texts keep their Pascal quotes and
  // closing semicolon, as the patterns below rely on.
  const std::vector<TStringRow> Rows = {
      {"//==== Finestra ====", "", "", StatusNoDefault},
      {},
      {"SOpen", "'Apri file';", "'Open file';", StatusTranslated},
      {"SClose", "'Chiudi';", "", StatusUntranslated},
      {"SAgree", "'D''accordo';", "'d'accord';", StatusTranslated},
      {},
      {"implementation", "", "", StatusNoDefault},
      {"SFileSize", "'Dimensione del file';", "", StatusUntranslated},
      {"SFileName", "'File %s';", "'Fichier';", StatusTranslated},
      {"SCity", QString::fromUtf8("'Città';"), "'Ville';", StatusTranslated},
  };
  for (const TStringRow& Row : Rows)
    Table.AppendRow(Row);
  return Table;
}

// Builds the sample table afresh for each call and returns the numbers of the rows the filter lets
// through. The problem check is passed in as a callback over an index of the same table, so row
// numbers mean the same to both.
std::vector<qsizetype> Rows(const TRowFilter& Filter) {
  const TStringTable Table = Sample();
  const TReferenceIndex Index(Table);
  return MatchingRows(Table, TRowMatcher(Filter),
                      [&Index](qsizetype Row) { return RowHasProblem(Index, Row); });
}

TEST(RowFilterTest, EachColumnKindAndModeLetsThroughItsRows) {
  using C = TFilterColumn;
  using K = TFilterKind;
  struct TCase {
    const char* Name;
    TRowFilter Filter;
    std::vector<qsizetype> Expected;
  };
  // The filter's fields are given by position: text, expression, case, column, kind, strings only.
  // Columns are matched one by one: "file" finds row 2 by its reference and translation, but rows
  // 7 and 8 also by identifier. The anchored "^'File" needs the opening quote and finds only row
  // 8, since row 2 begins with 'Apri.
  const std::vector<TCase> Cases = {
      {"empty filter: every row", {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"text in any column, any case", {"file"}, {2, 7, 8}},
      {"text in the identifier only", {"file", false, false, C::Id}, {7, 8}},
      {"text in the reference only", {"file", false, false, C::Reference}, {2, 7, 8}},
      {"text in the translation only", {"file", false, false, C::Translation}, {2}},
      {"case kept", {"File", false, true, C::Reference}, {8}},
      {"case folded in the translation", {"FICHIER", false, false, C::Translation}, {8}},
      {"case folded beyond ASCII", {QString::fromUtf8("CITTÀ")}, {9}},
      {"plain text is not an expression", {"File.*s", false, false}, {}},
      {"expression", {"^'File", true, false, C::Reference}, {8}},
      {"expression without case", {"^'file", true, false, C::Reference}, {8}},
      {"expression with case", {"^'file", true, true, C::Reference}, {}},
      {"expression over every column", {"^S(Open|Close)$", true}, {2, 3}},
      {"to translate", {"", false, false, C::All, K::Untranslated}, {3, 7}},
      {"translated", {"", false, false, C::All, K::Translated}, {2, 4, 8, 9}},
      {"with problems", {"", false, false, C::All, K::Problems}, {4, 8}},
      {"text and kind together", {"file", false, false, C::All, K::Untranslated}, {7}},
      {"strings only", {"", false, false, C::All, K::All, true}, {2, 3, 4, 7, 8, 9}},
      {"strings only hides a matching comment",
       {"finestra", false, false, C::All, K::All, true},
       {}},
      {"comment row found without strings only", {"finestra"}, {0}},
  };
  // A failed case does not stop the loop, so its name is printed to tell which one it was.
  for (const TCase& Case : Cases)
    EXPECT_EQ(Rows(Case.Filter), Case.Expected) << Case.Name;
}

TEST(RowFilterTest, ProblemsAreAskedOnlyForRowsThatMatchTheRest) {
  const TStringTable Table = Sample();
  const TReferenceIndex Index(Table);
  std::vector<qsizetype> Asked;
  // In the identifier column "file" is found in rows 7 and 8 only; row 2 has it just in its texts.
  const TRowMatcher Matcher({"file", false, false, TFilterColumn::Id, TFilterKind::Problems});
  const std::vector<qsizetype> Found = MatchingRows(Table, Matcher, [&](qsizetype Row) {
    Asked.push_back(Row);
    return RowHasProblem(Index, Row);
  });
  EXPECT_EQ(Found, std::vector<qsizetype>{8});
  // The exact list also fixes the order and that no row is asked twice. Row 7 is asked but not
  // found, as it has no problem.
  EXPECT_EQ(Asked, (std::vector<qsizetype>{7, 8}));
}

TEST(RowFilterTest, AnInvalidExpressionTellsWhyAndMatchesNothing) {
  // An unclosed group, an unclosed character class, a quantifier with nothing to repeat, and a
  // range whose minimum 2 exceeds its maximum 1.
  for (const char* Pattern : {"(", "[a-", "*x", "a{2,1}"}) {
    const TRowMatcher Matcher({Pattern, true});
    EXPECT_FALSE(Matcher.IsValid()) << Pattern;
    EXPECT_FALSE(Matcher.Error().isEmpty()) << Pattern;
    // A pattern that does not compile must give no rows, unlike an empty filter, which gives all
    // ten.
    EXPECT_EQ(Rows({Pattern, true}), std::vector<qsizetype>{}) << Pattern;
  }
  // The same text taken plainly is a valid filter.
  const TRowMatcher Plain({"(", false});
  EXPECT_TRUE(Plain.IsValid());
  EXPECT_TRUE(Plain.Error().isEmpty());
}

TEST(RowFilterTest, EmptyOnlyWhenEveryRowGoesThrough) {
  EXPECT_TRUE(TRowFilter{}.IsEmpty());
  // The expression, case and column settings only say how text is searched, so without text they
  // hide nothing.
  EXPECT_TRUE((TRowFilter{"", true, true, TFilterColumn::Id}.IsEmpty()));
  EXPECT_FALSE(TRowFilter{"x"}.IsEmpty());
  // Kind and strings only hide rows even without text: in the sample they leave four and six of
  // the ten rows.
  EXPECT_FALSE(
      (TRowFilter{"", false, false, TFilterColumn::All, TFilterKind::Translated}.IsEmpty()));
  EXPECT_FALSE(
      (TRowFilter{"", false, false, TFilterColumn::All, TFilterKind::All, true}.IsEmpty()));
}

} // namespace
