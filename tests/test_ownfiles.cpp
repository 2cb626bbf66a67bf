// The program's own files in Backup/ through a whole session in the window: a
// link planted in their place leaves the file it leads to as it was, a journal
// that is no regular file is said once and moved aside, and a translation file
// of a very long name is opened, journaled, restored, saved and backed up.

#include "app/frmMain.h"
#include "core/ansi.h"
#include "core/filelock.h"
#include "core/journal.h"
#include "core/paths.h"
#include "core/posixfile.h"
#include "support/LangFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QString Italiano = QStringLiteral("Italiano.paslng");
const QString Edited = QStringLiteral("'Arrivederci';");
const QByteArray OutsideBytes = "fuori, da non toccare\n";

// The backup copies of Italiano.paslng that the program made: its numbered
// names that hold a file of their own, not a link.
int CopiesOfItaliano(const TTempAppFolder& Folder) {
  const QRegularExpression Copy(QStringLiteral("^Italiano(_[0-9]+)?\\.paslng$"));
  int Copies = 0;
  for (const QFileInfo& Entry :
       QDir(Folder.FilePath(QStringLiteral("Backup"))).entryInfoList(QDir::Files | QDir::System))
    Copies += Copy.match(Entry.fileName()).hasMatch() && !Entry.isSymLink();
  return Copies;
}

// The messages shown that name a path.
int MessagesNaming(const std::vector<TShownDialog>& Shown, const QString& Path) {
  return int(std::count_if(Shown.begin(), Shown.end(),
                           [&](const TShownDialog& Box) { return Box.Text.contains(Path); }));
}

