// The statistics of a string table: the words and characters of the literals
// of a reference text, and their sums over the rows still to translate and the
// translated ones, on a table loaded from files and after edits.

#include "core/statistics.h"
#include "core/stringtable.h"
#include "core/tableload.h"
#include "support/CoreSupport.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct TCountCase {
  const char* Name;
  QString Value;
  int64_t Words;
  int64_t Chars;
};

void PrintTo(const TCountCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class LiteralCount : public ::testing::TestWithParam<TCountCase> {};

TEST_P(LiteralCount, CountsTheWordsAndCharactersInsideTheLiterals) {
  const TCountCase& Case = GetParam();
  EXPECT_EQ(CountLiteralText(Case.Value), (TTextCount{Case.Words, Case.Chars}))
      << qPrintable(Case.Value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, LiteralCount,
    ::testing::Values(
        TCountCase{"plain", "'Apri file';", 2, 9},
        TCountCase{"blanks_inside_count", "'  Apri  ';", 1, 8},
        TCountCase{"doubled_apostrophe_is_one_character_of_the_word", "'It''s here';", 2, 9},
        TCountCase{"apostrophe_and_hyphens_inside_a_word", "'dell''archivio e-mail';", 2, 20},
        TCountCase{"typographic_apostrophe", QStringLiteral("'l’uomo';"), 1, 6},
        TCountCase{"joiners_at_the_edges_or_doubled_split", "'-prima dopo- a--b a''-b';", 6, 22},
        TCountCase{"accented_letters", QStringLiteral("'Perché è così';"), 3, 13},
        TCountCase{"digits_are_words_and_a_point_splits", "'Versione 2.5';", 3, 12},
        TCountCase{"character_codes_split_and_never_count", "'Riga uno'#13#10'riga due';", 4, 16},
        TCountCase{"a_literal_ends_a_word", "'Auto'#13'mobile';", 2, 10},
        TCountCase{"concatenation_over_lines", "'Uno ' +\r\n'due ' +\r\n'tre';", 3, 11},
        TCountCase{"comment_between_lines", "'Uno ' + // primo pezzo\r\n'due';", 2, 7},
        TCountCase{"slashes_inside_a_literal_count", "'http://x';", 2, 8},
        TCountCase{"constant_and_number_terms", "SPrefisso + 'x' + 5;", 1, 1},
        TCountCase{"only_an_apostrophe", "'''';", 0, 1}, TCountCase{"empty_literal", "'';", 0, 0},
        TCountCase{"no_literal", "5;", 0, 0},
        TCountCase{"unclosed_literal_counts_to_its_end", "'Ciao a", 2, 6}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A reference file with structure rows, an empty definition, translated and
// untranslated rows, accents as Windows-1252 bytes and a value over two lines.
const QByteArray Reference = "unit Lingua;\r\n"
                             "\r\n"
                             "const\r\n"
                             "  SApri = 'Apri il file';\r\n"
                             "  SChiudi = 'Chiudi';\r\n"
                             "  SPerche = 'Perch\xe9 no?';\r\n"
                             "\r\n"
                             "  SDue = 'Prima riga'#13#10 +\r\n"
                             "    'l''altra riga';\r\n"
                             "\r\n"
                             "implementation\r\n"
                             "end.\r\n"
                             "  SVuoto =\r\n";
const QByteArray Translation = "  SApri = 'Open the file, please';\r\n"
                               "  SDue = 'First';\r\n"
                               "  SVuoto = 'x';\r\n";

class TableStatistics : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Succeeds(LoadStringTable(Table, Folder.Write("Lingua.deflng", Reference),
                                         Folder.Write("Inglese.paslng", Translation))));
  }
  qsizetype RowOf(const QString& Id) const {
    for (qsizetype I = 0; I < Table.RowCount(); ++I)
      if (Table.Row(I).Id == Id)
        return I;
    ADD_FAILURE() << qPrintable(Id);
    return -1;
  }
  TTempFolder Folder;
  TStringTable Table;
};

TEST_F(TableStatistics, CountTheReferenceTextsOfTheRowsThatCanBeTranslated) {
  // Untranslated: "Chiudi" and "Perché no?"; translated: "Apri il file" and
  // "Prima riga" + "l'altra riga". The translations themselves and the row
  // without a reference text count nowhere.
  const TTableStatistics Expected{2, 2, {3, 16}, {7, 34}};
  EXPECT_EQ(StatisticsOf(Table), Expected);
  EXPECT_EQ(StatisticsOf(Table).RowsTranslated, Table.Translated());
  EXPECT_EQ(StatisticsOf(Table).RowsTranslated + StatisticsOf(Table).RowsUntranslated,
            Table.Total());
}

TEST_F(TableStatistics, FollowAnApplyAndItsUndo) {
  const qsizetype Row = RowOf(QStringLiteral("SPerche"));
  const QString Saved = Table.Row(Row).Current;
  Table.Apply(Row, QStringLiteral("Why not?"), Saved, Table.Row(Row).Default, true);
  EXPECT_EQ(StatisticsOf(Table), (TTableStatistics{1, 3, {1, 6}, {9, 44}}));
  Table.RestoreRow(Row, Saved, StatusUntranslated);
  EXPECT_EQ(StatisticsOf(Table), (TTableStatistics{2, 2, {3, 16}, {7, 34}}));
  // Emptying a translated row puts its words back among those to translate.
  Table.Apply(RowOf(QStringLiteral("SApri")), QString(), QString(), QString(), true);
  EXPECT_EQ(StatisticsOf(Table), (TTableStatistics{3, 1, {6, 28}, {4, 22}}));
  EXPECT_EQ(StatisticsOf(Table).RowsTranslated, Table.Translated());
}

TEST(TableStatisticsEmpty, AnEmptyTableCountsNothing) {
  EXPECT_EQ(StatisticsOf(TStringTable()), TTableStatistics());
}

} // namespace
