// The checks of a value against its reference, of a typed text, and the
// doubling of apostrophes offered for a typed text.

#include "core/ansi.h"
#include "core/checks.h"
#include "core/langformat.h"
#include "core/langlookup.h"
#include "core/syntaxwrap.h"
#include "support/CoreSupport.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using enum TCheckKind;

// Order and repetitions are kept, so an expected list fixes both the sequence in which the rules
// report and how often each one does.
std::vector<TCheckKind> KindsOf(const std::vector<TProblem>& Problems) {
  std::vector<TCheckKind> Kinds;
  for (const TProblem& Problem : Problems)
    Kinds.push_back(Problem.Kind);
  return Kinds;
}

// Value and Reference are the UTF-8 text that follows the equals sign of a definition, final
// semicolon included where there is one. Kinds is the complete list expected: a further problem
// fails the case as much as a missing one.
struct TCheckCase {
  const char* Value;
  const char* Reference;
  std::vector<TCheckKind> Kinds;
  // The message of the first problem, when it is asked.
  const char* Message = nullptr;
};

class CheckValueTest : public ::testing::TestWithParam<TCheckCase> {};

TEST_P(CheckValueTest, ReportsTheProblemsOfTheValueAgainstItsReference) {
  const TCheckCase& Case = GetParam();
  const std::vector<TProblem> Problems =
      CheckValue(QString::fromUtf8(Case.Value), QString::fromUtf8(Case.Reference));
  EXPECT_EQ(KindsOf(Problems), Case.Kinds)
      << "value ‹" << Case.Value << "› reference ‹" << Case.Reference << "›";
  // A wrong list of kinds does not stop the test, so the vector may be empty here although a
  // message is expected; front() on it would be undefined.
  if (Case.Message && !Problems.empty()) {
    EXPECT_EQ(Problems.front().Message, QString::fromUtf8(Case.Message));
  }
}

