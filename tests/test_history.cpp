// The history of the edits on the real main window, walked with the keys:
// Ctrl+Z takes the last step back, Ctrl+Shift+Z and Ctrl+Y do it again; the
// cells, the count, the saved state and the journal follow, across a save and
// back to the saved state.

#include "app/frmMain.h"
#include "core/journal.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString Italiano = QStringLiteral("Italiano.paslng");

class HistoryTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = ShowOpenedFixtures(Fixture, QStringLiteral("workflow.deflng"),
                              QStringLiteral("workflow.paslng"), Italiano);
    Original = FileBytes();
    Fixture.Responder.Clear();
  }
  QString Cell(const char* Id) const { return CurrentString(Form, QString::fromLatin1(Id)); }
  QString Counter() const { return Form->sbStatus->PanelText(3); }
  QByteArray FileBytes() const { return ReadBytes(Fixture.Folder.FilePath(Italiano)); }
  std::vector<TJournalRecord> Journal() const {
    const TResult<TJournalContent> Content =
        ReadJournal(JournalPathOf(Fixture.Folder.FilePath(Italiano)));
    return Content ? Content->Records : std::vector<TJournalRecord>();
  }
  // A key pressed where the focus is, as the user presses it.
  void Press(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QWidget* Focused = QApplication::focusWidget();
    QTest::keyClick(Focused ? Focused : static_cast<QWidget*>(Form), Qt::Key(Key), Modifiers);
  }
  // Goes to the row, types over its text and applies it with Ctrl+Enter.
  void TypeAndApplyWithKeys(const char* Id, const QString& Text) {
    Form->GoToRow(RowOf(Form, QString::fromLatin1(Id)));
    QTest::keyClicks(Form->memEditString, Text);
    Press(Qt::Key_Return, Qt::ControlModifier);
  }
  void ExpectSaved(bool Saved) {
    EXPECT_EQ(Form->blnSaved, Saved);
    EXPECT_EQ(Form->btnSave->isEnabled(), !Saved);
  }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
  QByteArray Original;
};

TEST_F(HistoryTest, UndoAndRedoWalkTheAppliesWithCountsAndSavedState) {
  const QString Count = Counter();
  const QString Salva = Cell("SSalva");
  EXPECT_FALSE(Form->mnuEditUndo->isEnabled());
  TypeAndApplyWithKeys("SSalva", QStringLiteral("Salva"));
  TypeAndApplyWithKeys("SChiudi", QStringLiteral("Chiudi"));
  ASSERT_EQ(Cell("SSalva"), "'Salva';");
  ASSERT_EQ(Cell("SChiudi"), "'Chiudi';");
  const QString TwoMore = Counter();
  EXPECT_NE(TwoMore, Count);
  ExpectSaved(false);
  EXPECT_TRUE(Form->mnuEditUndo->isEnabled());
  EXPECT_FALSE(Form->mnuEditRedo->isEnabled());

  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cell("SChiudi"), "");
  EXPECT_EQ(Cell("SSalva"), "'Salva';");
  ExpectSaved(false);
  // The row taken back is shown, its text in the edit box, the focus there.
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), RowOf(Form, QStringLiteral("SChiudi")));
  EXPECT_EQ(Form->memEditString->Text(), "");
  EXPECT_EQ(QApplication::focusWidget(), Form->memEditString);
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cell("SSalva"), Salva);
  EXPECT_EQ(Counter(), Count);
  // Back where the file was opened: nothing to save.
  ExpectSaved(true);
  EXPECT_FALSE(Form->mnuEditUndo->isEnabled());
  EXPECT_TRUE(Form->mnuEditRedo->isEnabled());

  Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  Press(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Cell("SSalva"), "'Salva';");
  EXPECT_EQ(Cell("SChiudi"), "'Chiudi';");
  EXPECT_EQ(Counter(), TwoMore);
  ExpectSaved(false);
  EXPECT_FALSE(Form->mnuEditRedo->isEnabled());
  EXPECT_EQ(FileBytes(), Original);
  EXPECT_TRUE(Fixture.Responder.Shown.empty()) << Fixture.Responder.LastText().toStdString();
}

TEST_F(HistoryTest, TheHistoryGoesOnAcrossASaveAndBackToTheSavedState) {
  TypeAndApplyWithKeys("SSalva", QStringLiteral("Salva"));
  Press(Qt::Key_S, Qt::ControlModifier);
  ExpectSaved(true);
  const QByteArray SavedBytes = FileBytes();
  ASSERT_NE(SavedBytes, Original);
  EXPECT_TRUE(Journal().empty());

  // Before the save: unsaved, and the journal holds the row as it is now.
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cell("SSalva"), "");
  ExpectSaved(false);
  ASSERT_EQ(Journal().size(), 1u);
  EXPECT_EQ(Journal()[0].Id, "SSalva");
  EXPECT_EQ(Journal()[0].Text, "");

  // Forward to the save: saved again, the file untouched.
  Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Cell("SSalva"), "'Salva';");
  ExpectSaved(true);
  EXPECT_EQ(FileBytes(), SavedBytes);
  EXPECT_TRUE(Fixture.Responder.Shown.empty()) << Fixture.Responder.LastText().toStdString();
}

// Text typed and not applied is applied first, as leaving the row does: the
// undo then takes exactly that typing back, and the redo brings it again.
TEST_F(HistoryTest, UndoWithTypedTextTakesTheTypingBack) {
  Form->GoToRow(RowOf(Form, QStringLiteral("SSalva")));
  const QString Before = Cell("SSalva");
  QTest::keyClicks(Form->memEditString, QStringLiteral("Digitato"));
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cell("SSalva"), Before);
  EXPECT_EQ(Form->memEditString->Text(), Before);
  ExpectSaved(true);
  Press(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Cell("SSalva"), "'Digitato';");
  EXPECT_EQ(Form->memEditString->Text(), "'Digitato';");
  ExpectSaved(false);
}

} // namespace
