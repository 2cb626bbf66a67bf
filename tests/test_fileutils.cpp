// The file and folder utilities of the global services object, on good and
// bad input: a folder where a file is expected, a file that cannot be read, a
// folder that does not exist.

#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Exercises the path, size, date, search, copy and delete helpers reached through Global, plus a
// few free path functions, by comparing results with fixed expectations. Tests that touch the disk
// work in a TTempAppFolder, and a TScriptedResponder collects the messages raised, so an empty
// Shown means the helper stayed silent. Tests about denied access first prepare the files, then
// take permissions away, and finally pass a yes-or-no check to ExpectForUnprivilegedUser, which
// forks a child when the run is by root. The default locale is shared by the whole process, so a
// test that changes it has to put it back.
constexpr QFileDevice::Permissions NoPermissions = {};

// Expects Check to hold for an unprivileged user: run directly when the tests
// are not run as root, and as the user "nobody" in a child process when they
// are (root ignores file permissions). Skipped where no such user can be taken
// on or it cannot reach the folder.
void ExpectForUnprivilegedUser(const QString& Folder, const std::function<bool()>& Check) {
  // The check runs here under the account that created the files, so a caller must take the
  // owner's rights away too, not just those of other users.
  if (!RunningAsRoot()) {
    EXPECT_TRUE(Check());
    return;
  }
  // These values travel as the child's exit status: 0 for Held, 1 for Failed, 2 for Unavailable.
  enum { Held, Failed, Unavailable };
  // Empties the stdio buffers before the fork; otherwise the child would inherit a copy of any
  // pending text, which could then be printed twice.
  std::fflush(nullptr);
  const pid_t Child = fork();
  if (Child == 0) {
    constexpr uid_t Nobody = 65534;
    // The order matters: dropping the groups and changing the group id need root's rights, which
    // setuid gives up for good. The chain stops at the first call that fails. The access test
    // comes last so that it is made as the new user.
    if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0 ||
        access(QFile::encodeName(Folder).constData(), X_OK) != 0)
      _exit(Unavailable);
    // The result leaves the child only as its exit status, so Check returns a bool: a gtest
    // failure recorded in here would stay in the child's memory. _exit ends the process without
    // unwinding the stack, so the destructors of the test's objects, such as its temporary folder,
    // run in the parent alone.
    _exit(Check() ? Held : Failed);
  }
  int Status = 0;
  // fork gives -1 on failure, which stops here before waitpid could take it to mean any child.
  ASSERT_GT(Child, 0);
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  // A child killed by a signal has no exit status to read, so a crash inside Check counts as a
  // failure here.
  ASSERT_TRUE(WIFEXITED(Status));
  // The skip, like the ASSERT lines above, returns from this helper only. The calling test goes on
  // with its next statement, so clean-up written after the call still runs.
  if (WEXITSTATUS(Status) == Unavailable)
    GTEST_SKIP() << "no unprivileged user can reach " << Folder.toStdString();
  EXPECT_EQ(WEXITSTATUS(Status), Held) << "the check failed for an unprivileged user";
}

// Gives the owner full rights, and the group and others read and search rights without write. The
// search right is what lets the other user pass the access test in ExpectForUnprivilegedUser and
// reach files by path.
void OpenToEveryone(const QString& Folder) {
  QFile::setPermissions(Folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                    QFileDevice::ExeGroup);
}

// Works on its own copy, so the caller's list keeps its order. The sort goes by character code: a
// dot comes before letters, and capitals before small letters. Expected lists have to be written
// in that order.
QStringList Sorted(QStringList List) {
  List.sort();
  return List;
}

} // namespace

// ------------------------------------------------------------------ path texts

