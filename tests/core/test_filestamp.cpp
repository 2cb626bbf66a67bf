// Telling whether another program changed a file since this one last read or
// wrote it.

#include "core/filestamp.h"
#include "support/CoreSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Loaded = "unit Lingua;\r\n  SMsg = 'Ciao';\r\n";

struct TStampCase {
  const char* Name;
  // Puts the file in its place as the other program left it.
  void (*Change)(const TTempFolder& Folder, const QString& Path);
  bool Changed;
};

void PrintTo(const TStampCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class FileStampTest : public ::testing::TestWithParam<TStampCase> {};

TEST_P(FileStampTest, TellsWhetherAWriteWouldReplaceBytesOfAnotherProgram) {
  TTempFolder Folder;
  const QString Path = Folder.Write(QStringLiteral("Italiano.paslng"), Loaded);
  const TFileStamp Known = FileStampOf(Path);
  ASSERT_EQ(Known, StampOfBytes(Loaded));
  GetParam().Change(Folder, Path);
  EXPECT_EQ(ChangedSince(Known, Path), GetParam().Changed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileStampTest,
    ::testing::Values(TStampCase{"Untouched", [](const TTempFolder&, const QString&) {}, false},
                      TStampCase{"OneByteOtherOfTheSameSize",
                                 [](const TTempFolder& Folder, const QString&) {
                                   Folder.Write(QStringLiteral("Italiano.paslng"),
                                                "unit Lingua;\r\n  SMsg = 'Ciaa';\r\n");
                                 },
                                 true},
                      TStampCase{"Longer",
                                 [](const TTempFolder& Folder, const QString&) {
                                   Folder.Write(QStringLiteral("Italiano.paslng"),
                                                Loaded + "  SAltro = 'x';\r\n");
                                 },
                                 true},
                      // Written again with the same bytes, under a new inode and time: nothing
                      // of the other program would be lost.
                      TStampCase{"SameBytesWrittenAnew",
                                 [](const TTempFolder& Folder, const QString& Path) {
                                   ASSERT_TRUE(QFile::remove(Path));
                                   ::usleep(10'000);
                                   Folder.Write(QStringLiteral("Italiano.paslng"), Loaded);
                                 },
                                 false},
                      // A file that is gone holds nothing that a write would replace.
                      TStampCase{"Removed",
                                 [](const TTempFolder&, const QString& Path) {
                                   ASSERT_TRUE(QFile::remove(Path));
                                 },
                                 false},
                      // /proc/self/mem opens but cannot be read, even by root: what it holds
                      // cannot be known, so it counts as changed.
                      TStampCase{"Unreadable",
                                 [](const TTempFolder&, const QString& Path) {
                                   ASSERT_TRUE(QFile::remove(Path));
                                   ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), Path));
                                 },
                                 true},
                      // A pipe is never opened, so nothing waits on it.
                      TStampCase{"Pipe",
                                 [](const TTempFolder&, const QString& Path) {
                                   ASSERT_TRUE(QFile::remove(Path));
                                   ASSERT_EQ(::mkfifo(QFile::encodeName(Path).constData(), 0600),
                                             0);
                                 },
                                 false}),
    [](const ::testing::TestParamInfo<TStampCase>& Info) { return std::string(Info.param.Name); });

TEST(FileStamp, AFileMadeWhereNoneWasIsAChange) {
  TTempFolder Folder;
  const QString Path = Folder.FilePath(QStringLiteral("Nuovo.paslng"));
  const TFileStamp Known = FileStampOf(Path);
  EXPECT_EQ(Known.State, TFileStamp::Missing);
  EXPECT_FALSE(ChangedSince(Known, Path));
  Folder.Write(QStringLiteral("Nuovo.paslng"), "");
  EXPECT_TRUE(ChangedSince(Known, Path)) << "even an empty file holds what another program wrote";
}

} // namespace
