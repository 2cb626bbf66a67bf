// Spell checking: the dictionary a file's name chooses, the dictionaries of a
// folder, the check of a value's words against a small dictionary of the
// fixtures (one in UTF-8, one in ISO 8859-1), and the user's own words.

#include "core/spelling.h"
#include "support/CoreSupport.h"

#include <gtest/gtest.h>

namespace {

// Runs the spelling functions against two small fixture dictionaries, from the choice of a
// dictionary by file name to the problem reported for a value. The tests that need a speller open
// it through one helper and then ask it for unknown words, suggestions or a whole check. The
// values go in as they stand in a language file, with their quotes, codes and semicolon, because
// picking the words out of the literals is part of what is tested. Each speller gets its personal
// list in a temporary folder, so a word added in one test cannot become known in another.
const QString Fixtures = QStringLiteral(ORVANE_FIXTURES "/dictionaries");

std::unique_ptr<TSpeller> OpenFixture(const QString& Dictionary, const QString& Personal) {
  // The fixtures folder is only read; whatever AddWord writes goes to the Personal path, which the
  // caller places in its own temporary folder.
  return VALUE_OF(TSpeller::Open(Fixtures, Dictionary, Personal));
}

TEST(DictionaryOfFile, TakesTheLanguageThatAWordOfTheNameTells) {
  // Case does not matter, and an underscore parts words as a blank does: "Setup_Olandese v2" gives
  // nl_NL. The whole word has to match, so "Francesco" gives no dictionary although it shares its
  // first seven letters with "Francese".
  const std::pair<const char*, const char*> Cases[] = {
      {"Francese.paslng", "fr_FR"},
      {"/lingue/Tedesco.paslng", "de_DE"},
      {"INGLESE.paslng", "en_US"},
      {"Spagnolo.paslng", "es_ES"},
      {"Italiano.paslng", "it_IT"},
      {"Portoghese.paslng", "pt_PT"},
      {"Setup_Olandese v2.paslng", "nl_NL"},
      {"French.paslng", "fr_FR"},
      // No word of the name is a language; the folder does not count.
      {"Lingua1.paslng", ""},
      {"Francesco.paslng", ""},
      {"/Francese/Copia.paslng", ""},
  };
  for (const auto& [Name, Dictionary] : Cases)
    EXPECT_EQ(DictionaryOfFile(QString::fromUtf8(Name)), QLatin1String(Dictionary)) << Name;
}

TEST(DictionariesIn, ListsTheDictionariesWithBothTheirFiles) {
  TTempFolder Folder;
  // Only fr_FR has both its .aff and its .dic; de_DE lacks the first and it_IT the second, so
  // neither may be listed.
  for (const char* Name : {"fr_FR.aff", "fr_FR.dic", "de_DE.dic", "it_IT.aff", "readme.txt"})
    Folder.Write(QLatin1String(Name), "1\nx\n");
  EXPECT_EQ(DictionariesIn(Folder.Path()), QStringList{QStringLiteral("fr_FR")});
  EXPECT_EQ(DictionariesIn(Fixtures),
            QStringList({QStringLiteral("de_DE"), QStringLiteral("fr_FR")}));
  // A folder that does not exist gives an empty list and not a failure.
  EXPECT_EQ(DictionariesIn(Folder.FilePath(QStringLiteral("none"))), QStringList());
}

TEST(SpellerOpen, FailsNamingTheMissingDictionary) {
  TTempFolder Folder;
  // The folder is empty, so both files are missing; the error is expected to name the .aff.
  const TResult<std::unique_ptr<TSpeller>> Missing =
      TSpeller::Open(Folder.Path(), QStringLiteral("fr_FR"), Folder.FilePath("fr_FR.txt"));
  ASSERT_FALSE(Missing);
  EXPECT_EQ(Missing.Error().Kind, TErrorKind::Missing);
  EXPECT_TRUE(Missing.Error().File.endsWith(QStringLiteral("fr_FR.aff")));
}

struct TSpellCase {
  const char* Dictionary;
  const char* Value;
  // In the order of first appearance, because the lists are compared element by element.
  QStringList Unknown;
};

class UnknownWordsTest : public ::testing::TestWithParam<TSpellCase> {};

TEST_P(UnknownWordsTest, NamesTheWordsOfTheLiteralsThatTheDictionaryLacks) {
  const TSpellCase& Case = GetParam();
  TTempFolder Folder;
  const std::unique_ptr<TSpeller> Speller =
      OpenFixture(QLatin1String(Case.Dictionary), Folder.FilePath("own.txt"));
  EXPECT_EQ(UnknownWords(QString::fromUtf8(Case.Value), *Speller), Case.Unknown)
      << Case.Dictionary << " ‹" << Case.Value << "›";
}

// An elided word is reported with its article: 'l''assistent' holds one doubled apostrophe and
// gives "l'assistent". A single & is taken out before the check, so "Enregi&strer" is looked up as
// one word. "Ωmega" has no form in ISO 8859-1 and counts as unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnknownWordsTest,
    ::testing::ValuesIn(std::vector<TSpellCase>{
        {"fr_FR", "'Ouvrir le fichier';", {}},
        {"fr_FR", "'Ouvrir le fichie';", {"fichie"}},
        // Each unknown word once, in its order.
        {"fr_FR", "'Instalation de Instalation, fichie';", {"Instalation", "fichie"}},
        // A capital at the start of a sentence is no mistake; a word all in capitals neither.
        {"fr_FR", "'Fichier';", {}},
        {"fr_FR", "'FICHIER';", {}},
        // Elided articles: the word after the apostrophe is checked.
        {"fr_FR", "'Bienvenue dans l''assistant d''installation';", {}},
        {"fr_FR", "'l''assistent';", {"l'assistent"}},
        {"fr_FR", "'Envoyer un e-mail';", {"Envoyer", "un"}},
        // Placeholders, codes, accelerators, names and constants are not checked.
        {"fr_FR", "'&Ouvrir %s'#13#10'le fichier %1' + SNomDeFichier;", {}},
        {"fr_FR", "'Enregi&strer tout && quitter';", {}},
        {"fr_FR", "'Bienvenue dans OrvaneTranslator';", {}},
        {"fr_FR", "SNomFichier;", {}},
        // A dictionary in ISO 8859-1: words are written in its encoding.
        {"de_DE", "'Größe über Datei';", {}},
        {"de_DE", "'Grösse';", {"Grösse"}},
        {"de_DE", "'Ωmega Datei';", {"Ωmega"}},
    }));

