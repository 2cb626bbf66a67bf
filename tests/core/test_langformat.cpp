// The line format: classes of lines, values, comments, padding and the
// assembly of a definition over several lines.

#include "core/langformat.h"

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

TEST_P(ParseLineTest, GivesIdAndValueByTheFirstEqualsAndApostrophe) {
  const TLineCase& C = GetParam();
  const QString Line = QString::fromUtf8(C.Line);
  EXPECT_EQ(ParseLine(Line, true), QString::fromUtf8(C.Id));
  EXPECT_EQ(ParseLine(Line, false), QString::fromUtf8(C.Value));
  if (C.IdLine >= 0) {
    EXPECT_EQ(IsIdLine(Line), C.IdLine == 1);
  }
}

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

TEST_P(CleanValueTest, CutsACommentAfterTheFirstSemicolon) {
  const TCleanCase& C = GetParam();
  EXPECT_EQ(CleanValue(QString::fromUtf8(C.Text), C.Trim), QString::fromUtf8(C.Result));
}

INSTANTIATE_TEST_SUITE_P(Values, CleanValueTest,
                         ::testing::Values(TCleanCase{"'Ciao'; // saluto", true, "'Ciao';"},
                                           TCleanCase{"'Ciao';", true, "'Ciao';"},
                                           TCleanCase{"'a;b'; // c", true, "'a;"},
                                           TCleanCase{"'vedi //x'; // c", true, "'vedi //x'; // c"},
                                           TCleanCase{"'Ciao';   ", true, "'Ciao';"},
                                           TCleanCase{"  'Ciao'  ", false, "  'Ciao'  "},
                                           TCleanCase{"'Ciao';  // c  ", false, "'Ciao';"},
                                           TCleanCase{"'x' // senza punto e virgola", true,
                                                      "'x' // senza punto e virgola"},
                                           TCleanCase{"", true, ""}));

struct TPadCase {
  const char* Id;
  int Width;
  const char* Result;
};

class PadIdTest : public ::testing::TestWithParam<TPadCase> {};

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

struct TContinueCase {
  const char* Line;
  bool Continues;
};

class DefinitionContinuesTest : public ::testing::TestWithParam<TContinueCase> {};

TEST_P(DefinitionContinuesTest, StopsAtASemicolonOrASeparatorLine) {
  const TContinueCase& C = GetParam();
  EXPECT_EQ(DefinitionContinues(QString::fromUtf8(C.Line)), C.Continues) << C.Line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DefinitionContinuesTest,
    ::testing::Values(TContinueCase{"  S = 'x';", false},
                      // Trailing blanks and tabs no longer pull the next line in.
                      TContinueCase{"  S = 'x';  \t", false},
                      TContinueCase{"  S = 'x'; // nota", true}, TContinueCase{"  S = 'a' +", true},
                      TContinueCase{"const", true}, TContinueCase{"", true},
                      TContinueCase{"//=====", false}, TContinueCase{"  S == 5", false},
                      TContinueCase{"  S = 'a==b' +", true}, TContinueCase{"unit Lingua;", false}));

QString Assemble(const QStringList& Lines) {
  qsizetype Next = 1;
  return AssembleDefinition(Lines.first(), [&](QString& Line) {
    if (Next >= Lines.size())
      return false;
    Line = Lines[Next++];
    return true;
  });
}

TEST(AssembleDefinition, PutsALineBreakAfterThePlusOfEveryLaterLine) {
  const QString Text =
      Assemble({"  SMsg = 'Uno ' +", "     'due ' +", "     'tre';", "  SAltro = 'x';"});
  EXPECT_EQ(Text, "  SMsg = 'Uno ' +'due ' +\r\n'tre';");
  EXPECT_EQ(ParseLine(Text, true), "SMsg");
  EXPECT_EQ(CleanValue(ParseLine(Text, false), true), "'Uno ' +'due ' +\r\n'tre';");
}

TEST(AssembleDefinition, StopsAtASemicolonFollowedByBlanks) {
  const QString Text = Assemble({"  SMsg = 'Ciao';  ", "  SAltro = 'x';"});
  EXPECT_EQ(CleanValue(ParseLine(Text, false), true), "'Ciao';");
}

TEST(AssembleDefinition, TakesTheNextLineAfterACommentAndCutsItOffAgain) {
  const QString Text =
      Assemble({"  SMsg = 'Ciao'; // saluto", "  SAltro = 'x';", "  STerzo = 'z';"});
  EXPECT_EQ(Text, "  SMsg = 'Ciao'; // salutoSAltro = 'x';");
  EXPECT_EQ(CleanValue(ParseLine(Text, false), true), "'Ciao';");
}

TEST(AssembleDefinition, AStructureLineTakesLinesUpToASemicolon) {
  const QString Text = Assemble({"const", "", "  SMsgHello = 'Ciao';", "  SMsgBye = 'Addio';"});
  EXPECT_EQ(Text, "constSMsgHello = 'Ciao';");
  EXPECT_EQ(ParseLine(Text, true), "constSMsgHello");
}

TEST(AssembleDefinition, EndsWithTheFileAndAtASeparatorLine) {
  EXPECT_EQ(Assemble({"  SVuoto ="}), "  SVuoto =");
  EXPECT_EQ(Assemble({"  SVuoto =", "  SAltro = 'x';"}), "  SVuoto =SAltro = 'x';");
  EXPECT_EQ(Assemble({"end.", "//=====", "  S = 'x';"}), "end.//=====");
}

} // namespace
