// The line format: classes of lines, values, comments, padding and the
// assembly of a definition over several lines.

#include "core/langformat.h"
#include "support/StringExpression.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct TLineCase {
  const char* Line;
  const char* Id;
  const char* Value;
  int IdLine; // 1 true, 0 false, -1 not asked
};

class ParseLineTest : public ::testing::TestWithParam<TLineCase> {};

// ParseLine splits one line, and its flag picks the side. Without "=" the trimmed line is all
// identifier, as in "unit  Lingua;", but "    'seconda riga';" is all value. An "=" after the
// first apostrophe is text, so "  'x' = 'y';" has no identifier. A "==" before any apostrophe
// makes the line a separator with both sides empty.
TEST_P(ParseLineTest, GivesIdAndValueByTheFirstEqualsAndApostrophe) {
  const TLineCase& C = GetParam();
  const QString Line = QString::fromUtf8(C.Line);
  EXPECT_EQ(ParseLine(Line, true), QString::fromUtf8(C.Id));
  EXPECT_EQ(ParseLine(Line, false), QString::fromUtf8(C.Value));
  if (C.IdLine >= 0) {
    EXPECT_EQ(IsIdLine(Line), C.IdLine == 1);
  }
}

// An identifier from ParseLine does not make an identifier line: "// nota" and "SMsg X" come out
// as identifiers, yet IsIdLine is false for them. It is true for "= 'senza id';", whose identifier
// is empty, so a caller cannot take true to mean that there is a name.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseLineTest,
    ::testing::Values(
        TLineCase{"  SMsgHello = 'Ciao';", "SMsgHello", "'Ciao';", 1},
        TLineCase{"  SMsgHello = 'Ciao'; // saluto", "SMsgHello", "'Ciao'; // saluto", 1},
        TLineCase{"  SMsg = 'a=b' +", "SMsg", "'a=b' +", 1},
        TLineCase{"    'seconda riga';", "", "'seconda riga';", -1},
        TLineCase{"  'x' = 'y';", "", "'x' = 'y';", -1},
        TLineCase{"  SCount = 5;", "SCount", "5;", 1}, TLineCase{"  SCount == 5;", "", "", -1},
        TLineCase{"  SMsg = 'a==b';", "SMsg", "'a==b';", 1}, TLineCase{"//==========", "", "", -1},
        TLineCase{"// nota = vedi sotto", "// nota", "vedi sotto", 0},
        TLineCase{"implementation", "implementation", "", 0}, TLineCase{"", "", "", -1},
        TLineCase{" \t ", "", "", -1}, TLineCase{"unit  Lingua;", "unit  Lingua;", "", 0},
        TLineCase{"  S = 'It''s';", "S", "'It''s';", 1},
        TLineCase{"\tSTab\t=\t'x';\t", "STab", "'x';", 1},
        TLineCase{"  SMsg X = 'y';", "SMsg X", "'y';", 0}, TLineCase{"  SVuoto =", "SVuoto", "", 1},
        TLineCase{"= 'senza id';", "", "'senza id';", 1},
        TLineCase{"  S = 'a' == 'b';", "S", "'a' == 'b';", 1}));

struct TCleanCase {
  const char* Text;
  bool Trim;
  const char* Result;
};

class CleanValueTest : public ::testing::TestWithParam<TCleanCase> {};

// The result depends on telling literals, comments and code apart, since only a ";" in code ends
// the value. A doubled apostrophe closes a literal and opens it again, so in 'It''s;' the ";" is
// still text.
TEST_P(CleanValueTest, CutsACommentAfterTheFirstSemicolonInCode) {
  const TCleanCase& C = GetParam();
  EXPECT_EQ(CleanValue(QString::fromUtf8(C.Text), C.Trim), QString::fromUtf8(C.Result));
}