// An \r\n in these texts is a real line break between the parts of an expression, while #13#10 is
// a break inside the string. '%' + 's' matches '%s', so placeholders are sought in the joined
// text, and their order is free. 'a'#13'x'#10 has the codes of #13#10 but not side by side, so its
// breaks differ. Blanks next to a name are not compared. ' Name' against 'Nome: %s.'#13#10 still
// reports punctuation: the full stop counts although line break codes follow it.
const std::vector<TCheckCase> CheckCases = {
    // Valid expressions: literals, codes, "+" across lines, names, numbers, comments.
    {"'Riga uno'#13#10 +\r\n'riga due';", "'Line one'#13#10 +\r\n'line two';", {}},
    {"'Uno ' +\r\n'due ' +\r\n'tre';", "'One ' +\r\n'two ' +\r\n'three';", {}},
    {"'L''utente non c''è.';", "'The user isn''t there.';", {}},
    {"'''citato''';", "'''quoted''';", {}},
    {"'Copia di ' + SNomeFile + ' in corso...';", "'Copying ' + Unit1.SFileName + '...';", {}},
    {"#$0D#$0A'Fine';", "#13#10'End';", {}},
    {"'a' + #13 + #10 + 'b';", "'a'#13#10'b';", {}},
    {"  'Uno'  +  'due'  ;  ", "'One two';", {}},
    {"'Uno' + // nota\r\n'due';", "'One' + 'two';", {}},
    {"5;", "5;", {}},
    {"$1F;", "31;", {}},
    {"'';", "'';", {}},
    // Empty values have no problem, whatever the reference.
    {"", "'Apri file';", {}},
    {"   ", "'Apri file';", {}},
    {"//============ Avanzamento ==========", "'Apri file';", {}},
    // Syntax: the value alone, and nothing else once it fails.
    {"'d'accord';", "'D''accordo';", {Syntax}, "apostrofo non raddoppiato"},
    {"'It's';", "'It''s';", {Syntax}, "apostrofo non raddoppiato"},
    {"'d'accord", "'D''accordo';", {Syntax}, "apostrofo non raddoppiato"},
    {"'Uno' 'due';", "'Uno due';", {Syntax}, "apostrofo non raddoppiato"},
    {"'Apri file;", "'Apri file';", {Syntax}, "apice di chiusura mancante"},
    {"'Uno\r\ndue';", "'Uno due';", {Syntax}, "apice di chiusura mancante"},
    {"'Apri file'", "'Apri file';", {Syntax}, "punto e virgola finale mancante"},
    {"'Apri file' // nota", "'Apri file';", {Syntax}, "punto e virgola finale mancante"},
    {"'Apri';  ';", "'Apri';", {Syntax}, "testo dopo il punto e virgola finale"},
    {"'Prima parte ' +", "'Prima parte';", {Syntax}, "termine mancante dopo il +"},
    {"'Uno' + ;", "'Uno';", {Syntax}, "termine mancante dopo il +"},
    {"'Uno'#;", "'Uno';", {Syntax}, "codice di carattere (#) non valido"},
    {"'Uno'#$;", "'Uno';", {Syntax}, "codice di carattere (#) non valido"},
    {"Apri file;", "'Apri file';", {Syntax}, "espressione non valida"},
    {"'Uno' SNome;", "'Uno';", {Syntax}, "espressione non valida"},
    {";", "'Uno';", {Syntax}, "espressione non valida"},
    {"'Name", "'Nome: %s.';", {Syntax}},
    // Placeholders, as a multiset.
    {"'Copia in corso';",
     "'Copia di %s in corso';",
     {Placeholders},
     "segnaposto diversi dal riferimento (mancanti: %s)"},
    {"'File %s di %d byte';",
     "'File %s';",
     {Placeholders},
     "segnaposto diversi dal riferimento (in più: %d)"},
    {"'File %d';",
     "'File %s';",
     {Placeholders},
     "segnaposto diversi dal riferimento (mancanti: %s; in più: %d)"},
    {"'%s e %s';", "'%s';", {Placeholders}},
    {"'In %1:s copiati %0:s';", "'%0:s copiati in %1:s';", {}},
    {"'%2 su %1';", "'%1 di %2';", {}},
    {"'Passo %1';", "'Passo %1 di %2';", {Placeholders}},
    {"'Completato al 50%% (%d file)';", "'%d file: completato al 50%%';", {}},
    {"'Completato al 50% (%d file)';", "'%d file: completato al 50%%';", {Placeholders}},
    {"'%-10s|%.2f MB';", "'%-10s|%.2f MB';", {}},
    {"'%s|%f MB';", "'%-10s|%.2f MB';", {Placeholders}},
    {"'%' + 's';", "'%s';", {}},
    {"'100 %';", "'100%';", {}},
    // Line breaks.
    {"'Riga uno riga due';",
     "'Riga uno'#13#10'riga due';",
     {LineBreaks},
     "a capo diversi dal riferimento (#13#10: 0 invece di 1)"},
    {"'Uno'#10'due';",
     "'One'#13#10'two';",
     {LineBreaks},
     "a capo diversi dal riferimento (#13#10: 0 invece di 1, #10: 1 invece di 0)"},
    {"'a'#13'x'#10;", "'a'#13#10'x';", {LineBreaks}},
    {"'Uno'#13#10#13#10'due';", "'One'#13#10'two';", {LineBreaks}},
    // Blanks at the ends of the literal text.
    {"'Name:';", "'Nome: ';", {Blanks}, "spazi finali diversi dal riferimento"},
    {"'Avanti';", "'  Avanti';", {Blanks}, "spazi iniziali diversi dal riferimento"},
    {"' Avanti';", "'Avanti ';", {Blanks}, "spazi iniziali e finali diversi dal riferimento"},
    {"'Nome:  ';", "'Nome: ';", {Blanks}},
    {"'Nome: ' + SNome;", "'Name: ' + SName;", {}},
    // Final punctuation, by class.
    {"'Copia in corso.';",
     "'Copia in corso...';",
     {Punctuation},
     "punteggiatura finale diversa dal riferimento («.» invece di «...»)"},
    {"'Fine';",
     "'Fine.';",
     {Punctuation},
     "punteggiatura finale diversa dal riferimento (nessuna invece di «.»)"},
    {"'Attenzione!';", "'Attenzione:';", {Punctuation}},
    {"'Copie en cours…';", "'Copia in corso...';", {}},
    {"'Continuer quand même ?';", "'Proseguire comunque?';", {}},
    {"'Riga uno.'#13#10;", "'Line one.'#13#10;", {}},
    // Several problems at once, in the order of the rules.
    {"' Name';", "'Nome: %s.'#13#10;", {Placeholders, LineBreaks, Blanks, Punctuation}},
    // An "&" accelerator of the reference kept; "&&" is an "&" itself, and so is
    // an "&" before a blank.
    {"'&Apri';", "'&Open';", {}},
    {"'Ap&ri';", "'&Open';", {}},
    {"'Apri';",
     "'&Open';",
     {Accelerator},
     "tasto di scelta rapida (&) mancante rispetto al riferimento"},
    {"'Salva && esci';", "'&Save and exit';", {Accelerator}},
    {"'Salva & esci';", "'&Save and exit';", {Accelerator}},
    {"'Salva e esci';", "'Save && exit';", {}},
    {"'Salva e esci';", "'Save & exit';", {}},
    {"'&Salva e esci';", "'Save and exit';", {}},
    {"'&Apri ' + SNome;", "'Op&en ' + SName;", {}},
    {"'Apri ' + SNome;", "'Op&en ' + SName;", {Accelerator}},
    // A translation left as its reference, when the reference has more than one word.
    {"'Velaria Suite';", "'Velaria Suite';", {Unchanged}, "non tradotta?"},
    {"'Velaria' + ' Suite';", "'Velaria Suite';", {Unchanged}},
    {"'&Salva tutto';", "'&Salva tutto';", {Unchanged}},
    {"'OK';", "'OK';", {}},
    {"'Velaria';", "'Velaria';", {}},
    {"'%s: %d';", "'%s: %d';", {}},
    {"'%s (%d KB)';", "'%s (%d KB)';", {}},
    {"'Velaria Suite 4';", "'Velaria Suite';", {}},
    // No comparison without a valid, non-empty reference.
    {"'Uno.';", "'Due'", {}},
    {"'Uno.';", "", {}},
    {"'Uno.';", "//============ Avanzamento ==========", {}},
};

