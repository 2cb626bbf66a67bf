// Closing the main window: the question about unsaved edits and the backups
// made when the window goes.

#include "app/frmMain.h"
#include "core/ansi.h"
#include "support/LangFolder.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The umlaut makes the saved bytes depend on the ANSI encoding, so a test that looks for this text
// in the file decodes the bytes first.
const QString Edited = QStringLiteral("'Geändert';");

// Each test starts with Tedesco.paslng open and unedited in a visible window. StartBackups is read
// after the file is opened, so a copy that opening may leave is not mistaken for one made by
// closing.
class CloseGuardTest : public ::testing::Test {
protected:
  void SetUp() override {
    WriteLangFolder(Fixture.Folder);
    Fixture.Show();
    Form = Fixture.Form();
    OpenLangFile(Form, QStringLiteral("Tedesco.paslng"));
    StartBackups = BackupNames(Fixture.Folder);
  }
  QString TedescoPath() const { return Fixture.Folder.FilePath(QStringLiteral("Tedesco.paslng")); }
  QByteArray ClosingBackupOfTedesco() const {
    return ReadBytes(Fixture.Folder.FilePath(QStringLiteral("Backup/Tedesco_1.paslng")));
  }
  // Checks a refused close: the window, the edit and the unsaved flag must all have survived it.
  void ExpectOpenWithTheEdit() {
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(CurrentString(Form, QStringLiteral("SMsgBye")), Edited);
    EXPECT_FALSE(Form->blnSaved);
    // No backup copy was made (the journal holds the edit).
    const QRegularExpression Copy(QStringLiteral("\\.paslng$"));
    // Both lists are cut to names ending in .paslng, so other files in the backup folder cannot
    // make them differ.
    EXPECT_EQ(BackupNames(Fixture.Folder).filter(Copy), StartBackups.filter(Copy));
  }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
  QStringList StartBackups;
};

TEST_F(CloseGuardTest, SavedTableClosesWithoutAQuestion) {
  EXPECT_TRUE(Form->close());

  EXPECT_TRUE(Fixture.Responder.Shown.empty());
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(ClosingBackupOfTedesco(), TedescoBytes());
}

TEST_F(CloseGuardTest, UnsavedEditsAskAndAnyAnswerButYesOrNoKeepsTheWindowOpen) {
  PutUnsavedEdit(Form, QStringLiteral("SMsgBye"), Edited);
  // A refused close leaves the edit unsaved, so each round asks again in the same window. Clear
  // drops the previous box, which keeps the count below at 1.
  for (const int Answer : {IDCANCEL, 0, IDOK}) {
    Fixture.Responder.Clear();
    Fixture.Responder.AnswerMessage(Answer);

    EXPECT_FALSE(Form->close()) << Answer;

    ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
    const TShownDialog& Box = Fixture.Responder.Shown[0];
    EXPECT_EQ(Box.Text, QStringLiteral("Il file linguaggio \"Tedesco.paslng\" contiene stringhe "
                                       "tradotte non salvate.\r\nSalvare le modifiche?"));
    EXPECT_EQ(Box.Caption, QStringLiteral("OrvaneTranslator"));
    EXPECT_EQ(Box.Flags, MB_ICONWARNING | MB_YESNOCANCEL);
    ExpectOpenWithTheEdit();
  }
}

TEST_F(CloseGuardTest, NoClosesWithoutSavingAndBacksUpTheFileOnDisk) {
  PutUnsavedEdit(Form, QStringLiteral("SMsgBye"), Edited);
  Fixture.Responder.AnswerMessage(IDNO);

  EXPECT_TRUE(Form->close());

  EXPECT_EQ(ReadBytes(TedescoPath()), TedescoBytes());
  // The backup equals the untouched file, so the discarded edit reached neither of them.
  EXPECT_EQ(ClosingBackupOfTedesco(), TedescoBytes());
}

TEST_F(CloseGuardTest, YesSavesThenTheClosingBackupHoldsTheSavedText) {
  PutUnsavedEdit(Form, QStringLiteral("SMsgBye"), Edited);
  Fixture.Responder.AnswerMessage(IDYES);

  EXPECT_TRUE(Form->close());

  EXPECT_EQ(Fixture.Responder.Shown.size(), 1u);
  EXPECT_TRUE(DecodeAnsi(ReadBytes(TedescoPath())).contains(Edited));
  // Comparing with the file as it is now, not with TedescoBytes, proves the order: a backup taken
  // before the save would hold the old text.
  EXPECT_EQ(ClosingBackupOfTedesco(), ReadBytes(TedescoPath()));
}

TEST_F(CloseGuardTest, YesWithAFailedSaveKeepsTheWindowAndTheEdits) {
  PutUnsavedEdit(Form, QStringLiteral("SMsgBye"), Edited);
  // A file without any write permission is refused even to root.
  ASSERT_TRUE(
      QFile::setPermissions(TedescoPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  Fixture.Responder.AnswerMessage(IDYES);

  EXPECT_FALSE(Form->close());

  // The first box is the question, the second reports the failed save. ASSERT guards the index on
  // the next line.
  ASSERT_EQ(Fixture.Responder.Shown.size(), 2u);
  EXPECT_EQ(Fixture.Responder.Shown[1].Flags, MB_ICONERROR);
  ExpectOpenWithTheEdit();
  EXPECT_EQ(ReadBytes(TedescoPath()), TedescoBytes());
}

} // namespace