// With no ";" in code there is nowhere to cut, and a comment stays in the value. Where there is a
// cut, everything after the ";" goes, even code: "'a'; 'b' // c" gives "'a';". Trim false keeps
// the outer blanks of "  'Ciao'  ", but the blanks around a comment that is cut go with it.
INSTANTIATE_TEST_SUITE_P(
    Values, CleanValueTest,
    ::testing::Values(
        TCleanCase{"'Ciao'; // saluto", true, "'Ciao';"}, TCleanCase{"'Ciao';", true, "'Ciao';"},
        // A ";" or a "//" inside a literal is text, not code.
        TCleanCase{"'a;b'; // c", true, "'a;b';"},
        TCleanCase{"'vedi //x'; // c", true, "'vedi //x';"},
        TCleanCase{"'It''s;'; // c", true, "'It''s;';"},
        TCleanCase{"'vedi //x';", true, "'vedi //x';"}, TCleanCase{"'Ciao';   ", true, "'Ciao';"},
        TCleanCase{"  'Ciao'  ", false, "  'Ciao'  "},
        TCleanCase{"'Ciao';  // c  ", false, "'Ciao';"},
        TCleanCase{"'x' // senza punto e virgola", true, "'x' // senza punto e virgola"},
        // A ";" inside a comment is no end of the value.
        TCleanCase{"'a' + // nota;\r\n'b';", true, "'a' + // nota;\r\n'b';"},
        // A comment ends at its line: the value's ";" comes after it.
        TCleanCase{"'a' + // nota\r\n'b'; // c\r\nSAltro = 'x';", true, "'a' + // nota\r\n'b';"},
        TCleanCase{"'a'; 'b' // c", true, "'a';"}, TCleanCase{"", true, ""}));

struct TPadCase {
  const char* Id;
  int Width;
  const char* Result;
};

class PadIdTest : public ::testing::TestWithParam<TPadCase> {};

// The target length is Width + 1, so an identifier of up to Width characters keeps a blank before
// whatever follows: "SMsg" with width 10 gets seven blanks. "SMsgHello12" already has eleven
// characters and gets none, so a caller cannot count on a blank there.
TEST_P(PadIdTest, BringsTheIdToWidthPlusOne) {
  const TPadCase& C = GetParam();
  EXPECT_EQ(PadId(QString::fromUtf8(C.Id), C.Width), QString::fromUtf8(C.Result));
}

INSTANTIATE_TEST_SUITE_P(Ids, PadIdTest,
                         ::testing::Values(TPadCase{"SMsg", 10, "SMsg       "},
                                           TPadCase{"SMsgHello1", 10, "SMsgHello1 "},
                                           TPadCase{"SMsgHello12", 10, "SMsgHello12"},
                                           TPadCase{"", 10, "           "}, TPadCase{"", 0, " "},
                                           TPadCase{"S", 0, "S"}));

// FirstLine tells whether Line opens the definition or was taken in later; the same text can give
// opposite answers.
struct TContinueCase {
  const char* Line;
  bool FirstLine;
  bool Continues;
};

class DefinitionContinuesTest : public ::testing::TestWithParam<TContinueCase> {};

TEST_P(DefinitionContinuesTest, StopsAtASemicolonInCodeOrASeparatorLine) {
  const TContinueCase& C = GetParam();
  EXPECT_EQ(DefinitionContinues(QString::fromUtf8(C.Line), C.FirstLine), C.Continues)
      << C.Line << (C.FirstLine ? " (first line)" : " (later line)");
}

// "// nota;" ends a definition as its first line, but as a later line it is a comment whose ";"
// ends nothing. For a line with a value, only blanks may follow the ";" that ends it: "  S = 'x';
// // nota" goes on, and the extra line taken in is cut off later by CleanValue. A line without any
// ";", such as "const" or an empty one, also goes on.
INSTANTIATE_TEST_SUITE_P(
    Lines, DefinitionContinuesTest,
    ::testing::Values(
        TContinueCase{"  S = 'x';", true, false},
        // Trailing blanks and tabs no longer pull the next line in.
        TContinueCase{"  S = 'x';  \t", true, false},
        TContinueCase{"  S = 'x'; // nota", true, true}, TContinueCase{"  S = 'a' +", true, true},
        TContinueCase{"const", true, true}, TContinueCase{"", false, true},
        TContinueCase{"//=====", true, false}, TContinueCase{"  S == 5", true, false},
        TContinueCase{"  S = 'a==b' +", true, true}, TContinueCase{"unit Lingua;", true, false},
        // A comment that ends with ";" is still a comment.
        TContinueCase{"  S = 'A' + // nota;", true, true},
        TContinueCase{"    'A' + // nota;", false, true},
        TContinueCase{"    // nota;", false, true},
        // A "//" inside a literal is text.
        TContinueCase{"  S = 'vedi //x';", true, false},
        TContinueCase{"    'vedi //x';", false, false},
        // A comment line read as a definition has no value comment.
        TContinueCase{"// nota = vedi;", true, false}, TContinueCase{"// nota;", true, false}));

