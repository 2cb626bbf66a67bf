// The files that the program makes for a translation file (the temporary file
// of a save, the backup copies, and in Backup/ the journal, its temporary file,
// its kept copies and the lock): a link planted in their place never leads a
// write elsewhere, a journal that is no regular file is refused and moved aside
// as it is, and every one of their names fits the file system however long the
// translation file's name is.

#include "core/backupname.h"
#include "core/derivednames.h"
#include "core/filelock.h"
#include "core/journal.h"
#include "core/paths.h"
#include "core/posixfile.h"
#include "core/safesave.h"
#include "core/tableload.h"
#include "support/CoreSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QByteArray OutsideBytes = "fuori, da non toccare\n";

qsizetype EncodedSize(const QString& Name) {
  return QFile::encodeName(Name).size();
}

QString LinkTarget(const QString& Path) {
  return QFileInfo(Path).symLinkTarget();
}

// A language folder with a default file and a translation file of the given
// name, and a file outside it that no operation may change.
class OwnFilesTest : public ::testing::Test {
protected:
  void SetUp() override { Use(QStringLiteral("Italiano.paslng")); }
  void Use(const QString& Name) {
    DefFile = Folder.Write(
        QStringLiteral("Lingua.deflng"),
        AnsiLines({QStringLiteral("unit Lingua;"), QStringLiteral("const"),
                   QStringLiteral("  SOpen = 'Apri';"), QStringLiteral("  SSave = 'Salva';")}));
    File = Folder.Write(Name, AnsiLines({QStringLiteral("unit Italiano;"), QStringLiteral("const"),
                                         QStringLiteral("  SOpen = 'Open';")}));
  }
  QString Backup(const QString& Name) const {
    return Folder.FilePath(QStringLiteral("Backup/") + Name);
  }
  // A journal of the translation file holding one edit.
  void JournalOneEdit() const {
    TJournal Journal;
    ASSERT_TRUE(Succeeds(Journal.Begin(File)));
    ASSERT_TRUE(Succeeds(Journal.Append({2, QStringLiteral("SSave"), QStringLiteral("'Save';")})));
  }

  TTempFolder Folder;
  TTempFolder Outside;
  QString OutsideFile = Outside.Write(QStringLiteral("fuori.txt"), OutsideBytes);
  QString DefFile;
  QString File;
};

} // namespace