// Each row becomes a test of its own, named by its index in the vector, so a row inserted in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, CheckValueTest, ::testing::ValuesIn(CheckCases));

// Every definition of the example files, translated or not, gives no problem.
TEST(CheckValueExamples, EveryExampleValueAgreesWithItsReference) {
  // The compiler joins the two adjacent literals, so the macro must expand to a string literal.
  const QString Folder = QStringLiteral(ORVANE_EXAMPLES "/");
  const QStringList RefLines =
      VALUE_OF(ReadTextFileLines(Folder + QStringLiteral("Velaria.deflng")));
  TLookupIndex Reference(RefLines);
  for (const QString& Name :
       {QStringLiteral("Francese.paslng"), QStringLiteral("Tedesco.paslng")}) {
    // Index and count start afresh for each file, so a file that could not be matched with the
    // reference cannot hide behind the other.
    TLookupIndex Translation(VALUE_OF(ReadTextFileLines(Folder + Name)));
    int Translated = 0;
    for (const QString& Line : RefLines) {
      // The reference lines serve twice, as the source of the index and as the list of identifiers
      // to look up. All lines go through here, not only those that hold a definition.
      const QString Id = ParseLine(Line, true);
      const QString Def = Reference.Find(Id);
      const QString Cur = Translation.Find(Id);
      // A reference against itself is only ever left untranslated.
      for (const TCheckKind Kind : KindsOf(CheckValue(Def, Def)))
        EXPECT_EQ(Kind, Unchanged) << qPrintable(Id) << " " << qPrintable(Def);
      // An empty value is an untranslated string, not a problem, and must not count towards
      // Translated. The skip comes after the check of the reference against itself, so that check
      // also covers strings with no translation.
      if (Cur.isEmpty())
        continue;
      ++Translated;
      const std::vector<TProblem> Problems = CheckValue(Cur, Def);
      EXPECT_TRUE(Problems.empty())
          << qPrintable(Name) << " " << qPrintable(Id) << ": "
          << qPrintable(Problems.empty() ? QString() : Problems.front().Message);
    }
    // The files are read: a lookup that found nothing would pass vacuously.
    EXPECT_GT(Translated, 5) << qPrintable(Name);
  }
}

// Wrap tells whether a typed text is put into a literal before the check. With true, d''accord is
// checked as 'd''accord'; and has no problem; with false, the bare word Ciao is checked as it
// stands and is a syntax error.
struct TTypedCase {
  const char* Typed;
  const char* Reference;
  bool Wrap;
  std::vector<TCheckKind> Kinds;
};

class CheckTypedTextTest : public ::testing::TestWithParam<TTypedCase> {};

TEST_P(CheckTypedTextTest, ChecksTheTextAsItWillBeStored) {
  const TTypedCase& Case = GetParam();
  EXPECT_EQ(KindsOf(CheckTypedText(QString::fromUtf8(Case.Typed), QString::fromUtf8(Case.Reference),
                                   Case.Wrap)),
            Case.Kinds)
      << "typed ‹" << Case.Typed << "› reference ‹" << Case.Reference << "› wrap " << Case.Wrap;
}