// The lines of a definition, the text they assemble into, and the value of that
// text.
struct TAssemblyCase {
  const char* Name;
  QStringList Lines;
  const char* Text;
  const char* Value;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// same namespace as the type. Without it a failed case would be printed as raw bytes.
void PrintTo(const TAssemblyCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class AssembleDefinitionTest : public ::testing::TestWithParam<TAssemblyCase> {};

// Plays the part of a file for AssembleDefinition: the first line is handed over directly, and the
// callback gives the next one on request. Lines must not be empty, because first() would then have
// no element to return.
QString Assemble(const QStringList& Lines) {
  qsizetype Next = 1;
  return AssembleDefinition(Lines.first(), [&](QString& Line) {
    // False tells AssembleDefinition that the input has ended; the text then stays as it is, as in
    // "EndsWithTheFile".
    if (Next >= Lines.size())
      return false;
    Line = Lines[Next++];
    return true;
  });
}

// Where the lines start with a definition of a string expression, the value
// assembled from them spells the same string.
TEST_P(AssembleDefinitionTest, GivesTheTextAndTheValueOfTheLines) {
  const TAssemblyCase& C = GetParam();
  const QString Text = Assemble(C.Lines);
  EXPECT_EQ(Text, QString::fromUtf8(C.Text));
  // The assembled text is split as one long line, and its value side is then cleaned. That cut is
  // what removes a following definition which a comment after the ";" drew in.
  const QString Value = CleanValue(ParseLine(Text, false), true);
  EXPECT_EQ(Value, QString::fromUtf8(C.Value));
  const std::vector<TCodeDefinition> Code = CodeDefinitions(C.Lines);
  if (!Code.empty() && Code.front().Line == 0 && Code.front().String) {
    // Compares what the two spell, not how they are laid out: 'Uno ' +'due ' +\r\n'tre' and its
    // three source lines both give "Uno due tre".
    EXPECT_EQ(SpelledString(Value), Code.front().String);
  }
}

// Each line after the first loses its leading blanks before it is joined. In "PlusInsideALiteral"
// the second line follows the first "+" directly, its "Ctrl+C" is left alone, and its "+" in code
// gets a CR LF behind it, before the blank that followed. A value comment also gets a CR LF after
// it, since the next line would otherwise become part of the comment. With neither, lines run
// together: "const" and "SMsgHello = 'Ciao';" become "constSMsgHello = 'Ciao';".
INSTANTIATE_TEST_SUITE_P(
    Shapes, AssembleDefinitionTest,
    ::testing::Values(
        // The line break after the "+" of the first line is not kept; every
        // later "+" in code keeps one.
        TAssemblyCase{"PlusOfLaterLines",
                      {"  SMsg = 'Uno ' +", "     'due ' +", "     'tre';", "  SAltro = 'x';"},
                      "  SMsg = 'Uno ' +'due ' +\r\n'tre';",
                      "'Uno ' +'due ' +\r\n'tre';"},
        TAssemblyCase{"PlusInsideALiteral",
                      {"  SMsg = 'Premere ' +", "    'Ctrl+C per ' + 'copiare';"},
                      "  SMsg = 'Premere ' +'Ctrl+C per ' +\r\n 'copiare';",
                      "'Premere ' +'Ctrl+C per ' +\r\n 'copiare';"},
        TAssemblyCase{"PlusInsideDoubledApostrophes",
                      {"  S = 'a' +", "    'l''a+b' + ''' + ''';"},
                      "  S = 'a' +'l''a+b' +\r\n ''' + ''';",
                      "'a' +'l''a+b' +\r\n ''' + ''';"},
        TAssemblyCase{"CommentInsideALiteral",
                      {"  S = 'Vedere ' +", "    'http://x/aiuto' +", "    'y';"},
                      "  S = 'Vedere ' +'http://x/aiuto' +\r\n'y';",
                      "'Vedere ' +'http://x/aiuto' +\r\n'y';"},
        TAssemblyCase{"CommentAfterThePlusOfTheFirstLine",
                      {"  SMsg = 'Parte A ' + // nota", "    'Parte B';"},
                      "  SMsg = 'Parte A ' + // nota\r\n'Parte B';",
                      "'Parte A ' + // nota\r\n'Parte B';"},
        TAssemblyCase{"CommentAfterThePlusOfALaterLine",
                      {"  S = 'a' +", "    'b' + // nota", "    'c';"},
                      "  S = 'a' +'b' +\r\n // nota\r\n'c';",
                      "'a' +'b' +\r\n // nota\r\n'c';"},
        TAssemblyCase{"PlusInsideAComment",
                      {"  S = 'a' + // a + b", "    'c' + // c + d", "    'e';"},
                      "  S = 'a' + // a + b\r\n'c' +\r\n // c + d\r\n'e';",
                      "'a' + // a + b\r\n'c' +\r\n // c + d\r\n'e';"},
        TAssemblyCase{"CommentEndingInASemicolon",
                      {"  SMsg = 'A' + // nota;", "    'B';", "  SAltro = 'x';"},
                      "  SMsg = 'A' + // nota;\r\n'B';",
                      "'A' + // nota;\r\n'B';"},
        TAssemblyCase{"ALineOfOnlyAComment",
                      {"  S = 'Sopra ' +", "    // spiegazione = vedi;", "    'sotto';"},
                      "  S = 'Sopra ' +// spiegazione = vedi;\r\n'sotto';",
                      "'Sopra ' +// spiegazione = vedi;\r\n'sotto';"},
        TAssemblyCase{"CommentBeforeTheValue",
                      {"  S = // prima", "    'Testo';"},
                      "  S = // prima\r\n'Testo';",
                      "// prima\r\n'Testo';"},
        // A comment after the ";" takes the next line in, which the value
        // then leaves out again.
        TAssemblyCase{"CommentAfterTheSemicolon",
                      {"  SMsg = 'Ciao'; // saluto", "  SAltro = 'x';", "  STerzo = 'z';"},
                      "  SMsg = 'Ciao'; // saluto\r\nSAltro = 'x';",
                      "'Ciao';"},
        TAssemblyCase{"CommentAfterTheSemicolonOfALaterLine",
                      {"  S = 'Prima ' +", "    'a;b'; // fine", "  SAltro = 'x';"},
                      "  S = 'Prima ' +'a;b'; // fine\r\nSAltro = 'x';",
                      "'Prima ' +'a;b';"},
        TAssemblyCase{"CharacterCodesBetweenLiterals",
                      {"  S = 'Riga 1'#13#10 +", "    'Riga 2'#13#10'Riga 3' + #13#10;"},
                      "  S = 'Riga 1'#13#10 +'Riga 2'#13#10'Riga 3' +\r\n #13#10;",
                      "'Riga 1'#13#10 +'Riga 2'#13#10'Riga 3' +\r\n #13#10;"},
        TAssemblyCase{"PlusAtTheStartOfALine",
                      {"  S = 'Sinistra'", "    + ' destra';"},
                      "  S = 'Sinistra'+\r\n ' destra';",
                      "'Sinistra'+\r\n ' destra';"},
        // A comment line that holds "=" is read as a definition of its own:
        // its value has no comment, and it ends at its ";".
        TAssemblyCase{"CommentLineHoldingEquals",
                      {"// nota = vedi // sotto", "  SAltro = 'x';"},
                      "// nota = vedi // sottoSAltro = 'x';",
                      "vedi // sottoSAltro = 'x';"},
        TAssemblyCase{"CommentLineHoldingEqualsAndASemicolon",
                      {"// nota = vedi;", "  SAltro = 'x';"},
                      "// nota = vedi;",
                      "vedi;"},
        TAssemblyCase{"StructureLineTakesLinesUpToASemicolon",
                      {"const", "", "  SMsgHello = 'Ciao';", "  SMsgBye = 'Addio';"},
                      "constSMsgHello = 'Ciao';",
                      "'Ciao';"},
        TAssemblyCase{"SemicolonFollowedByBlanks",
                      {"  SMsg = 'Ciao';  ", "  SAltro = 'x';"},
                      "  SMsg = 'Ciao';  ",
                      "'Ciao';"},
        TAssemblyCase{"EndsWithTheFile", {"  SVuoto ="}, "  SVuoto =", ""},
        TAssemblyCase{"AnEmptyValueTakesTheNextLine",
                      {"  SVuoto =", "  SAltro = 'x';"},
                      "  SVuoto =SAltro = 'x';",
                      "SAltro = 'x';"},
        TAssemblyCase{
            "EndsAtASeparatorLine", {"end.", "//=====", "  S = 'x';"}, "end.//=====", ""}),
    [](const ::testing::TestParamInfo<TAssemblyCase>& Info) {
      // GoogleTest builds the test's name from this, so each Name must be unique and hold only
      // letters, digits and underscores; a blank or a duplicate stops the test program.
      return std::string(Info.param.Name);
    });

} // namespace
