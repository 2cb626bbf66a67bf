// Looking identifiers up: FindStringById on the file on disk, and the index that
// must answer every identifier exactly as FindStringById does.

#include "common/untAnsi.h"
#include "common/untText.h"
#include "langfile/langformat.h"
#include "langfile/langlookup.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTimer>
#include <gtest/gtest.h>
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

// Checks that the index built from one reading of the file gives, for every
// identifier, what FindStringById gives on the file, asking in file order and
// in reverse order. Returns the number of identifiers with a value.
int ExpectIndexAnswersAsLookup(const QString& Path) {
  const QStringList Lines = ReadTextFileLines(Path);
  const QStringList Ids = IdsToAsk(Lines);
  TLookupIndex Forward(Lines);
  TLookupIndex Backward(Lines);
  int Found = 0;
  for (qsizetype I = 0; I < Ids.size(); ++I) {
    const QString Expected = FindStringById(Path, Ids[I]);
    EXPECT_EQ(Forward.Find(Ids[I]), Expected) << qPrintable(Path) << " id " << qPrintable(Ids[I]);
    Found += Expected.isEmpty() ? 0 : 1;
  }
  for (qsizetype I = Ids.size() - 1; I >= 0; --I)
    EXPECT_EQ(Backward.Find(Ids[I]), FindStringById(Path, Ids[I]))
        << qPrintable(Path) << " id " << qPrintable(Ids[I]);
  return Found;
}

class FindStringByIdTest : public ::testing::Test {
protected:
  TTempAppFolder Folder;
  TScriptedResponder Responder;
  QString Write(const QStringList& Lines, const QByteArray& LineEnd = "\r\n") {
    return Folder.Write(QStringLiteral("lingua.paslng"), Joined(Lines, LineEnd));
  }
};

struct TLookupCase {
  const char* Id;
  const char* Value;
};

TEST_F(FindStringByIdTest, AnswersTheDefinitionsOfAFile) {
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
    EXPECT_EQ(FindStringById(Path, QString::fromUtf8(C.Id)), QString::fromUtf8(C.Value)) << C.Id;
  EXPECT_TRUE(Responder.Shown.empty());
}

TEST_F(FindStringByIdTest, ReadsCrLfLfCrAndMixedLineEndsAlike) {
  const QStringList Lines = {"const", "  SMsg = 'Uno ' +", "    'due';", "", "  SAltro = 'x';"};
  for (const QByteArray& LineEnd : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
    const QString Path = Write(Lines, LineEnd);
    EXPECT_EQ(FindStringById(Path, "SMsg"), "'Uno ' +'due';") << LineEnd.toHex().data();
    EXPECT_EQ(FindStringById(Path, "SAltro"), "'x';") << LineEnd.toHex().data();
  }
  const QString Mixed = Folder.Write(QStringLiteral("misto.paslng"),
                                     "const\n  SMsg = 'Uno ' +\r    'due';\r\n\n  SAltro = 'x';");
  EXPECT_EQ(FindStringById(Mixed, "SMsg"), "'Uno ' +'due';");
  EXPECT_EQ(FindStringById(Mixed, "SAltro"), "'x';");
}

TEST_F(FindStringByIdTest, GoesOnAfterTheLinesOfADefinitionThatDidNotMatch) {
  // "X" takes the line after it and becomes "XX"; the search goes on after that
  // line, so the first X definition is never seen on its own.
  const QString Path = Write({"X", "X = 'a';", "X = 'b';"});
  EXPECT_EQ(FindStringById(Path, "X"), "'b';");
  TLookupIndex Index(ReadTextFileLines(Path));
  EXPECT_EQ(Index.Find("X"), "'b';");
}

TEST_F(FindStringByIdTest, AMissingFileGivesNothingAndReportsNothing) {
  EXPECT_EQ(FindStringById(Folder.FilePath("nessuno.paslng"), "SMsg"), "");
  EXPECT_EQ(FindStringById(QString(), "SMsg"), "");
  EXPECT_TRUE(Responder.Shown.empty());
}

