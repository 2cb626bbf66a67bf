// Backup copies: the naming rule, the Backup command, and the copies made of
// every translation file when the window is first shown and when it closes.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "core/backupname.h"
#include "core/paths.h"
#include "support/LangFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <sys/stat.h>

namespace {

// Each case fills a fresh folder with empty files and asks for the name a copy would get.
TEST(BackupNameTest, TakesTheFirstFreeNumberedName) {
  struct TCase {
    QStringList Existing;
    QString Name;
    QString Expected;
  };
  // The cases fix these rules: a gap is filled, so _1 is free although _2 exists; a numbered copy
  // alone does not take the plain name; upper and lower case differ; the number goes before the
  // last dot, so "a.tar.gz" gives "a.tar_1.gz"; and a name without a dot gets it at the end.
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
    // Extra slashes after the folder must not show up in the result, which is compared with the
    // path built without them.
    EXPECT_EQ(BackupName(Folder.path() + QStringLiteral("//"), Case.Name),
              Folder.filePath(Case.Expected));
  }
}

// Whatever has a candidate's name takes it: nothing is ever written through a
// link, and a link that leads nowhere does not stop the numbering.
TEST(BackupNameTest, AnyEntryOfTheNameTakesIt) {
  QTemporaryDir Outside;
  const QString OutsideFile = Outside.filePath(QStringLiteral("fuori"));
  const std::vector<std::pair<const char*, std::function<bool(const QString&)>>> Kinds = {
      {"a folder", [](const QString& Path) { return QDir().mkdir(Path); }},
      {"a link that leads nowhere",
       [&](const QString& Path) {
         return QFile::link(Outside.filePath(QStringLiteral("manca")), Path);
       }},
      {"a link to a file outside",
       [&](const QString& Path) {
         QFile File(OutsideFile);
         // Opening the file creates the target, so this link leads somewhere, unlike the one
         // before. The second call finds the target there already and only adds another link.
         return File.open(QIODevice::WriteOnly) && QFile::link(OutsideFile, Path);
       }},
      {"a pipe", [](const QString& Path) { return mkfifo(QFile::encodeName(Path), 0600) == 0; }},
  };
  for (const auto& [Kind, Plant] : Kinds) {
    SCOPED_TRACE(Kind);
    QTemporaryDir Folder;
    ASSERT_TRUE(Plant(Folder.filePath(QStringLiteral("Italiano.paslng"))));
    // The plain name and _1 are both taken by the same kind of entry, so _2 is the first free one.
    ASSERT_TRUE(Plant(Folder.filePath(QStringLiteral("Italiano_1.paslng"))));
    EXPECT_EQ(BackupName(Folder.path(), QStringLiteral("Italiano.paslng")),
              Folder.filePath(QStringLiteral("Italiano_2.paslng")));
  }
  // Looking for a free name must not create the target of a dangling link.
  EXPECT_FALSE(QFileInfo::exists(Outside.filePath(QStringLiteral("manca"))));
}

// A numbered name that would be longer than the file system takes gets its
// short form, which keeps the start of the name, the number and the extension.
TEST(BackupNameTest, ANumberedNameTooLongForTheFileSystemTakesItsShortForm) {
  QTemporaryDir Folder;
  // 246 + 7 bytes: "_1" to "_9" still fit in 255 bytes, "_10" does not.
  const QString Stem(246, QLatin1Char('s'));
  const QString Name = Stem + QStringLiteral(".paslng");
  for (int Number = 0; Number < 10; ++Number) {
    const QString Candidate = BackupName(Folder.path(), Name);
    EXPECT_EQ(FileNamePart(Candidate),
              Number == 0 ? Name : Stem + QStringLiteral("_%1.paslng").arg(Number));
    // Creating the file takes the name, so the next round has to move on by one; the temporary
    // QFile closes it at once.
    QFile(Candidate).open(QIODevice::WriteOnly);
  }
  // Besides the letters, the short form spends 1 byte on the tilde, 16 on the hexadecimal digits,
  // 3 on a number such as "_10" and 7 on the extension. That makes 27, so up to 228 letters fit in
  // 255 bytes, and the pattern asks for at least 220.
  const QRegularExpression ShortForm(QStringLiteral("^s{220,}~[0-9a-f]{16}_(1[0-9]).paslng$"));
  QStringList Taken;
  for (const int Number : {10, 11}) {
    const QString Candidate = FileNamePart(BackupName(Folder.path(), Name));
    const QRegularExpressionMatch Match = ShortForm.match(Candidate);
    ASSERT_TRUE(Match.hasMatch()) << Candidate.toStdString();
    EXPECT_EQ(Match.captured(1).toInt(), Number);
    // The limit is counted in bytes of the encoded name, not in characters.
    EXPECT_LE(QFile::encodeName(Candidate).size(), 255);
    // The file has to exist before the next round, or 11 would never be reached.
    ASSERT_TRUE(QFile(Folder.filePath(Candidate)).open(QIODevice::WriteOnly));
    Taken << Candidate;
  }
  EXPECT_NE(Taken[0], Taken[1]);
}

