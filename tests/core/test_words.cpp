// The words of the literals of a value, which the spell check reads: what is a
// word, where it stands, and what is passed over.

#include "core/words.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList TextsOf(const std::vector<TLiteralWord>& Words) {
  QStringList Texts;
  for (const TLiteralWord& Word : Words)
    Texts.append(Word.Text);
  return Texts;
}

struct TWordsCase {
  const char* Value;
  QStringList Words;
  bool StartsInLiteral = false;
};

class ValueWordsTest : public ::testing::TestWithParam<TWordsCase> {};

TEST_P(ValueWordsTest, ReadsTheWordsInsideTheLiteralsOnly) {
  const TWordsCase& Case = GetParam();
  const QString Value = QString::fromUtf8(Case.Value);
  EXPECT_EQ(TextsOf(ValueWords(Value, Case.StartsInLiteral)), Case.Words)
      << "value ‹" << Case.Value << "›";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueWordsTest,
    ::testing::ValuesIn(std::vector<TWordsCase>{
        {"'Apri il file';", {"Apri", "il", "file"}},
        // Punctuation around a word is not part of it.
        {"'(Avviso: «file» aperto, chiudere?)';", {"Avviso", "file", "aperto", "chiudere"}},
        {"'Attendere...';", {"Attendere"}},
        {"'Perché così…';", {"Perché", "così"}},
        // Placeholders, numbers and codes are no words.
        {"'Copia di %s (%d di %1) al 50%%';", {"Copia", "di", "di", "al"}},
        {"'%-10s|%.2f MB';", {"MB"}},
        {"'Versione 4, x64';", {"Versione"}},
        {"'Riga uno'#13#10'riga due';", {"Riga", "uno", "riga", "due"}},
        {"#13#10'Fine'#9;", {"Fine"}},
        // Accelerators go, "&&" is no word.
        {"'&Apri file';", {"Apri", "file"}},
        {"'Sa&lva tutto';", {"Salva", "tutto"}},
        {"'Salva && esci';", {"Salva", "esci"}},
        {"'Tom&&Jerry';", {}},
        // Apostrophes: written twice in a value, read as one.
        {"'L''utente dell''applicazione';", {"L'utente", "dell'applicazione"}},
        {"'''citato''';", {"citato"}},
        {"'l’application';", {"l’application"}},
        {"'e-mail - fine';", {"e-mail", "fine"}},
        // Constant names, identifiers and comments stand outside the literals.
        {"'Copia di ' + SNomeFile + ' in corso';", {"Copia", "di", "in", "corso"}},
        {"'Apri'; // commento sbagliatto", {"Apri"}},
        {"SSetupTitle;", {}},
        // Names in mixed case, file names, paths and addresses are passed over.
        {"'Benvenuti in OrvaneTranslator';", {"Benvenuti", "in"}},
        {"'Apri setup.ini in C:\\Programmi';", {"Apri", "in"}},
        {"'Scrivere a info@velaria.example';", {"Scrivere", "a"}},
        {"'ATTENZIONE';", {"ATTENZIONE"}},
        // A literal that does not close ends with its line.
        {"'Apri fi\r\nSNome 'le';", {"Apri", "fi", "le"}},
        // Typed text that an apply will wrap starts inside a literal.
        {"Apri il file", {"Apri", "il", "file"}, true},
        {"Apri l''archivio';", {"Apri", "l'archivio"}, true},
        {"Apri il file", {}, false},
    }));

TEST(ValueWords, GivesEachWordItsPlaceInTheValue) {
  const QString Value = QStringLiteral("'&Apri l''archivio' + SNome + 'ora';");
  const std::vector<TLiteralWord> Words = ValueWords(Value);
  ASSERT_EQ(Words.size(), 3U);
  for (const auto& [Word, Written] : {std::pair{Words[0], QStringLiteral("&Apri")},
                                      {Words[1], QStringLiteral("l''archivio")},
                                      {Words[2], QStringLiteral("ora")}})
    EXPECT_EQ(Value.mid(Word.Start, Word.Length), Written);
}

TEST(LiteralTextWords, ReadsASingleApostropheWhenTheTextIsAsItReads) {
  EXPECT_EQ(TextsOf(LiteralTextWords(u"L'utente e l''altro", false)),
            QStringList({QStringLiteral("L'utente"), QStringLiteral("e")}));
}

} // namespace
