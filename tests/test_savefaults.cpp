// Faults during a save: a write that stops part of the way (a full disk, a file
// that may grow no further) leaves the old file whole and the table unsaved, and
// a save keeps the mode, the owner and the group of the file it replaces.

#include "app/frmMain.h"
#include "support/LangFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int Definitions = 2000;

// A default file and a translation file of some tens of kilobytes, so that a
// save writes many blocks.
QByteArray DefaultBytes() {
  std::vector<QString> Lines = {QStringLiteral("unit Lingua;"), QStringLiteral("const")};
  for (int I = 0; I < Definitions; ++I)
    Lines.push_back(QStringLiteral("  SMsg%1 = 'Testo numero %1';").arg(I));
  Lines.push_back(QStringLiteral("end."));
  return AnsiLines(Lines);
}

QByteArray TranslationBytes() {
  std::vector<QString> Lines;
  for (int I = 0; I < Definitions; ++I)
    Lines.push_back(QStringLiteral("  SMsg%1 = 'Text number %1';").arg(I));
  return AnsiLines(Lines);
}

struct stat StatOf(const QString& Path) {
  struct stat Info {};
  if (stat(QFile::encodeName(Path).constData(), &Info) != 0)
    ADD_FAILURE() << "stat " << Path.toStdString() << ": " << std::strerror(errno);
  return Info;
}

class SaveFaultTest : public ::testing::Test {
protected:
  void SetUp() override {
    Fixture.Folder.Write(QStringLiteral("Lingua.deflng"), DefaultBytes());
    Path = Fixture.Folder.Write(QStringLiteral("Italiano.paslng"), TranslationBytes());
    Fixture.Show();
    Form = Fixture.Form();
    OpenLangFile(Form, QStringLiteral("Italiano.paslng"));
    PutUnsavedEdit(Form, QStringLiteral("SMsg7"), QStringLiteral("'Testo cambiato';"));
    Fixture.Responder.Clear();
  }
  // The bytes that a save of the table writes, taken from a save into another file.
  QByteArray SavedBytes() {
    const QString Other = Fixture.Folder.FilePath(QStringLiteral("Prova.txt"));
    Form->SaveStrings(Other);
    const QByteArray Bytes = ReadBytes(Other);
    QFile::remove(Other);
    return Bytes;
  }
  const std::vector<TShownDialog>& Shown() const { return Fixture.Responder.Shown; }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
  QString Path;
};

struct TLimitCase {
  const char* Name;
  // How many bytes of the new file fit, given its size.
  qsizetype (*Fitting)(qsizetype Size);
};

void PrintTo(const TLimitCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class SaveWriteFaultTest : public SaveFaultTest,
                           public ::testing::WithParamInterface<TLimitCase> {};

TEST_P(SaveWriteFaultTest, LeavesTheOldFileWholeAndTheTableUnsaved) {
  const QByteArray New = SavedBytes();
  const QByteArray Old = ReadBytes(Path);
  ASSERT_NE(New, Old);
  const mode_t OldMode = StatOf(Path).st_mode;
  {
    const TFileSizeLimit Limit(rlim_t(GetParam().Fitting(New.size())));
    Form->btnSave->click();
  }
  ASSERT_EQ(Shown().size(), 1u);
  const QString Report = Shown()[0].Text;
  EXPECT_TRUE(Report.startsWith(QStringLiteral("Si è verificato il seguente errore durante il "
                                               "salvataggio del file di testo ") +
                                Path + QStringLiteral(":\r\n")))
      << qPrintable(Report);
  EXPECT_TRUE(Report.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
      << "the write itself failed: " << qPrintable(Report);
  EXPECT_EQ(ReadBytes(Path), Old);
  EXPECT_EQ(StatOf(Path).st_mode, OldMode);
  EXPECT_FALSE(Form->blnSaved);
  EXPECT_TRUE(Form->btnSave->isEnabled());
  EXPECT_EQ(FileNamesIn(Fixture.Folder.Path()),
            QStringList({QStringLiteral("Italiano.paslng"), QStringLiteral("Lingua.deflng")}))
      << "no temporary file is left behind";

  // Once there is room, the same save writes the whole file.
  Fixture.Responder.Clear();
  Form->btnSave->click();
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(Form->blnSaved);
  EXPECT_EQ(ReadBytes(Path), New);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SaveWriteFaultTest,
    ::testing::Values(TLimitCase{"FullDisk", [](qsizetype) { return qsizetype(0); }},
                      TLimitCase{"HalfWay", [](qsizetype Size) { return Size / 2; }},
                      TLimitCase{"AllButTheLastByte", [](qsizetype Size) { return Size - 1; }}),
    [](const ::testing::TestParamInfo<TLimitCase>& Info) { return std::string(Info.param.Name); });

// A file shared through its group (mode 0640) stays so after a save. Root
// gives the file another owner and group; another user gives it a second group
// of its own, when it has one.
TEST_F(SaveFaultTest, ASaveKeepsMode0640TheOwnerAndTheGroup) {
  uid_t Owner = getuid();
  gid_t Group = getegid();
  if (RunningAsRoot()) {
    Owner = 4242;
    Group = 4343;
  } else {
    gid_t Groups[64];
    const int Count = getgroups(64, Groups);
    for (int I = 0; I < Count; ++I)
      if (Groups[I] != getegid())
        Group = Groups[I];
  }
  ASSERT_EQ(chown(QFile::encodeName(Path).constData(), Owner, Group), 0) << std::strerror(errno);
  ASSERT_EQ(chmod(QFile::encodeName(Path).constData(), 0640), 0);
  Form->btnSave->click();
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(Form->blnSaved);
  EXPECT_TRUE(ReadBytes(Path).contains("'Testo cambiato';"));
  const struct stat Info = StatOf(Path);
  EXPECT_EQ(Info.st_mode & 07777, 0640u);
  EXPECT_EQ(Info.st_uid, Owner);
  EXPECT_EQ(Info.st_gid, Group);
}

} // namespace
