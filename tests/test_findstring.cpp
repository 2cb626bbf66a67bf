// Looking an identifier up as the window does: a failure is reported with the
// identifier and the file.

#include "app/langfile/findstring.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class FindStringByIdTest : public ::testing::Test {
protected:
  TTempAppFolder Folder;
  TScriptedResponder Responder;
};

TEST_F(FindStringByIdTest, AMissingFileGivesNothingAndReportsNothing) {
  EXPECT_EQ(FindStringById(Folder.FilePath("nessuno.paslng"), "SMsg"), "");
  EXPECT_EQ(FindStringById(QString(), "SMsg"), "");
  EXPECT_TRUE(Responder.Shown.empty());
}

// A folder, and a named pipe, which would block the lookup until some program
// wrote into it: neither is read, and the failure is reported.
TEST_F(FindStringByIdTest, AFileThatCannotBeReadIsReportedWithoutBeingOpened) {
  const QString FolderPath = Folder.FilePath("cartella.paslng");
  ASSERT_TRUE(QDir().mkpath(FolderPath));
  const QString Pipe = Folder.FilePath("tubo.paslng");
  ASSERT_EQ(mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
  for (const QString& Path : {FolderPath, Pipe}) {
    Responder.Clear();
    EXPECT_EQ(FindStringById(Path, "SMsg"), "");
    ASSERT_EQ(Responder.Shown.size(), 1u);
    EXPECT_TRUE(Responder.LastText().startsWith(
        "Si è verificato il seguente errore durante la ricerca della stringa di ID \"SMsg\" nel "
        "file linguaggio " +
        Path + ":\r\n"))
        << qPrintable(Responder.LastText());
    EXPECT_EQ(Responder.Shown[0].Caption, "OrvaneTranslator - Errore critico");
  }
}

// Pending messages are processed before every line examined: a lookup that
// read on past its answer would process them for the thousand lines after it.
TEST_F(FindStringByIdTest, StopsProcessingMessagesAtTheDefinitionItFinds) {
  QStringList Lines = {"unit Lingua;", "  SMsgHello = 'Ciao';"};
  for (int I = 0; I < 1000; ++I)
    Lines.append(QStringLiteral("  SAltro%1 = 'x';").arg(I));
  const QString Path =
      Folder.Write(QStringLiteral("lingua.paslng"), AnsiLines({Lines.begin(), Lines.end()}));
  int Processed = 0;
  QTimer Counter;
  QObject::connect(&Counter, &QTimer::timeout, [&Processed] { ++Processed; });
  Counter.start(0);
  EXPECT_EQ(FindStringById(Path, "SMsgHello"), "'Ciao';");
  EXPECT_GE(Processed, 1);
  EXPECT_LT(Processed, 10);
}

} // namespace
