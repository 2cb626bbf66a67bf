// Looking identifiers up: FindStringInFile on the file on disk, and the index
// that must answer every identifier exactly as FindStringInFile does.

#include "core/ansi.h"
#include "core/langformat.h"
#include "core/langlookup.h"
#include "core/text.h"
#include "support/CoreSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sys/stat.h>

namespace {

// Bytes of Windows-1252 lines joined by LineEnd, with LineEnd after the last one.
QByteArray Joined(const QStringList& Lines, const QByteArray& LineEnd) {
  QByteArray Bytes;
  for (const QString& Line : Lines)
    Bytes += EncodeAnsi(Line) + LineEnd;
  return Bytes;
}

// Every identifier that a line of the file names, the empty one, and one that no
// line names.
QStringList IdsToAsk(const QStringList& Lines) {
  QStringList Ids{QString(), QStringLiteral("SNessuno")};
  for (const QString& Line : Lines)
    if (!Ids.contains(ParseLine(Line, true)))
      Ids.append(ParseLine(Line, true));
  return Ids;
}

// Checks that the line the index gives for Id starts a definition of Id whose
// value is the index's answer; with no line, the answer is empty.
void ExpectLineOfStartsTheAnswer(const QStringList& Lines, TLookupIndex& Index, const QString& Id) {
  const std::optional<qsizetype> Line = Index.LineOf(Id);
  if (!Line) {
    EXPECT_EQ(Index.Find(Id), "") << "id " << qPrintable(Id);
    return;
  }
  ASSERT_GE(*Line, 0);
  ASSERT_LT(*Line, Lines.size());
  qsizetype Next = *Line + 1;
  const QString Text = AssembleDefinition(Lines[*Line], [&](QString& L) {
    if (Next >= Lines.size())
      return false;
    L = Lines[Next++];
    return true;
  });
  const TLineParts Parts = SplitIdAndValue(Text);
  EXPECT_EQ(Parts.Id, Id) << "line " << *Line;
  EXPECT_EQ(CleanValue(Parts.Value.toString(), true), Index.Find(Id)) << "id " << qPrintable(Id);
  EXPECT_LE(Index.FirstLineNaming(Id).value_or(-1), *Line);
}

// Checks that the index built from one reading of the file gives, for every
// identifier, what FindStringById gives on the file, asking in file order and
// in reverse order, and the line its answer comes from. Returns the number of
// identifiers with a value.
int ExpectIndexAnswersAsLookup(const QString& Path) {
  const QStringList Lines = VALUE_OF(ReadTextFileLines(Path));
  const QStringList Ids = IdsToAsk(Lines);
  TLookupIndex Forward(Lines);
  TLookupIndex Backward(Lines);
  // The index of the file's bytes, which it lets go: its lines are read again.
  TLookupIndex OnDisk = TLookupIndex::OfFileBytes(ReadBytes(Path));
  OnDisk.LetGoOfBytes();
  QFile File(Path);
  EXPECT_TRUE(File.open(QIODevice::ReadOnly));
  int Found = 0;
  for (qsizetype I = 0; I < Ids.size(); ++I) {
    const QString Expected = VALUE_OF(FindStringInFile(Path, Ids[I]));
    EXPECT_EQ(Forward.Find(Ids[I]), Expected) << qPrintable(Path) << " id " << qPrintable(Ids[I]);
    EXPECT_EQ(VALUE_OF(OnDisk.FindInFile(File, Ids[I])), Expected)
        << qPrintable(Path) << " id " << qPrintable(Ids[I]);
    ExpectLineOfStartsTheAnswer(Lines, Forward, Ids[I]);
    Found += Expected.isEmpty() ? 0 : 1;
  }
  for (qsizetype I = Ids.size() - 1; I >= 0; --I)
    EXPECT_EQ(Backward.Find(Ids[I]), VALUE_OF(FindStringInFile(Path, Ids[I])))
        << qPrintable(Path) << " id " << qPrintable(Ids[I]);
  return Found;
}

class FindStringInFileTest : public ::testing::Test {
protected:
  TTempFolder Folder;
  QString Write(const QStringList& Lines, const QByteArray& LineEnd = "\r\n") {
    return Folder.Write(QStringLiteral("lingua.paslng"), Joined(Lines, LineEnd));
  }
};

struct TLookupCase {
  const char* Id;
  const char* Value;
};

TEST_F(FindStringInFileTest, AnswersTheDefinitionsOfAFile) {
  const QString Path = Folder.CopyFixture(QStringLiteral("lang_tricky.deflng"));
  const std::vector<TLookupCase> Cases = {
      {"SMsgHello", "'Ciao';"}, // the first of two definitions
      {"SMsgMulti", "'Uno ' +'due ' +\r\n'tre';"},
      {"SMsgNota", "'Vedi sotto';"},   // takes the next line in and cuts it off again
      {"SMsgDopo", "'Dopo la nota';"}, // its own lookup starts at its own line
      {"SMsgBlanks", "'Spazi';"},
      {"SMsgUguale", "'a=b';"},
      {"SMsgDoppio", "'a==b';"},
      {"SCount", "5;"},
      {"SMsgApos", "'It''s';"},
      {"SVuoto", "SAltro = 'x';"},
      {"SAltro", "'x';"},
      {"SMsg X", "'con spazio';"},
      {"unit Lingua;", ""},
      {"const", ""},
      {"end.", ""},
      {"smsghello", ""},
      {"", ""}};
  for (const TLookupCase& C : Cases)
    EXPECT_EQ(VALUE_OF(FindStringInFile(Path, QString::fromUtf8(C.Id))), QString::fromUtf8(C.Value))
        << C.Id;
}

TEST_F(FindStringInFileTest, ReadsCrLfLfCrAndMixedLineEndsAlike) {
  const QStringList Lines = {"const", "  SMsg = 'Uno ' +", "    'due';", "", "  SAltro = 'x';"};
  for (const QByteArray& LineEnd : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
    const QString Path = Write(Lines, LineEnd);
    EXPECT_EQ(VALUE_OF(FindStringInFile(Path, "SMsg")), "'Uno ' +'due';") << LineEnd.toHex().data();
    EXPECT_EQ(VALUE_OF(FindStringInFile(Path, "SAltro")), "'x';") << LineEnd.toHex().data();
  }
  const QString Mixed = Folder.Write(QStringLiteral("misto.paslng"),
                                     "const\n  SMsg = 'Uno ' +\r    'due';\r\n\n  SAltro = 'x';");
  EXPECT_EQ(VALUE_OF(FindStringInFile(Mixed, "SMsg")), "'Uno ' +'due';");
  EXPECT_EQ(VALUE_OF(FindStringInFile(Mixed, "SAltro")), "'x';");
}

TEST_F(FindStringInFileTest, GoesOnAfterTheLinesOfADefinitionThatDidNotMatch) {
  // "X" takes the line after it and becomes "XX"; the search goes on after that
  // line, so the first X definition is never seen on its own.
  const QString Path = Write({"X", "X = 'a';", "X = 'b';"});
  EXPECT_EQ(VALUE_OF(FindStringInFile(Path, "X")), "'b';");
  TLookupIndex Index(VALUE_OF(ReadTextFileLines(Path)));
  EXPECT_EQ(Index.Find("X"), "'b';");
}

TEST_F(FindStringInFileTest, AMissingFileGivesNothingAndAFolderFails) {
  EXPECT_EQ(VALUE_OF(FindStringInFile(Folder.FilePath("nessuno.paslng"), "SMsg")), "");
  EXPECT_EQ(VALUE_OF(FindStringInFile(QString(), "SMsg")), "");
  const QString Path = Folder.FilePath("cartella.paslng");
  ASSERT_TRUE(QDir().mkpath(Path));
  EXPECT_FALSE(FindStringInFile(Path, "SMsg"));
}

TEST_F(FindStringInFileTest, RunsTheCallbackBeforeEveryLineExaminedAsAStart) {
  const QString Path = Write({"unit Lingua;", "", "  SMsgHello = 'Ciao';", "  SMsgBye = 'Addio';"});
  int Calls = 0;
  EXPECT_EQ(VALUE_OF(FindStringInFile(Path, "SMsgHello", [&Calls] { ++Calls; })), "'Ciao';");
  EXPECT_EQ(Calls, 3);
}

// A lookup that read on past its answer would run the callback for the
// thousand lines after it.
TEST_F(FindStringInFileTest, StopsReadingAtTheDefinitionItFinds) {
  QStringList Lines = {"unit Lingua;", "  SMsgHello = 'Ciao';"};
  for (int I = 0; I < 1000; ++I)
    Lines.append(QStringLiteral("  SAltro%1 = 'x';").arg(I));
  const QString Path = Write(Lines);
  int Calls = 0;
  EXPECT_EQ(VALUE_OF(FindStringInFile(Path, "SMsgHello", [&Calls] { ++Calls; })), "'Ciao';");
  EXPECT_EQ(Calls, 2);
}

// A named pipe would block the lookup until some program wrote into it: it is
// never opened.
TEST_F(FindStringInFileTest, APipeFailsWithoutBeingOpened) {
  const QString Path = Folder.FilePath("tubo.paslng");
  ASSERT_EQ(mkfifo(QFile::encodeName(Path).constData(), 0600), 0);
  const TResult<QString> Found = FindStringInFile(Path, "SMsg");
  ASSERT_FALSE(Found);
  EXPECT_EQ(Found.Error().Kind, TErrorKind::NotAFile);
}

// An editor may put a UTF-8 byte-order mark before the first line: it is no
// part of the first identifier. The same bytes later in the file are text.
TEST_F(FindStringInFileTest, AByteOrderMarkBeforeTheFirstLineIsPassedOver) {
  const QString Path =
      Folder.Write(QStringLiteral("lingua.paslng"),
                   "\xEF\xBB\xBF  SMsg = 'Ciao';\r\n  SAltro = '\xEF\xBB\xBF';\r\n");
  EXPECT_EQ(VALUE_OF(FindStringInFile(Path, "SMsg")), "'Ciao';");
  EXPECT_EQ(VALUE_OF(FindStringInFile(Path, "SAltro")), QString::fromUtf8("'\u00EF\u00BB\u00BF';"));
  EXPECT_EQ(VALUE_OF(ReadTextFileLines(Path)).first(), "  SMsg = 'Ciao';");
  TFileLookup Lookup(Path);
  EXPECT_EQ(VALUE_OF(Lookup.Find("SMsg")), "'Ciao';");
  ExpectIndexAnswersAsLookup(Path);
}

TEST_F(FindStringInFileTest, ReadsTheFileAfreshAtEveryCall) {
  const QString Path = Write({"  SMsg = 'Uno';"});
  EXPECT_EQ(VALUE_OF(FindStringInFile(Path, "SMsg")), "'Uno';");
  Write({"  SMsg = 'Due';"});
  EXPECT_EQ(VALUE_OF(FindStringInFile(Path, "SMsg")), "'Due';");
}

TEST(LookupIndex, AnEmptyIndexAnswersNothing) {
  TLookupIndex Index;
  EXPECT_EQ(Index.Find("SMsg"), "");
  EXPECT_EQ(Index.Find(""), "");
  EXPECT_EQ(Index.LineOf("SMsg"), std::nullopt);
  EXPECT_EQ(Index.FirstLineNaming("SMsg"), std::nullopt);
}

struct TLineCase {
  const char* Name;
  QStringList Lines;
  const char* Id;
  std::optional<qsizetype> LineOf;
  std::optional<qsizetype> FirstLineNaming;
};

TEST(LookupIndex, GivesTheLineWhereTheAnsweringDefinitionStarts) {
  const std::vector<TLineCase> Cases = {
      {"one line", {"const", "  SA = 'a';", "  SB = 'b';"}, "SB", 2, 2},
      {"over lines", {"  SA = 'a' +", "    'b';", "  SB = 'c';"}, "SA", 0, 0},
      {"the first of two", {"  SA = 'a';", "  SA = 'b';"}, "SA", 0, 0},
      // "X" takes the next line in and does not match; the search goes on after it.
      {"after a bare line", {"X", "X = 'a';", "X = 'b';"}, "X", 2, 0},
      // A bare identifier followed by another definition names it but defines nothing.
      {"named, not defined", {"  SA", "  SB = 'b';"}, "SA", std::nullopt, 0},
      // A structure line matches with an empty value.
      {"structure line", {"unit Lingua;", "  SA = 'a';"}, "unit Lingua;", 0, 0},
      {"absent", {"  SA = 'a';"}, "SZ", std::nullopt, std::nullopt}};
  for (const TLineCase& C : Cases) {
    TLookupIndex Index(C.Lines);
    EXPECT_EQ(Index.LineOf(C.Id), C.LineOf) << C.Name;
    EXPECT_EQ(Index.FirstLineNaming(C.Id), C.FirstLineNaming) << C.Name;
  }
}

TEST(LookupIndex, AnswersEveryIdOfEveryFixtureAsTheLookupDoes) {
  const QDir Fixtures(QStringLiteral(ORVANE_FIXTURES));
  const QStringList Files =
      Fixtures.entryList({"*.deflng", "*.paslng", "*.DEFLNG", "*.PASLNG"}, QDir::Files);
  ASSERT_FALSE(Files.isEmpty());
  for (const QString& File : Files)
    ExpectIndexAnswersAsLookup(Fixtures.filePath(File));
}

// One line of a generated file, drawn from the shapes that matter to the lookup.
QString RandomLine(std::mt19937& Random) {
  static const QStringList Ids = {"SMsgA", "SMsgB", "SMsgC", "SMsgD", "X", "const", "end."};
  static const QStringList Blanks = {"", " ", "  ", "\t", " \t "};
  auto Pick = [&Random](const QStringList& List) {
    return List[qsizetype(Random() % size_t(List.size()))];
  };
  const QString Id = Pick(Ids);
  const QString Pad = Pick(Blanks);
  const QString Text = QStringLiteral("'t%1'").arg(Random() % 5);
  switch (Random() % 16) {
  case 0:
    return Pad + Id + " = " + Text + ";" + Pad;
  case 1:
    return Pad + Id + " = " + Text + "; // nota" + Pad;
  case 2:
    return Pad + Id + " = " + Text + " +";
  case 3:
    return "    " + Text + " +" + Pad;
  case 4:
    return "    " + Text + ";" + Pad;
  case 5:
    return Pad;
  case 6:
    return "//=========";
  case 7:
    return Pad + Id + " == 5;";
  case 8:
    return Pad + Text + " = " + Id + ";";
  case 9:
    return Pad + Id + Pad;
  case 10:
    return Pad + Id + " =" + Pad;
  case 11:
    return Pad + Id + " = 'a==b' + 'c=d';";
  case 12:
    return Pad + Id + " = 'x;y' // c;";
  case 13:
    return Pad + "= " + Text + ";";
  case 14:
    return Pad + Id + " = '" + QChar(0xE8) + QChar(0xA0) + QChar(0x20AC) + "' + Sep;";
  default:
    return Pad + "unit " + Id + ";";
  }
}

TEST(LookupIndex, AnswersEveryIdOfGeneratedFilesAsTheLookupDoes) {
  TTempFolder Folder;
  std::mt19937 Random(20240517);
  const QByteArray LineEnds[] = {"\r\n", "\n", "\r"};
  int Found = 0;
  for (int File = 0; File < 300; ++File) {
    QByteArray Bytes;
    const int LineCount = 1 + int(Random() % 40);
    for (int I = 0; I < LineCount; ++I)
      Bytes += EncodeAnsi(RandomLine(Random)) + LineEnds[Random() % 3];
    if (Random() % 4 == 0)
      Bytes.chop(1); // no line end after the last line, or a CR left alone
    const QString Path = Folder.Write(QStringLiteral("gen%1.paslng").arg(File), Bytes);
    Found += ExpectIndexAnswersAsLookup(Path);
    if (::testing::Test::HasFailure())
      FAIL() << "generated file " << qPrintable(Path) << ":\n" << Bytes.constData();
  }
  EXPECT_GT(Found, 300); // the files do hold definitions that match
}

} // namespace

