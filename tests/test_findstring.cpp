// Looking an identifier up as the window does: a failure is reported with the
// identifier and the file.

#include "langfile/findstring.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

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

} // namespace