// The attack: a link to a file outside the language folder, planted in Backup/
// under the name of one of the program's own files before the program starts.
// A whole session follows: start-up, Open, Apply, Backup, Save, closing. The
// file outside is never written; a link that the program refuses is named in
// a message, one it goes around in none.
TEST(OwnFilesWindowTest, ALinkPlantedInBackupLeavesTheFileItLeadsToAsItWas) {
  struct TCase {
    const char* Name;
    std::function<QString(const QString& File)> Planted;
    bool Named; // refused, with a message that names it
  };
  const std::vector<TCase> Cases = {
      {"the lock", [](const QString& File) { return LockPathOf(File); }, true},
      {"the journal", [](const QString& File) { return JournalPathOf(File); }, true},
      {"the journal's new file",
       [](const QString& File) { return JournalPathOf(File) + QStringLiteral(".new"); }, false},
      {"the first backup name",
       [](const QString& File) {
         return FolderPart(File) + QStringLiteral("Backup/") + FileNamePart(File);
       },
       false},
      {"the next backup name",
       [](const QString& File) {
         return FolderPart(File) + QStringLiteral("Backup/Italiano_1.paslng");
       },
       false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TWindowFixture Fixture;
    WriteLangFolder(Fixture.Folder);
    const QString File = Fixture.Folder.FilePath(Italiano);
    TTempFolder Outside;
    const QString OutsideFile = Outside.Write(QStringLiteral("fuori.txt"), OutsideBytes);
    const QString Planted = Case.Planted(File);
    ASSERT_TRUE(QDir().mkpath(FolderPart(Planted)));
    ASSERT_TRUE(QFile::link(OutsideFile, Planted));

    Fixture.Show();
    TFormMain* Form = Fixture.Form();
    OpenLangFile(Form, Italiano);
    TypeAndApply(Form, QStringLiteral("SMsgBye"), Edited);
    SelectLangFile(Form, Italiano);
    Form->btnBackup->click();
    Form->btnSave->click();
    EXPECT_TRUE(Form->close());

    EXPECT_EQ(ReadBytes(OutsideFile), OutsideBytes);
    EXPECT_EQ(QFileInfo(OutsideFile).size(), OutsideBytes.size());
    EXPECT_TRUE(DecodeAnsi(ReadBytes(File)).contains(Edited)) << "the session's edit is saved";
    EXPECT_EQ(MessagesNaming(Fixture.Responder.Shown, Planted), Case.Named ? 1 : 0);
    EXPECT_EQ(CopiesOfItaliano(Fixture.Folder), 3) << "at start-up, by Backup, at closing";
  }
}

// A journal that is a pipe, a folder or a link to a device is named in one
// message at start-up and moved aside; the next start says nothing, and the
// file is journaled as usual.
TEST(OwnFilesWindowTest, AJournalThatIsNoRegularFileIsSaidOnceAndMovedAside) {
  struct TCase {
    const char* Name;
    std::function<bool(const QString& Journal)> Plant;
    mode_t Kind;
  };
  const std::vector<TCase> Cases = {
      {"a pipe",
       [](const QString& Journal) {
         return ::mkfifo(QFile::encodeName(Journal).constData(), 0600) == 0;
       },
       S_IFIFO},
      {"a folder", [](const QString& Journal) { return QDir().mkdir(Journal); }, S_IFDIR},
      {"a link to a device",
       [](const QString& Journal) { return QFile::link(QStringLiteral("/dev/zero"), Journal); },
       S_IFLNK},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TWindowFixture Fixture;
    WriteLangFolder(Fixture.Folder);
    const QString File = Fixture.Folder.FilePath(Italiano);
    const QString Journal = JournalPathOf(File);
    ASSERT_TRUE(QDir().mkpath(FolderPart(Journal)));
    ASSERT_TRUE(Case.Plant(Journal));

    Fixture.Show();
    ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
    EXPECT_TRUE(Fixture.Responder.Shown[0].Text.contains(Journal))
        << Fixture.Responder.Shown[0].Text.toStdString();
    const QString Kept =
        Fixture.Folder.FilePath(QStringLiteral("Backup/Italiano.paslng_1.journal"));
    struct stat Info {};
    ASSERT_EQ(::lstat(QFile::encodeName(Kept).constData(), &Info), 0);
    EXPECT_EQ(Info.st_mode & S_IFMT, Case.Kind);
    EXPECT_FALSE(EntryExists(Journal));

    Fixture.EndAsKilled();
    Fixture.Responder.Clear();
    Fixture.Show();
    OpenLangFile(Fixture.Form(), Italiano);
    TypeAndApply(Fixture.Form(), QStringLiteral("SMsgBye"), Edited);
    EXPECT_TRUE(Fixture.Responder.Shown.empty()) << Fixture.Responder.LastText().toStdString();
    EXPECT_EQ(VALUE_OF(ReadJournal(Journal)).Records.size(), 1u);
    (void)Fixture.Form()->Session.Discard();
  }
}

// A translation file of a 250-byte name, made by another program: it opens,
// its edits are journaled under its lock and offered again after a crash, it
// saves, and its backups are made, without one message besides the question.
TEST(OwnFilesWindowTest, AFileOfA250ByteNameWorksInFull) {
  TWindowFixture Fixture;
  WriteLangFolder(Fixture.Folder);
  const QString Name = QString(243, QLatin1Char('L')) + QStringLiteral(".paslng");
  ASSERT_EQ(QFile::encodeName(Name).size(), 250);
  const QString File = Fixture.Folder.Write(Name, ItalianoBytes());

  Fixture.Show();
  OpenLangFile(Fixture.Form(), Name);
  TypeAndApply(Fixture.Form(), QStringLiteral("SMsgBye"), Edited);
  EXPECT_EQ(VALUE_OF(ReadJournal(JournalPathOf(File))).Records.size(), 1u);
  EXPECT_EQ(TFileLock(File).Acquire().Outcome, TLockResult::HeldByOther);
  EXPECT_TRUE(Fixture.Responder.Shown.empty()) << Fixture.Responder.LastText().toStdString();
  Fixture.EndAsKilled();

  Fixture.Responder.AnswerMessage(IDYES);
  Fixture.Show();
  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
  EXPECT_TRUE(Fixture.Responder.Shown[0].Text.startsWith(
      QStringLiteral("È stata trovata 1 modifica non salvata del file linguaggio \"") + Name))
      << Fixture.Responder.Shown[0].Text.toStdString();
  TFormMain* Form = Fixture.Form();
  ASSERT_EQ(Form->strCurFile, File);
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SMsgBye")), Edited);

  Form->btnSave->click();
  EXPECT_TRUE(DecodeAnsi(ReadBytes(File)).contains(Edited));
  EXPECT_TRUE(Form->blnSaved);
  EXPECT_FALSE(EntryExists(JournalPathOf(File)));
  EXPECT_TRUE(Form->close());
  EXPECT_EQ(Fixture.Responder.Shown.size(), 1u) << Fixture.Responder.LastText().toStdString();
  // The copies of the two start-ups and of the closing.
  const QStringList Copies = BackupNames(Fixture.Folder).filter(QStringLiteral("LLLL"));
  EXPECT_EQ(Copies.size(), 3) << Copies.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(ReadBytes(Fixture.Folder.FilePath(QStringLiteral("Backup/") + Copies.last())),
            ReadBytes(File));
}

} // namespace