TEST(FileUtils, RemoveTrailingBackslashes) {
  // All slashes at the end go, however many, while a double slash inside the path stays. The root
  // path consists of nothing else and so becomes empty. A null and an empty QString compare equal,
  // so these cases do not tell the two apart.
  const std::vector<std::pair<QString, QString>> Cases = {
      {QStringLiteral("/dati/lingue"), QStringLiteral("/dati/lingue")},
      {QStringLiteral("/dati/lingue/"), QStringLiteral("/dati/lingue")},
      {QStringLiteral("/dati/lingue//"), QStringLiteral("/dati/lingue")},
      {QStringLiteral("/"), QString()},
      {QStringLiteral("//"), QString()},
      {QString(), QString()},
      {QStringLiteral("/dati//lingue"), QStringLiteral("/dati//lingue")},
  };
  // Set up before the calls, so that a message raised by any of them would be found in Shown.
  TScriptedResponder Responder;
  for (const auto& [Path, Expected] : Cases)
    EXPECT_EQ(Global->RemoveTrailingBackslashes(Path), Expected) << Path.toStdString();
  EXPECT_TRUE(Responder.Shown.empty());
}

TEST(FileUtils, CapitalizeFirstTouchesAsciiLettersOnly) {
  // Both ends of the range a to z are covered. An accented first letter, a digit or a space leaves
  // the text as it is; the search does not move on to the first letter further in.
  const std::vector<std::pair<QString, QString>> Cases = {
      {QStringLiteral("abc"), QStringLiteral("Abc")},
      {QStringLiteral("z"), QStringLiteral("Z")},
      {QStringLiteral("élan"), QStringLiteral("élan")},
      {QStringLiteral("Abc"), QStringLiteral("Abc")},
      {QStringLiteral("1abc"), QStringLiteral("1abc")},
      {QStringLiteral(" abc"), QStringLiteral(" abc")},
      {QString(), QString()},
  };
  for (const auto& [Text, Expected] : Cases)
    EXPECT_EQ(Global->CapitalizeFirst(Text), Expected) << Text.toStdString();
}

TEST(FileUtils, FileNameOnlyDropsTheLastExtension) {
  // The result is the part after the last slash, cut at its last dot, with a first ASCII letter
  // made capital. So "/d/archivio.tar.gz" gives "archivio.tar" and then "Archivio.tar". A name
  // that starts with its only dot leaves nothing, and the dot in "/d.x/file" does not count
  // because it belongs to the folder.
  const std::vector<std::pair<QString, QString>> Cases = {
      {QStringLiteral("/d/archivio.tar.gz"), QStringLiteral("Archivio.tar")},
      {QStringLiteral("/d/.paslng"), QString()},
      {QStringLiteral("/d/àgata.paslng"), QStringLiteral("àgata")},
      {QStringLiteral("/d/italiano.paslng"), QStringLiteral("Italiano")},
      {QStringLiteral("/d/leggimi"), QStringLiteral("Leggimi")},
      {QStringLiteral("/d.x/file"), QStringLiteral("File")},
      {QStringLiteral("nome."), QStringLiteral("Nome")},
      {QStringLiteral("/d/"), QString()},
      {QString(), QString()},
  };
  TScriptedResponder Responder;
  for (const auto& [Path, Expected] : Cases)
    EXPECT_EQ(Global->FileNameOnly(Path), Expected) << Path.toStdString();
  EXPECT_TRUE(Responder.Shown.empty());
}

TEST(FileUtils, PathParts) {
  // FolderPart keeps its closing slash, so joining it to FileNamePart gives the whole path again.
  EXPECT_EQ(FolderPart(QStringLiteral("/a.b/c.d")), QStringLiteral("/a.b/"));
  EXPECT_EQ(FileNamePart(QStringLiteral("/a.b/c.d")), QStringLiteral("c.d"));
  EXPECT_EQ(FolderPart(QStringLiteral("nome")), QString());
  EXPECT_EQ(FileNamePart(QStringLiteral("nome")), QStringLiteral("nome"));
  // The extension is looked for in the file name alone, so the dot in the folder "a.b" is ignored.
  // The result includes its dot and keeps the letter case, which leaves any case folding to the
  // caller.
  EXPECT_EQ(ExtensionOf(QStringLiteral("/a.b/c")), QString());
  EXPECT_EQ(ExtensionOf(QStringLiteral("/a/x.PasLng")), QStringLiteral(".PasLng"));
  EXPECT_EQ(ExtensionOf(QStringLiteral("/a/x.tar.gz")), QStringLiteral(".gz"));
}

