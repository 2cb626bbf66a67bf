// Backup copies: the naming rule, the Backup command, and the copies made of
// every translation file when the window is first shown and when it closes.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "core/backupname.h"
#include "support/LangFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(BackupNameTest, TakesTheFirstFreeNumberedName) {
  struct TCase {
    QStringList Existing;
    QString Name;
    QString Expected;
  };
  const std::vector<TCase> Cases = {
      {{}, QStringLiteral("Italiano.paslng"), QStringLiteral("Italiano.paslng")},
      {{QStringLiteral("Italiano.paslng")},
       QStringLiteral("Italiano.paslng"),
       QStringLiteral("Italiano_1.paslng")},
      {{QStringLiteral("Italiano.paslng"), QStringLiteral("Italiano_1.paslng")},
       QStringLiteral("Italiano.paslng"),
       QStringLiteral("Italiano_2.paslng")},
      {{QStringLiteral("Italiano.paslng"), QStringLiteral("Italiano_2.paslng")},
       QStringLiteral("Italiano.paslng"),
       QStringLiteral("Italiano_1.paslng")},
      {{QStringLiteral("Italiano_1.paslng")},
       QStringLiteral("Italiano.paslng"),
       QStringLiteral("Italiano.paslng")},
      {{QStringLiteral("italiano.paslng")},
       QStringLiteral("Italiano.paslng"),
       QStringLiteral("Italiano.paslng")},
      {{QStringLiteral("LEGGIMI")}, QStringLiteral("LEGGIMI"), QStringLiteral("LEGGIMI_1")},
      {{QStringLiteral(".paslng")}, QStringLiteral(".paslng"), QStringLiteral("_1.paslng")},
      {{QStringLiteral("a.tar.gz"), QStringLiteral("a.tar_1.gz")},
       QStringLiteral("a.tar.gz"),
       QStringLiteral("a.tar_2.gz")}};
  for (const TCase& Case : Cases) {
    QTemporaryDir Folder;
    for (const QString& Name : Case.Existing) {
      QFile File(Folder.filePath(Name));
      ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(BackupName(Folder.path(), Case.Name), Folder.filePath(Case.Expected))
        << Case.Existing.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(BackupName(Folder.path() + QStringLiteral("//"), Case.Name),
              Folder.filePath(Case.Expected));
  }
}

TEST(BackupNameTest, AFolderOfTheNameDoesNotTakeIt) {
  QTemporaryDir Folder;
  ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("Italiano.paslng")));
  EXPECT_EQ(BackupName(Folder.path(), QStringLiteral("Italiano.paslng")),
            Folder.filePath(QStringLiteral("Italiano.paslng")));
}

TEST(BackupNameTest, BackupFolderLiesBesideTheFile) {
  EXPECT_EQ(BackupFolderOf(QStringLiteral("/lingue/Italiano.paslng")),
            QStringLiteral("/lingue/Backup"));
  EXPECT_EQ(BackupFolderOf(QStringLiteral("/lingue//Italiano.paslng")),
            QStringLiteral("/lingue/Backup"));
}

class BackupTest : public ::testing::Test {
protected:
  void SetUp() override { WriteLangFolder(Fixture.Folder); }
  TFormMain* Show() {
    Fixture.Show();
    Fixture.Responder.Clear();
    return Fixture.Form();
  }
  QString BackupFolder() const { return Fixture.Folder.FilePath(QStringLiteral("Backup")); }

  TWindowFixture Fixture;
};

TEST_F(BackupTest, BackupCommandCopiesUnderTheNextNumberAndSaysWhere) {
  TFormMain* Form = Show();
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));

  Form->btnBackup->click();
  Form->btnBackup->click();

  const QString Success = QStringLiteral("Backup del file \"Italiano.paslng\" creato correttamente "
                                         "in ") +
                          BackupFolder() + QLatin1Char('.');
  ASSERT_EQ(Fixture.Responder.Shown.size(), 2u);
  for (const TShownDialog& Box : Fixture.Responder.Shown) {
    EXPECT_EQ(Box.Text, Success);
    EXPECT_EQ(Box.Caption, QStringLiteral("OrvaneTranslator"));
    EXPECT_EQ(Box.Flags, MB_ICONINFORMATION | MB_OK);
  }
  // The first copy was made at start-up.
  for (const char* Name : {"Italiano.paslng", "Italiano_1.paslng", "Italiano_2.paslng"})
    EXPECT_EQ(ReadBytes(BackupFolder() + QLatin1Char('/') + QString::fromUtf8(Name)),
              ItalianoBytes())
        << Name;
}

TEST_F(BackupTest, BackupCommandWarnsWhenTheCopyFails) {
  Fixture.Folder.Write(QStringLiteral("Backup"), "non una cartella\r\n");
  TFormMain* Form = Show();
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));

  Form->btnBackupClick();

  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
  EXPECT_EQ(Fixture.Responder.Shown[0].Text,
            QStringLiteral("Impossibile creare il file di backup \"") +
                Fixture.Folder.FilePath(QStringLiteral("Italiano.paslng")) +
                QStringLiteral("\" in ") + BackupFolder() + QLatin1Char('.'));
  EXPECT_EQ(Fixture.Responder.Shown[0].Flags, MB_ICONWARNING | MB_OK);
}

TEST_F(BackupTest, BackupOfAVanishedFileIsSkippedSilently) {
  TFormMain* Form = Show();
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
  const QStringList Before = BackupNames(Fixture.Folder);
  ASSERT_TRUE(QFile::remove(Fixture.Folder.FilePath(QStringLiteral("Italiano.paslng"))));

  Form->btnBackupClick();

  EXPECT_TRUE(Fixture.Responder.Shown.empty());
  EXPECT_EQ(BackupNames(Fixture.Folder), Before);
}

TEST_F(BackupTest, BackupFileCreatesTheBackupFolderBesideTheFile) {
  TFormMain* Form = Show();
  const QString File =
      Fixture.Folder.Write(QStringLiteral("altrove/Svedese.paslng"), "unit Svedese;\r\n");

  Form->BackupFile(File, false);

  EXPECT_EQ(ReadBytes(Fixture.Folder.FilePath(QStringLiteral("altrove/Backup/Svedese.paslng"))),
            QByteArray("unit Svedese;\r\n"));
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
}

TEST_F(BackupTest, StartingAndClosingAtOnceAddsTwoCopiesOfEveryTranslationFile) {
  Fixture.Folder.Write(QStringLiteral("Francese.paslng"), "unit Francese;\r\n");
  TFormMain* Form = Show();
  EXPECT_EQ(BackupNames(Fixture.Folder),
            QStringList({QStringLiteral("Francese.paslng"), QStringLiteral("Italiano.paslng"),
                         QStringLiteral("Tedesco.paslng")}));

  EXPECT_TRUE(Form->close());

  EXPECT_EQ(BackupNames(Fixture.Folder),
            QStringList({QStringLiteral("Francese.paslng"), QStringLiteral("Francese_1.paslng"),
                         QStringLiteral("Italiano.paslng"), QStringLiteral("Italiano_1.paslng"),
                         QStringLiteral("Tedesco.paslng"), QStringLiteral("Tedesco_1.paslng")}));
  EXPECT_EQ(ReadBytes(BackupFolder() + QStringLiteral("/Tedesco_1.paslng")), TedescoBytes());
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
}

} // namespace