TEST(BackupNameTest, BackupFolderLiesBesideTheFile) {
  // The folder is named from the path alone, and a doubled slash before the file name is dropped.
  EXPECT_EQ(BackupFolderOf(QStringLiteral("/lingue/Italiano.paslng")),
            QStringLiteral("/lingue/Backup"));
  EXPECT_EQ(BackupFolderOf(QStringLiteral("/lingue//Italiano.paslng")),
            QStringLiteral("/lingue/Backup"));
}

// Gives each test a fresh program folder with the default file and two translation files. They are
// written in SetUp, before the window is shown, because the start-up copies are made from what the
// folder holds at that moment.
class BackupTest : public ::testing::Test {
protected:
  void SetUp() override { WriteLangFolder(Fixture.Folder); }
  TFormMain* Show() {
    Fixture.Show();
    // Drops the dialogs of the start, so tests that use this method count only what their own
    // steps show. A test that cares about the start calls Fixture.Show itself.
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
  // The start has already taken the plain name, so the two clicks make _1 and _2.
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
  // An ordinary file takes the place of the backup folder, so no copy can be made there. The
  // start-up copies fail as well, but Show clears what they report, which leaves one box for the
  // command below.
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
  // Taken after the start-up copies, so that any difference later comes from the command itself.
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

  // Called with false, the method is expected to make the copy without showing a dialog, whereas
  // the Backup command reports its success.
  Form->BackupFile(File, false);

  EXPECT_EQ(ReadBytes(Fixture.Folder.FilePath(QStringLiteral("altrove/Backup/Svedese.paslng"))),
            QByteArray("unit Svedese;\r\n"));
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
}

TEST_F(BackupTest, StartingAndClosingAtOnceAddsTwoCopiesOfEveryTranslationFile) {
  Fixture.Folder.Write(QStringLiteral("Francese.paslng"), "unit Francese;\r\n");
  TFormMain* Form = Show();
  // The default file Lingua.deflng is not among the copies: only the three translation files are.
  EXPECT_EQ(BackupNames(Fixture.Folder),
            QStringList({QStringLiteral("Francese.paslng"), QStringLiteral("Italiano.paslng"),
                         QStringLiteral("Tedesco.paslng")}));

  // Closing copies each file again although nothing was edited, so three copies become six.
  EXPECT_TRUE(Form->close());

  EXPECT_EQ(BackupNames(Fixture.Folder),
            QStringList({QStringLiteral("Francese.paslng"), QStringLiteral("Francese_1.paslng"),
                         QStringLiteral("Italiano.paslng"), QStringLiteral("Italiano_1.paslng"),
                         QStringLiteral("Tedesco.paslng"), QStringLiteral("Tedesco_1.paslng")}));
  EXPECT_EQ(ReadBytes(BackupFolder() + QStringLiteral("/Tedesco_1.paslng")), TedescoBytes());
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
}

// A link planted in the backup folder, leading nowhere or to a file outside,
// takes its name: the copies go on under the next numbers, and nothing is
// written where a link leads.
TEST_F(BackupTest, LinksInTheBackupFolderAreSkippedAndLeadNowhere) {
  QTemporaryDir Outside;
  // This path is never created by the test, so if it exists at the end, something was written
  // through the link.
  const QString Nowhere = Outside.filePath(QStringLiteral("creato"));
  const QString OutsideFile = Outside.filePath(QStringLiteral("fuori"));
  {
    QFile File(OutsideFile);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("fuori\n");
  }
  // Tedesco finds its plain name taken by an old copy and _1 by a dangling link, so its copies
  // begin at _2. Italiano finds only its plain name taken, by a link to a real file, so its copies
  // begin at _1.
  Fixture.Folder.Write(QStringLiteral("Backup/Tedesco.paslng"), "vecchio\r\n");
  ASSERT_TRUE(QFile::link(Nowhere, BackupFolder() + QStringLiteral("/Tedesco_1.paslng")));
  ASSERT_TRUE(QFile::link(OutsideFile, BackupFolder() + QStringLiteral("/Italiano.paslng")));

  // Calls the fixture directly and clears nothing, so the single box expected below also proves
  // that start and close were silent.
  Fixture.Show();
  TFormMain* Form = Fixture.Form();
  SelectLangFile(Form, QStringLiteral("Tedesco.paslng"));
  Form->btnBackup->click();
  EXPECT_TRUE(Form->close());

  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
  EXPECT_TRUE(Fixture.Responder.Shown[0].Text.startsWith(
      QStringLiteral("Backup del file \"Tedesco.paslng\" creato correttamente")));
  // Three copies of this file: one at the start, one by the command and one at closing. Italiano
  // gets only the first and the last, hence _1 and _2.
  for (const char* Name : {"Tedesco_2.paslng", "Tedesco_3.paslng", "Tedesco_4.paslng"})
    EXPECT_EQ(ReadBytes(BackupFolder() + QLatin1Char('/') + QString::fromUtf8(Name)),
              TedescoBytes())
        << Name;
  for (const char* Name : {"Italiano_1.paslng", "Italiano_2.paslng"})
    EXPECT_EQ(ReadBytes(BackupFolder() + QLatin1Char('/') + QString::fromUtf8(Name)),
              ItalianoBytes())
        << Name;
  EXPECT_FALSE(QFileInfo::exists(Nowhere));
  // The link to this file had the plain name of a copy; had the copy been written through it,
  // these bytes would have changed.
  EXPECT_EQ(ReadBytes(OutsideFile), QByteArray("fuori\n"));
}

// Copies that cannot be made at start-up or at closing (a full disk, a
// read-only backup folder) are said once for them all, with the reason, and
// leave no part of a copy behind.
TEST(BackupBatchTest, CopiesThatCannotBeMadeAreSaidOnce) {
  enum class EFault { FullDisk, ReadOnlyFolder };
  struct TCase {
    const char* Name;
    EFault Fault;
    QStringList Files;
  };
  const std::vector<TCase> Cases = {
      {"a full disk, one file", EFault::FullDisk, {QStringLiteral("Italiano.paslng")}},
      {"a full disk, three files",
       EFault::FullDisk,
       {QStringLiteral("Francese.paslng"), QStringLiteral("Italiano.paslng"),
        QStringLiteral("Tedesco.paslng")}},
      {"a read-only backup folder",
       EFault::ReadOnlyFolder,
       {QStringLiteral("Italiano.paslng"), QStringLiteral("Tedesco.paslng")}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Permission bits do not stop root, so the copies would succeed and the case would prove
    // nothing.
    if (Case.Fault == EFault::ReadOnlyFolder && RunningAsRoot()) {
      std::cout << "skipped as root, who writes into a read-only folder: " << Case.Name << "\n";
      continue;
    }
    // A new fixture for each case, so no copies, dialogs or settings carry over to the next.
    TWindowFixture Fixture;
    Fixture.Folder.Write(QStringLiteral("Lingua.deflng"), DefaultFileBytes());
    for (const QString& File : Case.Files)
      Fixture.Folder.Write(File, "unit X;\r\n");
    const QString Folder = Fixture.Folder.FilePath(QStringLiteral("Backup"));
    // Made in advance, so that its permissions can be taken away and the fault strikes the copies
    // rather than the creation of the folder.
    ASSERT_TRUE(QDir().mkdir(Folder));
    const QFile::Permissions Before = QFile::permissions(Folder);
    // Optional, so that the limit begins only after the language files are written and can be
    // lifted before the checks.
    std::optional<TFileSizeLimit> Full;
    if (Case.Fault == EFault::FullDisk)
      Full.emplace(0);
    else
      ASSERT_TRUE(QFile::setPermissions(Folder, QFile::ReadOwner | QFile::ExeOwner));
    // The full disk is imitated by a limit on file size, so the expected error is EFBIG and not
    // the ENOSPC of a disk that is really full. The text comes from strerror, so it follows the
    // locale in force.
    const QString Reason =
        QString::fromLocal8Bit(std::strerror(Case.Fault == EFault::FullDisk ? EFBIG : EACCES));

    Fixture.Show();
    EXPECT_TRUE(Fixture.Form()->close());
    Full.reset();
    // Put back before the checks, because a failed ASSERT leaves the test at once.
    QFile::setPermissions(Folder, Before);

    QString Start;
    // A single file is named by its full path, while several are announced by their number: three
    // files give "le copie di backup di 3 file linguaggio (".
    if (Case.Files.size() == 1)
      Start = QStringLiteral("Impossibile creare il file di backup \"") +
              Fixture.Folder.FilePath(Case.Files[0]) + QStringLiteral("\" in ") + Folder +
              QStringLiteral(".\r\n");
    else
      Start = QStringLiteral("Impossibile creare le copie di backup di %1 file linguaggio (")
                  .arg(Case.Files.size());
    // The count does not grow with the files: with three of them six copies fail, yet only two
    // boxes appear.
    ASSERT_EQ(Fixture.Responder.Shown.size(), 2u)
        << "one at start-up, one at closing: " << Fixture.Responder.LastText().toStdString();
    for (const TShownDialog& Box : Fixture.Responder.Shown) {
      EXPECT_TRUE(Box.Text.startsWith(Start)) << Box.Text.toStdString();
      EXPECT_TRUE(Box.Text.endsWith(Reason + QLatin1Char('.'))) << Box.Text.toStdString();
      for (const QString& File : Case.Files)
        EXPECT_TRUE(Box.Text.contains(File)) << File.toStdString();
      EXPECT_EQ(Box.Flags, MB_ICONWARNING | MB_OK);
    }
    // The listing includes hidden files, so a partial copy under a hidden name would be found too.
    EXPECT_TRUE(BackupNames(Fixture.Folder).isEmpty());
  }
}

} // namespace