// ------------------------------------------------------------------ FormatFileSize

TEST(FileUtils, FormatFileSizeChangesUnitAboveEach1024) {
  // A unit is left only when the size exceeds 1024 of it: 1024 is still shown in bytes, while 1025
  // / 1024 is about 1.001 and reads "1,00 KB". The value 1023.999 stays in bytes and merely rounds
  // up to 1.024,00. GB is the last unit, so 5 * 1024 GB is written as 5.120,00 GB. The separators
  // expected here are the Italian ones.
  const std::vector<std::pair<double, QString>> Cases = {
      {0, QStringLiteral("0,00 bytes")},
      {1, QStringLiteral("1,00 bytes")},
      {1023.999, QStringLiteral("1.024,00 bytes")},
      {1024, QStringLiteral("1.024,00 bytes")},
      {1025, QStringLiteral("1,00 KB")},
      {1536, QStringLiteral("1,50 KB")},
      {1048576, QStringLiteral("1.024,00 KB")},
      {1048577, QStringLiteral("1,00 MB")},
      {1073741824.0, QStringLiteral("1.024,00 MB")},
      {1073741825.0, QStringLiteral("1,00 GB")},
      {5.0 * 1024 * 1024 * 1024 * 1024, QStringLiteral("5.120,00 GB")},
  };
  for (const auto& [Size, Text] : Cases)
    EXPECT_EQ(Global->FormatFileSize(Size), Text) << Size;

  // The separators follow the default locale at the time of the call, not one remembered from
  // earlier.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(Global->FormatFileSize(1048576), QStringLiteral("1,024.00 KB"));
  // Puts the Italian default back, since later tests in the same process would otherwise run with
  // the American one. The check above is an EXPECT, so this line is reached even when it fails.
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

// ------------------------------------------------------------------ CreateFolder

TEST(FileUtils, CreateFolderMakesOneLevel) {
  TTempAppFolder Folder;
  TScriptedResponder Responder;
  Global->CreateFolder(Folder.FilePath(QStringLiteral("Backup")));
  EXPECT_TRUE(QFileInfo(Folder.FilePath(QStringLiteral("Backup"))).isDir());
  // A trailing separator and an existing folder are fine too.
  Global->CreateFolder(Folder.FilePath(QStringLiteral("Altro/")));
  EXPECT_TRUE(QFileInfo(Folder.FilePath(QStringLiteral("Altro"))).isDir());
  // Asking again for a folder that is already there must neither raise a message nor disturb it.
  Global->CreateFolder(Folder.FilePath(QStringLiteral("Backup")));
  EXPECT_TRUE(QFileInfo(Folder.FilePath(QStringLiteral("Backup"))).isDir());
  EXPECT_TRUE(Responder.Shown.empty());
}

TEST(FileUtils, CreateFolderWithAMissingParentWarnsAndCreatesNothing) {
  TTempAppFolder Folder;
  const QString File = Folder.Write(QStringLiteral("file"), "contenuto");
  // The parent fails in two ways: it does not exist, or it is a file. Both have to give the same
  // warning.
  for (const QString& Parent : {Folder.FilePath(QStringLiteral("Manca")), File}) {
    // A new responder for each round, so that the count below starts from zero.
    TScriptedResponder Responder;
    Global->CreateFolder(Parent + QStringLiteral("/Backup/"));
    // Has to be an ASSERT, because the next lines read Shown[0], which does not exist in an empty
    // list.
    ASSERT_EQ(Responder.Shown.size(), 1u) << Parent.toStdString();
    // The message names the last folder only, without its path or the closing slash that was
    // passed in.
    EXPECT_EQ(Responder.Shown[0].Text, QStringLiteral("Impossibile creare la cartella Backup."));
    EXPECT_EQ(Responder.Shown[0].Caption, QStringLiteral("Creazione cartella"));
    EXPECT_EQ(Responder.Shown[0].Flags, MB_ICONWARNING | MB_OK);
  }
  // The missing parent is not created on the way: CreateFolder makes one level and no more.
  EXPECT_FALSE(QFileInfo::exists(Folder.FilePath(QStringLiteral("Manca"))));
  EXPECT_EQ(ReadBytes(File), QByteArray("contenuto"));
}

// Unlike a missing parent, a file that already holds the name gives no warning, so a caller gets
// no sign that there is no folder. The file's contents stay as they were.
TEST(FileUtils, CreateFolderOverAFileFailsSilently) {
  TTempAppFolder Folder;
  const QString File = Folder.Write(QStringLiteral("Backup"), "non una cartella");
  TScriptedResponder Responder;
  Global->CreateFolder(File);
  EXPECT_TRUE(Responder.Shown.empty());
  EXPECT_EQ(ReadBytes(File), QByteArray("non una cartella"));
}

// ------------------------------------------------------------------ FindFiles

class FindFilesTest : public ::testing::Test {
protected:
  // Fills the folder with names that differ in case, have nothing before the dot, have no
  // extension or have two, so that each pattern rule has a file to accept and one to refuse.
  void SetUp() override {
    for (const char* Name : {"Italiano.paslng", "Deutsch.PasLng", "FRANCESE.PASLNG", ".paslng",
                             "note.txt", "senza", "doppio.paslng.bak", "Default.deflng"})
      Folder.Write(QString::fromUtf8(Name), "x");
    // Subfolders are neither listed nor searched, whatever their name.
    Folder.Write(QStringLiteral("Sub.paslng/Dentro.paslng"), "x");
    Folder.Write(QStringLiteral("Backup/Italiano.paslng.1"), "x");
    // This link has a matching extension but leads to a folder. The expected lists leave it out,
    // so a match by name alone is not enough to be listed.
    QFile::link(Folder.FilePath(QStringLiteral("Sub.paslng")),
                Folder.FilePath(QStringLiteral("Collegamento.paslng")));
  }

  // Builds full paths in the form FindFiles returns them, with one slash between folder and name.
  // The order of Names is kept, so it must already be the order Sorted would give.
  QStringList Paths(const QStringList& Names) const {
    QStringList Result;
    for (const QString& Name : Names)
      Result.append(Folder.Path() + QLatin1Char('/') + Name);
    return Result;
  }

  // gtest builds a new fixture object for each test, so the files and the recorded messages of one
  // test do not reach the next.
  TTempAppFolder Folder;
  TScriptedResponder Responder;
};

TEST_F(FindFilesTest, MatchesTheExtensionInAnyCase) {
  // A name that is nothing but the extension counts as a match too. The entries stand in the order
  // of Sorted, with the dot first.
  const QStringList Translations =
      Paths({QStringLiteral(".paslng"), QStringLiteral("Deutsch.PasLng"),
             QStringLiteral("FRANCESE.PASLNG"), QStringLiteral("Italiano.paslng")});
  for (const QString& Pattern :
       {QStringLiteral("*.paslng"), QStringLiteral("*.PASLNG"), QStringLiteral("*.PasLNG")}) {
    // Must start empty in each round, since FindFiles adds to the list it is given.
    QStringList List;
    Global->FindFiles(Folder.Path(), Pattern, List);
    EXPECT_EQ(Sorted(List), Translations) << Pattern.toStdString();
  }
  QStringList Defaults;
  // A closing slash on the folder must not turn into a double slash in the paths found.
  Global->FindFiles(Folder.Path() + QLatin1Char('/'), QStringLiteral("*.deflng"), Defaults);
  EXPECT_EQ(Defaults, Paths({QStringLiteral("Default.deflng")}));
  EXPECT_TRUE(Responder.Shown.empty());
  // A null pointer means that no override cursor is left over once the search has returned.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FindFilesTest, PatternsOfAnyOtherShapeMatchByTheirWholeKey) {
  // Files are compared by their last extension. "doppio.paslng.bak" therefore answers to "*.bak"
  // but not to "*.paslng.bak", and "*" finds only the name without an extension. Wildcards
  // elsewhere in the pattern are not expanded, so "*.*" finds nothing. An empty pattern also finds
  // nothing, unlike "*".
  const std::vector<std::pair<QString, QStringList>> Cases = {
      {QStringLiteral("*"), Paths({QStringLiteral("senza")})},
      {QStringLiteral("Ital*.paslng"), {}},
      {QStringLiteral("*.pas?ng"), {}},
      {QStringLiteral("*.paslng.bak"), {}},
      {QStringLiteral("*.bak"), Paths({QStringLiteral("doppio.paslng.bak")})},
      {QStringLiteral("*.*"), {}},
      {QString(), {}},
  };
  for (const auto& [Pattern, Expected] : Cases) {
    QStringList List;
    Global->FindFiles(Folder.Path(), Pattern, List);
    EXPECT_EQ(Sorted(List), Expected) << Pattern.toStdString();
  }
}

TEST_F(FindFilesTest, KeepsTheEntriesTheListHeld) {
  QStringList List = {QStringLiteral("zeta"), QStringLiteral("alfa")};
  Global->FindFiles(Folder.Path(), QStringLiteral("*.deflng"), List);
  // Compared without sorting: the new path goes to the end, and the earlier entries keep their
  // unsorted order.
  EXPECT_EQ(List, QStringList({QStringLiteral("zeta"), QStringLiteral("alfa"),
                               Folder.FilePath(QStringLiteral("Default.deflng"))}));
}

TEST_F(FindFilesTest, AMissingFolderOrAFileGivesNothingAndNoMessage) {
  for (const QString& Where :
       {Folder.FilePath(QStringLiteral("Manca")), Folder.FilePath(QStringLiteral("note.txt"))}) {
    // The entry put in beforehand shows that a failed search leaves the list alone and does not
    // clear it.
    QStringList List = {QStringLiteral("prima")};
    Global->FindFiles(Where, QStringLiteral("*.paslng"), List);
    EXPECT_EQ(List, QStringList({QStringLiteral("prima")})) << Where.toStdString();
  }
  EXPECT_TRUE(Responder.Shown.empty());
  // The cursor must be back to normal on this path as well, where there is no folder to go
  // through.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FindFilesTest, AFolderThatCannotBeReadGivesNothing) {
  // The other user must be able to pass through the temporary folder; only the locked subfolder
  // should stand in the way.
  OpenToEveryone(Folder.Path());
  const QString Locked = Folder.FilePath(QStringLiteral("Chiusa"));
  // Written before the permissions go, because afterwards an owner who is not root could not
  // create the file.
  Folder.Write(QStringLiteral("Chiusa/Italiano.paslng"), "x");
  QFile::setPermissions(Locked, NoPermissions);
  ExpectForUnprivilegedUser(Folder.Path(), [&] {
    QStringList List;
    Global->FindFiles(Locked, QStringLiteral("*.paslng"), List);
    return List.isEmpty() && Responder.Shown.empty();
  });
  // Gives the owner access again; without it, a user other than root could not delete the file
  // inside. It runs even when the check was skipped.
  QFile::setPermissions(Locked,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// ------------------------------------------------------------------ CopyFileToFolder

TEST(FileUtils, CopyFileToFolderCopiesUnderTheNewName) {
  TTempAppFolder Folder;
  // Carriage returns and a letter outside ASCII would show up any text conversion made during the
  // copy.
  const QByteArray Bytes("const\r\n  strA = 'à';\r\n", 22);
  const QString Source = Folder.Write(QStringLiteral("Italiano.paslng"), Bytes);
  // The target folder has to be there first, since a copy into a missing folder is refused.
  Global->CreateFolder(Folder.FilePath(QStringLiteral("Backup")));
  TScriptedResponder Responder;
  EXPECT_TRUE(Global->CopyFileToFolder(Source, Folder.FilePath(QStringLiteral("Backup")),
                                       QStringLiteral("Italiano.paslng.1")));
  EXPECT_EQ(ReadBytes(Folder.FilePath(QStringLiteral("Backup/Italiano.paslng.1"))), Bytes);
  // Only the file-name part of the new name counts.
  EXPECT_TRUE(
      Global->CopyFileToFolder(Source, Folder.Path(), QStringLiteral("/altrove/Nuovo.paslng")));
  EXPECT_EQ(ReadBytes(Folder.FilePath(QStringLiteral("Nuovo.paslng"))), Bytes);
  EXPECT_EQ(ReadBytes(Source), Bytes);
  EXPECT_TRUE(Responder.Shown.empty());
}

// A target name already in use makes the call return false and leaves what is there untouched, be
// it a file or a folder. No message is shown, so the return value is the caller's only sign.
TEST(FileUtils, CopyFileToFolderNeverReplacesAFile) {
  TTempAppFolder Folder;
  const QString Source = Folder.Write(QStringLiteral("Italiano.paslng"), "nuovo");
  const QString Target = Folder.Write(QStringLiteral("Copia.paslng"), "vecchio");
  TScriptedResponder Responder;
  EXPECT_FALSE(Global->CopyFileToFolder(Source, Folder.Path(), QStringLiteral("Copia.paslng")));
  EXPECT_EQ(ReadBytes(Target), QByteArray("vecchio"));
  // Nor a folder of that name.
  QDir().mkdir(Folder.FilePath(QStringLiteral("Cartella.paslng")));
  EXPECT_FALSE(Global->CopyFileToFolder(Source, Folder.Path(), QStringLiteral("Cartella.paslng")));
  EXPECT_TRUE(QFileInfo(Folder.FilePath(QStringLiteral("Cartella.paslng"))).isDir());
  EXPECT_TRUE(Responder.Shown.empty());
}

TEST(FileUtils, CopyFileToFolderOfBadInputIsFalse) {
  TTempAppFolder Folder;
  const QString Source = Folder.Write(QStringLiteral("Italiano.paslng"), "testo");
  QDir().mkdir(Folder.FilePath(QStringLiteral("Cartella")));
  TScriptedResponder Responder;
  struct TCase {
    QString Source, Folder, Name;
  };
  // In order: a missing source, a folder as source, a missing target folder, an empty name, and a
  // name that would mean the parent folder.
  const std::vector<TCase> Cases = {
      {Folder.FilePath(QStringLiteral("Manca.paslng")), Folder.Path(), QStringLiteral("A.paslng")},
      {Folder.FilePath(QStringLiteral("Cartella")), Folder.Path(), QStringLiteral("B.paslng")},
      {Source, Folder.FilePath(QStringLiteral("Manca")), QStringLiteral("C.paslng")},
      {Source, Folder.Path(), QString()},
      {Source, Folder.Path(), QStringLiteral("..")},
  };
  for (const TCase& Case : Cases)
    EXPECT_FALSE(Global->CopyFileToFolder(Case.Source, Case.Folder, Case.Name))
        << Case.Source.toStdString() << " -> " << Case.Name.toStdString();
  // Only the two entries made at the start may remain, so no refused copy has left a new or partly
  // written file behind.
  EXPECT_EQ(Sorted(QDir(Folder.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)),
            QStringList({QStringLiteral("Cartella"), QStringLiteral("Italiano.paslng")}));
  EXPECT_TRUE(Responder.Shown.empty());
}

TEST(FileUtils, CopyFileToFolderOfAFileThatCannotBeReadIsFalse) {
  TTempAppFolder Folder;
  OpenToEveryone(Folder.Path());
  const QString Source = Folder.Write(QStringLiteral("Segreto.paslng"), "testo");
  // Comes after the write and removes the owner's rights as well, so that the check also means
  // something when it runs directly.
  QFile::setPermissions(Source, NoPermissions);
  const QString Target = Folder.FilePath(QStringLiteral("Copia/Segreto.paslng"));
  QDir().mkdir(Folder.FilePath(QStringLiteral("Copia")));
  // Everyone may write into the target folder: only the source stops the copy.
  QFile::setPermissions(Folder.FilePath(QStringLiteral("Copia")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                            QFileDevice::ReadOther | QFileDevice::WriteOther |
                            QFileDevice::ExeOther);
  TScriptedResponder Responder;
  ExpectForUnprivilegedUser(Folder.Path(), [&] {
    // All three must hold: the call returns false, no empty target is left behind, and no message
    // appears.
    return !Global->CopyFileToFolder(Source, Folder.FilePath(QStringLiteral("Copia")),
                                     QStringLiteral("Segreto.paslng")) &&
           !QFileInfo::exists(Target) && Responder.Shown.empty();
  });
}

// ------------------------------------------------------------------ FileSizeOf

TEST(FileUtils, FileSizeOfGivesTheSizeInBytes) {
  TTempAppFolder Folder;
  TScriptedResponder Responder;
  EXPECT_EQ(Global->FileSizeOf(Folder.Write(QStringLiteral("a.paslng"), QByteArray(1234, 'x'))),
            1234);
  // An empty file gives 0, the same answer as a missing one, so a caller cannot tell them apart by
  // the size.
  EXPECT_EQ(Global->FileSizeOf(Folder.Write(QStringLiteral("vuoto.paslng"), QByteArray())), 0);
  EXPECT_TRUE(Responder.Shown.empty());
}

TEST(FileUtils, FileSizeOfIsZeroWithoutOpeningForTheseNames) {
  TTempAppFolder Folder;
  OpenToEveryone(Folder.Path());
  QDir().mkdir(Folder.FilePath(QStringLiteral("Cartella")));
  // Paths with no file to measure: one that does not exist and two folders.
  QStringList Paths = {Folder.FilePath(QStringLiteral("Manca.paslng")),
                       Folder.FilePath(QStringLiteral("Cartella")), Folder.Path()};
  // Page and hibernation files, and names with a wildcard before a dot, are never
  // opened: they cannot be read here either, and would throw if opened.
  for (const char* Name : {"pagefile.sys", "PAGEFILE.SYS", "PageFile.Sys", "hiberfil.sys",
                           "HIBERFIL.SYS", "x*.paslng", "a?.txt"}) {
    // The 100 bytes matter: with an empty file, a result of 0 would prove nothing about the name
    // being recognised.
    const QString Path = Folder.Write(QString::fromUtf8(Name), QByteArray(100, 'x'));
    QFile::setPermissions(Path, NoPermissions);
    Paths.append(Path);
  }
  TScriptedResponder Responder;
  ExpectForUnprivilegedUser(Folder.Path(), [&] {
    for (const QString& Path : Paths)
      if (Global->FileSizeOf(Path) != 0)
        return false;
    return Responder.Shown.empty();
  });
  // Repeats the check in the test's own process. Under root the permissions no longer stop a read,
  // so getting 0 for files of 100 bytes shows that the name alone decides.
  for (const QString& Path : Paths)
    EXPECT_EQ(Global->FileSizeOf(Path), 0) << Path.toStdString();
}

TEST(FileUtils, FileSizeOfAFileThatCannotBeOpenedThrowsToTheCaller) {
  TTempAppFolder Folder;
  OpenToEveryone(Folder.Path());
  const QString Path = Folder.Write(QStringLiteral("Segreto.paslng"), QByteArray(10, 'x'));
  QFile::setPermissions(Path, NoPermissions);
  TScriptedResponder Responder;
  ExpectForUnprivilegedUser(Folder.Path(), [&] {
    try {
      // The size itself is of no interest. If the call returns at all, control reaches the final
      // return and the check fails.
      Global->FileSizeOf(Path);
    } catch (const EOrvaneError&) {
      return Responder.Shown.empty(); // the caller reports it
    }
    return false;
  });
}

// ------------------------------------------------------------------ FileDateTimeText

TEST(FileUtils, FileDateTimeTextInRegionalFormats) {
  TTempAppFolder Folder;
  const QString Path = Folder.Write(QStringLiteral("Italiano.paslng"), "x");
  // Sets a known modification time, because the text expected below is derived from it. The
  // single-digit day, month, minute and second show that each is padded to two digits.
  ASSERT_TRUE(SetModified(Path, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))));
  EXPECT_EQ(Global->FileDateTimeText(Path), QStringLiteral("05/03/24 14:07:09"));
  // One second past midnight is the closest case that must still show a time.
  ASSERT_TRUE(SetModified(Path, QDateTime(QDate(2023, 12, 31), QTime(0, 0, 1))));
  EXPECT_EQ(Global->FileDateTimeText(Path), QStringLiteral("31/12/23 00:00:01"));
  // At midnight the time is left out.
  ASSERT_TRUE(SetModified(Path, QDateTime(QDate(2024, 3, 5), QTime(0, 0))));
  EXPECT_EQ(Global->FileDateTimeText(Path), QStringLiteral("05/03/24"));
}

TEST(FileUtils, FileDateTimeTextOfAMissingFileOrAFolderIsEmpty) {
  TTempAppFolder Folder;
  TScriptedResponder Responder;
  EXPECT_EQ(Global->FileDateTimeText(Folder.FilePath(QStringLiteral("Manca.paslng"))), QString());
  // A folder has a modification time too, yet the answer is empty, because only files are given a
  // text.
  EXPECT_EQ(Global->FileDateTimeText(Folder.Path()), QString());
  EXPECT_TRUE(Responder.Shown.empty());
}

// ------------------------------------------------------------------ DeleteFileChecked

TEST(FileUtils, DeleteFileCheckedRemovesOnlyFiles) {
  TTempAppFolder Folder;
  const QString Path = Folder.Write(QStringLiteral("Italiano.paslng"), "x");
  QDir().mkdir(Folder.FilePath(QStringLiteral("Cartella")));
  TScriptedResponder Responder;
  EXPECT_TRUE(Global->DeleteFileChecked(Path));
  EXPECT_FALSE(QFileInfo::exists(Path));
  // The path was deleted just above, so a second attempt meets a missing file and gives false
  // without a message.
  EXPECT_FALSE(Global->DeleteFileChecked(Path));
  // The folder is empty and could be removed, but it has to be refused because it is not a file.
  EXPECT_FALSE(Global->DeleteFileChecked(Folder.FilePath(QStringLiteral("Cartella"))));
  EXPECT_TRUE(QFileInfo(Folder.FilePath(QStringLiteral("Cartella"))).isDir());
  EXPECT_TRUE(Responder.Shown.empty());
}

TEST(FileUtils, DeleteFileCheckedInAFolderThatForbidsItIsFalse) {
  TTempAppFolder Folder;
  OpenToEveryone(Folder.Path());
  const QString Path = Folder.Write(QStringLiteral("Italiano.paslng"), "resta");
  // Removing a file needs the write right on its folder, not on the file. That right is therefore
  // taken from the owner too, while reading and searching stay allowed so that the file can still
  // be reached.
  QFile::setPermissions(Folder.Path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadOther | QFileDevice::ExeOther);
  TScriptedResponder Responder;
  ExpectForUnprivilegedUser(
      Folder.Path(), [&] { return !Global->DeleteFileChecked(Path) && Responder.Shown.empty(); });
  // Restores the owner's write right whatever the check gave; without it, a user other than root
  // could not remove the file from the folder later.
  OpenToEveryone(Folder.Path());
  EXPECT_EQ(ReadBytes(Path), QByteArray("resta"));
}