TEST(DerivedNameTest, IsTheNameWithItsSuffixOrAShortFormThatFits) {
  const QString Long(250, QLatin1Char('a'));
  const QString Accented(125, QChar(0xE0)); // 250 bytes in UTF-8
  const QRegularExpression Short(QStringLiteral("^(.*)~([0-9a-f]{16})(\\..*)$"));
  struct TCase {
    QString Stem;
    QString Suffix;
    int Limit;
    bool Natural; // the name with its suffix, as it is
  };
  const std::vector<TCase> Cases = {
      {QStringLiteral("Italiano.paslng"), QStringLiteral(".journal"), 255, true},
      {QString(247, QLatin1Char('a')), QStringLiteral(".journal"), 255, true},
      {QString(248, QLatin1Char('a')), QStringLiteral(".journal"), 255, false},
      {Long, QStringLiteral(".journal.new"), 255, false},
      {Accented, QStringLiteral(".lock"), 255, true},
      {Accented, QStringLiteral(".journal.new"), 255, false},
      {Long, QStringLiteral(".lock"), 143, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(EncodedSize(Case.Stem + Case.Suffix));
    const QString Name = DerivedName(Case.Stem, Case.Suffix, Case.Limit);
    EXPECT_LE(EncodedSize(Name), Case.Limit);
    EXPECT_EQ(DerivedName(Case.Stem, Case.Suffix, Case.Limit), Name) << "always the same";
    if (Case.Natural) {
      EXPECT_EQ(Name, Case.Stem + Case.Suffix);
      continue;
    }
    const QRegularExpressionMatch Match = Short.match(Name);
    ASSERT_TRUE(Match.hasMatch()) << Name.toStdString();
    EXPECT_TRUE(Case.Stem.startsWith(Match.captured(1)));
    EXPECT_GE(EncodedSize(Match.captured(1)), Case.Limit - 17 - EncodedSize(Case.Suffix) - 1)
        << "as much of the name as fits, but for a last character of two bytes";
    EXPECT_EQ(Match.captured(3), Case.Suffix);
    // Whole characters only: the name reads back as it was made.
    EXPECT_EQ(QFile::decodeName(QFile::encodeName(Name)), Name);
  }
  // Names that differ only past the part kept get different short forms.
  EXPECT_NE(DerivedName(Long + QLatin1Char('1'), QStringLiteral(".lock"), 255),
            DerivedName(Long + QLatin1Char('2'), QStringLiteral(".lock"), 255));
  EXPECT_EQ(DerivedName(Long, QString(240, QLatin1Char('.')), 255), QString())
      << "a suffix that leaves no room";
}

// The attack: a link in Backup/ in the place of one of the program's own files,
// leading to a file outside. The operation that would write that file refuses
// the link or goes around it, and the file outside stays as it was.
TEST_F(OwnFilesTest, ALinkPlantedInBackupNeverLeadsAWriteOutside) {
  struct TCase {
    const char* Name;
    QString Planted;
    std::function<void(const QString& Planted)> Operation;
  };
  const std::vector<TCase> Cases = {
      {"the lock", LockPathOf(File),
       [this](const QString& Planted) {
         TFileLock Lock(File);
         const TLockResult Result = Lock.Acquire();
         EXPECT_EQ(Result.Outcome, TLockResult::Failed);
         EXPECT_TRUE(Result.Error.Text.contains(Planted)) << Result.Error.Text.toStdString();
         EXPECT_TRUE(Result.Error.Text.contains(QStringLiteral("collegamento simbolico")));
       }},
      {"the journal", JournalPathOf(File),
       [this](const QString& Planted) {
         TJournal Journal;
         const TResult<> Begun = Journal.Begin(File);
         ASSERT_FALSE(Begun) << "a journal is in the way";
         EXPECT_TRUE(Begun.Error().Text.contains(Planted));
         const TResult<TJournalContent> Read = ReadJournal(Planted);
         ASSERT_FALSE(Read);
         EXPECT_TRUE(Read.Error().Text.contains(Planted));
         const QString Copy = VALUE_OF(KeepJournalCopy(Planted));
         EXPECT_EQ(LinkTarget(Copy), OutsideFile) << "moved aside as it is";
         JournalOneEdit();
         EXPECT_EQ(VALUE_OF(ReadJournal(Planted)).Records.size(), 1u);
       }},
      {"the journal's new file", JournalPathOf(File) + QStringLiteral(".new"),
       [this](const QString& Planted) {
         JournalOneEdit();
         EXPECT_EQ(VALUE_OF(ReadJournal(JournalPathOf(File))).Records.size(), 1u);
         EXPECT_FALSE(EntryExists(Planted));
       }},
      {"a backup copy", Backup(QStringLiteral("Italiano.paslng")),
       [this](const QString& Planted) {
         const TResult<> Copied = CopyFileExclusively(File, Planted);
         ASSERT_FALSE(Copied);
         EXPECT_EQ(Copied.Error().File, Planted);
         EXPECT_TRUE(Copied.Error().Text.contains(Planted));
         const QString Next = BackupName(FolderPart(Planted), FileNamePart(File));
         EXPECT_EQ(Next, Backup(QStringLiteral("Italiano_1.paslng")));
         EXPECT_TRUE(Succeeds(CopyFileExclusively(File, Next)));
         EXPECT_EQ(ReadBytes(Next), ReadBytes(File));
       }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    QDir(Folder.FilePath(QStringLiteral("Backup"))).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(Folder.FilePath(QStringLiteral("Backup"))));
    ASSERT_TRUE(QFile::link(OutsideFile, Case.Planted));

    Case.Operation(Case.Planted);

    EXPECT_EQ(ReadBytes(OutsideFile), OutsideBytes);
    EXPECT_EQ(QFileInfo(OutsideFile).size(), OutsideBytes.size());
    if (EntryExists(Case.Planted) && QFileInfo(Case.Planted).isSymLink()) {
      EXPECT_EQ(LinkTarget(Case.Planted), OutsideFile);
    }
  }
}

// A journal that is a pipe, a folder or a link (to a device, to a journal
// elsewhere, or to nothing) is refused at once, without waiting on it or
// following it, and is moved aside as it is; a new journal then works.
TEST_F(OwnFilesTest, AJournalThatIsNoRegularFileIsRefusedAndMovedAsideAsItIs) {
  const QString Journal = JournalPathOf(File);
  JournalOneEdit();
  const QString Elsewhere = Outside.Write(QStringLiteral("altro.journal"), ReadBytes(Journal));
  ASSERT_TRUE(QFile::remove(Journal));
  struct TCase {
    const char* Name;
    std::function<bool()> Plant;
    mode_t Kind;
  };
  const std::vector<TCase> Cases = {
      {"a pipe", [&] { return ::mkfifo(QFile::encodeName(Journal).constData(), 0600) == 0; },
       S_IFIFO},
      {"a folder", [&] { return QDir().mkdir(Journal); }, S_IFDIR},
      {"a link to a device", [&] { return QFile::link(QStringLiteral("/dev/zero"), Journal); },
       S_IFLNK},
      {"a link to a journal elsewhere", [&] { return QFile::link(Elsewhere, Journal); }, S_IFLNK},
      {"a link that leads nowhere",
       [&] { return QFile::link(Outside.FilePath(QStringLiteral("manca")), Journal); }, S_IFLNK},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QString Copy = Backup(QStringLiteral("Italiano.paslng_1.journal"));
    ASSERT_TRUE(Case.Plant());

    const TResult<TJournalContent> Content = ReadJournal(Journal);
    ASSERT_FALSE(Content);
    EXPECT_EQ(Content.Error().File, Journal);
    EXPECT_TRUE(Content.Error().Text.contains(Journal)) << Content.Error().Text.toStdString();
    EXPECT_EQ(VALUE_OF(KeepJournalCopy(Journal)), Copy);
    EXPECT_FALSE(EntryExists(Journal));
    struct stat Info {};
    ASSERT_EQ(::lstat(QFile::encodeName(Copy).constData(), &Info), 0);
    EXPECT_EQ(Info.st_mode & S_IFMT, Case.Kind);

    JournalOneEdit();
    EXPECT_EQ(VALUE_OF(ReadJournal(Journal)).Records.size(), 1u);
    ASSERT_TRUE(QFile::remove(Journal));
    if (!QFile::remove(Copy)) {
      ASSERT_TRUE(QDir().rmdir(Copy));
    }
  }
  EXPECT_FALSE(QFileInfo::exists(Outside.FilePath(QStringLiteral("manca"))));
  EXPECT_EQ(VALUE_OF(ReadJournal(Elsewhere)).Records.size(), 1u);
}

// A translation file whose name is as long as the file system takes, or
// nearly: each of its own files gets a name that fits, the same one every
// time, and not the one of another file whose name begins the same way.
TEST_F(OwnFilesTest, AFileOfAVeryLongNameIsLockedJournaledSavedAndBackedUp) {
  for (const int Length : {245, 250, 255}) {
    SCOPED_TRACE(Length);
    QDir(Folder.FilePath(QStringLiteral("Backup"))).removeRecursively();
    QFile::remove(File);
    const QString Stem(Length - 8, QLatin1Char('l'));
    Use(Stem + QStringLiteral("1.paslng"));
    const QString Twin = Folder.Write(Stem + QStringLiteral("2.paslng"), ReadBytes(File));

    TFileLock Lock(File);
    ASSERT_EQ(Lock.Acquire().Outcome, TLockResult::Acquired);
    EXPECT_EQ(TFileLock(Twin).Acquire().Outcome, TLockResult::Acquired) << "a lock of its own";
    EXPECT_EQ(TFileLock(File).Acquire().Outcome, TLockResult::HeldByOther);

    TStringTable Table;
    ASSERT_TRUE(Succeeds(LoadStringTable(Table, DefFile, File)));
    qsizetype SaveRow = 0;
    while (SaveRow < Table.RowCount() && Table.Row(SaveRow).Id != QStringLiteral("SSave"))
      ++SaveRow;
    ASSERT_LT(SaveRow, Table.RowCount());
    Table.SetCurrent(SaveRow, QStringLiteral("'Save';"));
    TJournal Journal;
    ASSERT_TRUE(Succeeds(Journal.Begin(File)));
    ASSERT_TRUE(Succeeds(Journal.Append(JournalRecordOf(Table, SaveRow))));
    EXPECT_EQ(Journal.Path(), JournalPathOf(File));
    EXPECT_NE(JournalPathOf(Twin), JournalPathOf(File));
    EXPECT_EQ(VALUE_OF(ReadJournal(JournalPathOf(File))).Records,
              std::vector{JournalRecordOf(Table, SaveRow)});

    const QByteArray Saved = LanguageFileBytes(QStringLiteral("unit Italiano;\r\n  SSave = "
                                                              "'Save';"));
    ASSERT_TRUE(Succeeds(WriteFileSafely(File, Saved)));
    EXPECT_EQ(ReadBytes(File), Saved);
    EXPECT_TRUE(Succeeds(Journal.End()));

    for (int Copy = 0; Copy < 3; ++Copy)
      ASSERT_TRUE(Succeeds(
          CopyFileExclusively(File, BackupName(BackupFolderOf(File), FileNamePart(File)))));
    const QStringList Names =
        QDir(BackupFolderOf(File)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Three copies and the lock, each within the limit.
    EXPECT_EQ(Names.size(), 4) << Names.join(QLatin1Char('\n')).toStdString();
    for (const QString& Name : Names)
      EXPECT_LE(EncodedSize(Name), 255) << Name.toStdString();
    EXPECT_EQ(QDir(Folder.Path()).entryList(QDir::Files).size(), 3) << "no temporary file left";
    QFile::remove(Twin);
  }
}

// A translation file that is a link: a save replaces the file the link leads
// to, keeping its mode, and the link stays a link.
TEST_F(OwnFilesTest, ASaveThroughALinkReplacesTheFileItLeadsTo) {
  const QString Target = Outside.Write(QStringLiteral("Vero.paslng"), "unit Vero;\r\n");
  ASSERT_TRUE(
      QFile::setPermissions(Target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  const QString Link = Folder.FilePath(QStringLiteral("Collegato.paslng"));
  ASSERT_TRUE(QFile::link(Target, Link));

  ASSERT_TRUE(Succeeds(WriteFileSafely(Link, "unit Nuovo;\r\n")));

  EXPECT_EQ(LinkTarget(Link), Target);
  EXPECT_EQ(ReadBytes(Target), QByteArray("unit Nuovo;\r\n"));
  struct stat Info {};
  ASSERT_EQ(::stat(QFile::encodeName(Target).constData(), &Info), 0);
  EXPECT_EQ(Info.st_mode & 0777, 0640u);
  EXPECT_EQ(QDir(Outside.Path()).entryList(QDir::Files).size(), 2);
}