// The two rows with SNome show the exception to wrapping. 'a' + SNome; equals its reference, so it
// is checked as an expression and passes. 'b' + SNome; differs, so it is taken as plain text, and
// its own apostrophes, not doubled, make the syntax error. Nome against 'Name: ' gives two
// problems from one ending: the missing blank, and the missing colon in front of it.
INSTANTIATE_TEST_SUITE_P(Cases, CheckTypedTextTest,
                         ::testing::ValuesIn(std::vector<TTypedCase>{
                             {"Ł → α", "'Simboli';", true, {CodePage}},
                             {"'Ł';", "'L';", false, {CodePage}},
                             {"Avanti →", "'Avanti';", true, {CodePage}},
                             {"Perché € e „citato“", "'Perché';", true, {}},
                             {"d'accord", "'D''accordo';", true, {Syntax}},
                             {"d''accord", "'D''accordo';", true, {}},
                             {"'Ciao';", "'Hello';", false, {}},
                             {"Ciao", "'Hello';", false, {Syntax}},
                             {"Nome", "'Name: ';", true, {Blanks, Punctuation}},
                             {"Copia di %s", "'Copia di %s in corso';", true, {}},
                             {"Copia", "'Copia di %s in corso';", true, {Placeholders}},
                             // The reference itself is stored as it is; another text is wrapped.
                             {"'a' + SNome;", "'a' + SNome;", true, {}},
                             {"'b' + SNome;", "'a' + SNome;", true, {Syntax}},
                             // A blank text stores an empty value.
                             {"  ", "'Ciao';", true, {}},
                             {"", "'Ciao';", false, {}},
                         }));

TEST(CheckTypedText, ListsEachCharacterTheCodePageLosesOnce) {
  // The arrow is typed twice and listed once, in the order of first appearance. The è is left out
  // because the code page has it, and the emoji is listed whole although it takes two UTF-16
  // units.
  const std::vector<TProblem> Problems =
      CheckTypedText(QStringLiteral("Ł → α → 😀 è"), QStringLiteral("'Simboli';"), true);
  ASSERT_EQ(KindsOf(Problems), std::vector<TCheckKind>{CodePage});
  EXPECT_EQ(Problems.front().Message,
            QStringLiteral("caratteri non rappresentabili in Windows-1252 (diventano «?»): "
                           "Ł → α 😀"));
}

struct TDoubleCase {
  const char* Typed;
  const char* Doubled;
};

class DoubleApostrophesTest : public ::testing::TestWithParam<TDoubleCase> {};

TEST_P(DoubleApostrophesTest, DoublesTheSingleApostrophesInsideTheText) {
  EXPECT_EQ(DoubleApostrophes(QString::fromUtf8(GetParam().Typed)),
            QString::fromUtf8(GetParam().Doubled));
}

// A run of apostrophes inside the text is made even: one becomes two, three become four, and two
// stay, so a text already doubled comes back unchanged. Apostrophes that open or close the literal
// are left alone: 'd'accord'; changes only in the middle, and in the text that ends with ' + the
// last one counts as the closing one. A lone apostrophe stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleApostrophesTest,
    ::testing::Values(TDoubleCase{"d'accord", "d''accord"}, TDoubleCase{"d''accord", "d''accord"},
                      TDoubleCase{"l'a'b", "l''a''b"}, TDoubleCase{"it'''s", "it''''s"},
                      TDoubleCase{"'d'accord';", "'d''accord';"},
                      TDoubleCase{"'d'accord'", "'d''accord'"},
                      TDoubleCase{"d'accord;", "d''accord;"},
                      TDoubleCase{"Prima dell'invio ' +", "Prima dell''invio ' +"},
                      TDoubleCase{"senza apostrofi", "senza apostrofi"}, TDoubleCase{"'", "'"},
                      TDoubleCase{"", ""}));

TEST(DoubleApostrophes, TheOfferedTextIsStoredAsAValidLiteral) {
  // Ties three functions together: the doubled text must pass through WrapInLiteral without its
  // apostrophes being doubled again, and the literal must then satisfy CheckValue. Typed without
  // the doubling, the same word is a syntax problem, as the table for CheckTypedText shows.
  const QString Offered = DoubleApostrophes(QStringLiteral("d'accord"));
  EXPECT_EQ(WrapInLiteral(Offered), QStringLiteral("'d''accord';"));
  EXPECT_TRUE(CheckValue(WrapInLiteral(Offered), QStringLiteral("'D''accordo';")).empty());
}

} // namespace