TEST_F(FindStringByIdTest, AFileThatCannotBeReadIsReported) {
  const QString Path = Folder.FilePath("cartella.paslng");
  ASSERT_TRUE(QDir().mkpath(Path));
  EXPECT_EQ(FindStringById(Path, "SMsg"), "");
  ASSERT_EQ(Responder.Shown.size(), 1u);
  EXPECT_TRUE(Responder.LastText().startsWith(
      "Si è verificato il seguente errore durante la ricerca della stringa di ID \"SMsg\" nel "
      "file linguaggio " +
      Path + ":\r\n"))
      << qPrintable(Responder.LastText());
  EXPECT_EQ(Responder.Shown[0].Caption, "OrvaneTranslator - Errore critico");
}

// Pending messages are processed before every line examined: a lookup that
// read on past its answer would process them for the thousand lines after it.
TEST_F(FindStringByIdTest, StopsReadingAtTheDefinitionItFinds) {
  QStringList Lines = {"unit Lingua;", "  SMsgHello = 'Ciao';"};
  for (int I = 0; I < 1000; ++I)
    Lines.append(QStringLiteral("  SAltro%1 = 'x';").arg(I));
  const QString Path = Write(Lines);
  int Processed = 0;
  QTimer Counter;
  QObject::connect(&Counter, &QTimer::timeout, [&Processed] { ++Processed; });
  Counter.start(0);
  EXPECT_EQ(FindStringById(Path, "SMsgHello"), "'Ciao';");
  EXPECT_GE(Processed, 1);
  EXPECT_LT(Processed, 10);
}

// A named pipe would block the lookup until some program wrote into it: it is
// never opened, and reported.
TEST_F(FindStringByIdTest, APipeIsReportedWithoutBeingOpened) {
  const QString Path = Folder.FilePath("tubo.paslng");
  ASSERT_EQ(mkfifo(QFile::encodeName(Path).constData(), 0600), 0);
  EXPECT_EQ(FindStringById(Path, "SMsg"), "");
  ASSERT_EQ(Responder.Shown.size(), 1u);
  EXPECT_TRUE(Responder.LastText().startsWith(
      "Si è verificato il seguente errore durante la ricerca della stringa di ID \"SMsg\" nel "
      "file linguaggio " +
      Path + ":\r\n"))
      << qPrintable(Responder.LastText());
}

TEST_F(FindStringByIdTest, ReadsTheFileAfreshAtEveryCall) {
  const QString Path = Write({"  SMsg = 'Uno';"});
  EXPECT_EQ(FindStringById(Path, "SMsg"), "'Uno';");
  Write({"  SMsg = 'Due';"});
  EXPECT_EQ(FindStringById(Path, "SMsg"), "'Due';");
}

TEST(LookupIndex, AnEmptyIndexAnswersNothing) {
  TLookupIndex Index;
  EXPECT_EQ(Index.Find("SMsg"), "");
  EXPECT_EQ(Index.Find(""), "");
}

TEST(LookupIndex, AnswersEveryIdOfEveryFixtureAsTheLookupDoes) {
  TScriptedResponder Responder;
  const QDir Fixtures(QStringLiteral(ORVANE_FIXTURES));
  const QStringList Files =
      Fixtures.entryList({"*.deflng", "*.paslng", "*.DEFLNG", "*.PASLNG"}, QDir::Files);
  ASSERT_FALSE(Files.isEmpty());
  for (const QString& File : Files)
    ExpectIndexAnswersAsLookup(Fixtures.filePath(File));
  EXPECT_TRUE(Responder.Shown.empty());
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
  TTempAppFolder Folder;
  TScriptedResponder Responder;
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
  EXPECT_TRUE(Responder.Shown.empty());
}

} // namespace