TEST(Suggestions, ComeBackInTheTextOfTheDictionarysEncoding) {
  TTempFolder Folder;
  const std::unique_ptr<TSpeller> French = OpenFixture("fr_FR", Folder.FilePath("fr.txt"));
  EXPECT_TRUE(French->Suggestions(QStringLiteral("fichie")).contains(QStringLiteral("fichier")));
  const std::unique_ptr<TSpeller> German = OpenFixture("de_DE", Folder.FilePath("de.txt"));
  EXPECT_TRUE(German->Suggestions(QStringLiteral("Grösse")).contains(QStringLiteral("Größe")));
  // Ω cannot be written in the encoding of the German dictionary, so the answer is an empty list.
  EXPECT_TRUE(German->Suggestions(QStringLiteral("Ωmega")).isEmpty());
}

TEST(CheckSpelling, IsOneProblemNamingTheDictionaryAndTheWords) {
  TTempFolder Folder;
  const std::unique_ptr<TSpeller> Speller = OpenFixture("fr_FR", Folder.FilePath("own.txt"));
  EXPECT_EQ(CheckSpelling(QStringLiteral("'Ouvrir le fichier';"), *Speller), std::nullopt);
  // The words of both literals joined by + end up in one problem, separated by commas.
  EXPECT_EQ(CheckSpelling(QStringLiteral("'Ouvrir le fichie' + ' Velaria';"), *Speller),
            (TProblem{TCheckKind::Spelling,
                      QStringLiteral("parole sconosciute al dizionario fr_FR: fichie, Velaria")}));
}

TEST(PersonalWords, AreKnownAtOnceAndWhenTheDictionaryOpensAgain) {
  TTempFolder Folder;
  // The test does not create config/spelling, so adding the first word has to work without that
  // folder.
  const QString Own = Folder.FilePath(QStringLiteral("config/spelling/fr_FR.txt"));
  {
    // This speller is destroyed at the end of the block, so the one opened later can know the
    // words only from the file.
    const std::unique_ptr<TSpeller> Speller = OpenFixture("fr_FR", Own);
    // Without this check the test would pass even if the dictionary itself held the word.
    ASSERT_FALSE(Speller->IsKnown(QStringLiteral("Velaria")));
    ASSERT_TRUE(Succeeds(Speller->AddWord(QStringLiteral("Velaria"))));
    ASSERT_TRUE(Succeeds(Speller->AddWord(QStringLiteral("Größenwahn"))));
    EXPECT_TRUE(Speller->IsKnown(QStringLiteral("Velaria")));
  }
  // One word to a line, in the order added, with a line feed after the last one too.
  EXPECT_EQ(ReadBytes(Own), QByteArray("Velaria\nGrößenwahn\n"));
  const std::unique_ptr<TSpeller> Again = OpenFixture("fr_FR", Own);
  EXPECT_TRUE(Again->IsKnown(QStringLiteral("Velaria")));
  EXPECT_TRUE(Again->IsKnown(QStringLiteral("Größenwahn")));
  // The list belongs to its dictionary alone.
  const std::unique_ptr<TSpeller> German = OpenFixture("de_DE", Folder.FilePath("de_DE.txt"));
  EXPECT_FALSE(German->IsKnown(QStringLiteral("Velaria")));
}

TEST(PersonalWords, AWordTheDictionaryCannotWriteIsRefusedAndTheListKept) {
  TTempFolder Folder;
  const QString Own = Folder.Write(QStringLiteral("de_DE.txt"), "Velaria\n");
  const std::unique_ptr<TSpeller> Speller = OpenFixture("de_DE", Own);
  EXPECT_TRUE(Speller->IsKnown(QStringLiteral("Velaria")));
  // The refusal has to come before the list is written, since the file must keep its exact bytes.
  EXPECT_FALSE(Speller->AddWord(QStringLiteral("Ωmega")));
  EXPECT_EQ(ReadBytes(Own), QByteArray("Velaria\n"));
}

} // namespace