// The index of the bytes of a file splits and answers them as the reading of
// the file line by line does: every kind of line end, a byte-order mark, bytes
// that decode beyond Latin-1 (also in identifiers), no line end at the end.
TEST(LookupIndex, TheIndexOfTheBytesOfAFileAnswersAsTheLookup) {
  const std::vector<std::pair<const char*, QByteArray>> Cases = {
      {"mixed line ends", "  SA = 'a';\r\n  SB = 'b' +\n    'c';\r  SC\r\n\r\n  SD = 'd';\n"},
      {"LF before CR", "  SA = 'a';\n\r  SB = 'b';\n\r\n\r"},
      {"lone CR at the end", "unit Lingua;\r  SA = 'a' +\r    'b';\r"},
      {"no line end at the end", "  SA = 'a';\r\n  SB = 'b'"},
      {"byte-order mark", "\xEF\xBB\xBF  SA = 'a';\r\n  SB = '\xEF\xBB\xBF';\r\n"},
      {"high bytes", "  S\x80\x9F = '\x81\x8D\x8F\x90\x9D';\r\n  S\xE8 = '\xE0' // \x92\r\n;\r\n"},
      {"comment and blanks", "  // nota\r\n\t \r\n  SA\t=\t'a';\t\r\n  SA = 'b';\r\n"},
      {"a bare id takes the next line", "X\r\nX = 'a';\r\nX = 'b';\r\n"},
      {"separators", "  SA = 'a' ==\r\n  ====\r\n  SB = 'b';\r\n"},
      {"blank lines only", "\r\n \r\n\t\r\n"},
      {"empty", ""}};
  TTempFolder Folder;
  for (const auto& [Name, Bytes] : Cases) {
    const QString Path = Folder.Write(QStringLiteral("lingua.paslng"), Bytes);
    const QStringList Lines = VALUE_OF(ReadTextFileLines(Path));
    TLookupIndex Index = TLookupIndex::OfFileBytes(Bytes);
    TLookupIndex OfLines(Lines);
    ASSERT_EQ(Index.LineCount(), Lines.size()) << Name;
    for (qsizetype Line = 0; Line < Lines.size(); ++Line) {
      EXPECT_EQ(DecodeAnsi(Index.LineBytes(Line)), Lines[Line]) << Name << " line " << Line;
      EXPECT_EQ(Index.IsBlankLine(Line), IsBlank(Lines[Line])) << Name << " line " << Line;
      EXPECT_EQ(DecodeAnsi(Index.IdOfLine(Line)), ParseLine(Lines[Line], true))
          << Name << " line " << Line;
      if (!Index.IsBlankLine(Line)) {
        EXPECT_EQ(Index.FindIdOfLine(Line, Index.IdOfLine(Line)),
                  VALUE_OF(FindStringInFile(Path, ParseLine(Lines[Line], true))))
            << Name << " line " << Line;
      }
    }
    TLookupIndex OnDisk = TLookupIndex::OfFileBytes(Bytes);
    OnDisk.LetGoOfBytes();
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly)) << Name;
    for (const QString& Id : IdsToAsk(Lines)) {
      EXPECT_EQ(Index.Find(Id), VALUE_OF(FindStringInFile(Path, Id)))
          << Name << " id " << qPrintable(Id);
      EXPECT_EQ(VALUE_OF(OnDisk.FindInFile(File, Id)), Index.Find(Id))
          << Name << " id " << qPrintable(Id);
      EXPECT_EQ(Index.LineOf(Id), OfLines.LineOf(Id)) << Name << " id " << qPrintable(Id);
      EXPECT_EQ(Index.FirstLineNaming(Id), OfLines.FirstLineNaming(Id))
          << Name << " id " << qPrintable(Id);
    }
  }
}

// An identifier with a character that no file can hold is named by no line,
// even by one holding the "?" it would be written as.
TEST(LookupIndex, AnIdentifierOutsideTheCodePageIsNeverFound) {
  TLookupIndex Index = TLookupIndex::OfFileBytes("  S? = 'a';\r\n");
  EXPECT_EQ(Index.Find(QStringLiteral("S?")), "'a';");
  EXPECT_EQ(Index.Find(QString::fromUtf8("S\u4E2D")), "");
  EXPECT_EQ(Index.LineOf(QString::fromUtf8("S\u4E2D")), std::nullopt);
  EXPECT_EQ(Index.FirstLineNaming(QString::fromUtf8("S\u4E2D")), std::nullopt);
}
