// The user acting while an operation lets pending messages run: the load of a
// large file, the count of its strings after a selection in the file list; and
// a second Apply right after the first. Clicks, keys, menu commands and close
// requests that arrive meanwhile do nothing; the operation ends whole and no
// file is written from a half-built table or panel.

#include "app/frmMain.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"
#include "ui/frmWait.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int LargeCount = 20000;
constexpr int LargeRows = LargeCount + 13; // with the structure and separator rows

// Acts once, as the user would, at the first processing of pending messages at
// which When holds; records whether it did.
class TUserActs {
public:
  TUserActs(std::function<bool()> When, std::function<void()> Act) {
    QObject::connect(&Timer, &QTimer::timeout,
                     [this, When = std::move(When), Act = std::move(Act)] {
                       if (Acted || !When())
                         return;
                       Acted = true;
                       Timer.stop();
                       Act();
                     });
    Timer.start(0);
  }
  bool Acted = false;

private:
  QTimer Timer;
};

bool HourglassShown() {
  return QApplication::overrideCursor() &&
         QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

class BusyTest : public ::testing::Test {
protected:
  void SetUp() override {
    Fixture.Folder.Write(QStringLiteral("Lingua.deflng"), LargeDefaultBytes(LargeCount));
    Fixture.Folder.Write(QStringLiteral("Italiano.paslng"), ItalianoBytes());
    Fixture.Folder.Write(QStringLiteral("Tedesco.paslng"), Tedesco);
    Fixture.Show();
    Form = Fixture.Form();
    Fixture.Responder.Clear();
  }
  QString PathOf(const QString& Name) const { return Fixture.Folder.FilePath(Name); }
  // Italiano.paslng open with an edit applied and not saved.
  void OpenItalianoWithAnEdit() {
    OpenLangFile(Form, QStringLiteral("Italiano.paslng"));
    Form->lvStrings->SelectRow(RowOf(Form, LargeId(0)));
    Form->memEditString->SetText(QStringLiteral("Primo"));
    Form->btnApplyClick();
    ASSERT_FALSE(Form->blnSaved);
    ASSERT_TRUE(Form->btnSave->isEnabled());
  }
  // Everything a user may do to save or to leave: the Save button clicked and
  // pressed, the Exit menu command, the window closed.
  void TrySavingAndClosing() {
    QTest::mouseClick(Form->btnSave, Qt::LeftButton);
    Form->btnSave->click();
    Form->mnuFileExit->trigger();
    ClosedMeanwhile = Form->close();
  }

  const QByteArray Tedesco = LargeTranslationBytes(LargeCount, QStringLiteral("Wert"));
  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
  bool ClosedMeanwhile = false;
};

TEST_F(BusyTest, SaveAndCloseDuringALoadDoNothingAndTheLoadEndsWhole) {
  OpenItalianoWithAnEdit();
  const QByteArray Italiano = ReadBytes(PathOf(QStringLiteral("Italiano.paslng")));
  Fixture.Responder.AnswerMessage(IDNO); // the edit of Italiano is not saved
  // The user acts while the wait window shows the rows read so far: the load
  // of these rows takes a few pauses of the wait window at most, so whether
  // the last of them are shown by then depends on the machine.
  TUserActs User([&] { return FormWait->isVisible() && Form->lvStrings->RowCount() >= 1000; },
                 [&] { TrySavingAndClosing(); });

  OpenLangFile(Form, QStringLiteral("Tedesco.paslng"));

  ASSERT_TRUE(User.Acted) << "the load never let the user act";
  EXPECT_FALSE(ClosedMeanwhile);
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(ReadBytes(PathOf(QStringLiteral("Tedesco.paslng"))), Tedesco);
  EXPECT_EQ(ReadBytes(PathOf(QStringLiteral("Italiano.paslng"))), Italiano);
  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u) << "only the question before the opening";
  EXPECT_EQ(Form->lvStrings->RowCount(), LargeRows);
  EXPECT_EQ(Form->intTotal, LargeCount);
  EXPECT_EQ(Form->intTranslated, LargeCount);
  EXPECT_EQ(Form->sbStatus->PanelText(0), QStringLiteral("Tedesco.paslng"));
  EXPECT_TRUE(Form->lvStrings->isEnabled());
  EXPECT_FALSE(FormWait->isVisible());

  // Afterwards the window answers as usual.
  PutUnsavedEdit(Form, LargeId(1), QStringLiteral("'Zwei';"));
  Fixture.Responder.Clear();
  Fixture.Responder.AnswerMessage(IDCANCEL);
  EXPECT_FALSE(Form->close());
  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
  Form->btnSave->click();
  EXPECT_TRUE(Form->blnSaved);
  EXPECT_TRUE(ReadBytes(PathOf(QStringLiteral("Tedesco.paslng"))).contains("= 'Zwei';"));
}

TEST_F(BusyTest, SaveAndCloseDuringTheCountOfASelectedFileDoNothing) {
  OpenItalianoWithAnEdit();
  const QByteArray Italiano = ReadBytes(PathOf(QStringLiteral("Italiano.paslng")));
  TUserActs User(HourglassShown, [&] { TrySavingAndClosing(); });

  SelectLangFile(Form, QStringLiteral("Tedesco.paslng"));

  ASSERT_TRUE(User.Acted) << "the count never let the user act";
  EXPECT_FALSE(ClosedMeanwhile);
  EXPECT_TRUE(Form->isVisible());
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
  EXPECT_EQ(ReadBytes(PathOf(QStringLiteral("Italiano.paslng"))), Italiano);
  EXPECT_FALSE(Form->blnSaved);
  EXPECT_EQ(Form->labNumStrings->text(), QStringLiteral("20.002 stringhe totali"));

  // The close guard asks as usual once the count is over.
  Fixture.Responder.AnswerMessage(IDNO);
  EXPECT_TRUE(Form->close());
  EXPECT_EQ(Fixture.Responder.Shown.size(), 1u);
  EXPECT_EQ(ReadBytes(PathOf(QStringLiteral("Italiano.paslng"))), Italiano);
}

// Text typed into the edit box stays there while the count of a selected file
// lets messages run: a click on another row and Ctrl+S meanwhile neither apply
// nor save it. Once the count is over, leaving the row keeps it.
TEST_F(BusyTest, TypedTextIsNeitherAppliedNorSavedDuringTheCountOfASelectedFile) {
  OpenLangFile(Form, QStringLiteral("Italiano.paslng"));
  ActivateWindow(Form);
  const QByteArray Italiano = ReadBytes(PathOf(QStringLiteral("Italiano.paslng")));
  const int Typed = RowOf(Form, LargeId(0));
  // The top of the next row, which shows even when the table is short.
  const QRect OtherRow = Form->lvStrings->RowRect(RowOf(Form, LargeId(1)));
  const QPoint OnOtherRow(OtherRow.center().x(), OtherRow.top() + 2);
  Form->GoToRow(Typed);
  QTest::keyClicks(Form->memEditString, QStringLiteral("Primo"));
  TUserActs User(HourglassShown, [&] {
    QTest::mouseClick(Form->lvStrings->viewport(), Qt::LeftButton, {}, OnOtherRow);
    QTest::keyClick(Form->memEditString, Qt::Key_S, Qt::ControlModifier);
  });

  SelectLangFile(Form, QStringLiteral("Tedesco.paslng"));

  ASSERT_TRUE(User.Acted) << "the count never let the user act";
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), Typed);
  EXPECT_EQ(Form->memEditString->Text(), QStringLiteral("Primo"));
  EXPECT_EQ(Form->lvStrings->SubItem(Typed, 1), QString());
  EXPECT_TRUE(Form->blnSaved);
  EXPECT_EQ(ReadBytes(PathOf(QStringLiteral("Italiano.paslng"))), Italiano);

  QTest::mouseClick(Form->lvStrings->viewport(), Qt::LeftButton, {}, OnOtherRow);
  EXPECT_EQ(Form->lvStrings->SubItem(Typed, 1), QStringLiteral("'Primo';"));
}

// A double click on Apply, or Enter pressed twice: the editing panel answers
// from an index of each file without letting messages run, so the second one
// comes after the first has filled the panel for the next row, and applies to
// that row the text it holds.
TEST_F(BusyTest, ASecondApplyRightAfterTheFirstKeepsBothRowsTexts) {
  OpenLangFile(Form, QStringLiteral("Tedesco.paslng"));
  ActivateWindow(Form);
  const int First = RowOf(Form, LargeId(100));
  const int Next = RowOf(Form, LargeId(101));
  const int AfterNext = RowOf(Form, LargeId(102));
  Form->lvStrings->SelectRow(First);
  Form->memEditString->setFocus();
  Form->memEditString->SetText(QStringLiteral("Hundert"));

  QTest::mouseClick(Form->btnApply, Qt::LeftButton);
  QTest::mouseClick(Form->btnApply, Qt::LeftButton);
  QTest::keyClick(Form->memEditString, Qt::Key_Return);

  EXPECT_EQ(Form->lvStrings->SubItem(First, 1), QStringLiteral("'Hundert';"));
  EXPECT_EQ(Form->lvStrings->SubItem(Next, 1), QStringLiteral("'Wert 101';"));
  EXPECT_EQ(Form->lvStrings->SubItem(AfterNext, 1), QStringLiteral("'Wert 102';"));
  EXPECT_GT(Form->lvStrings->SelectedIndex(), First);
  EXPECT_EQ(Form->memEditString->Text(),
            Form->lvStrings->SubItem(Form->lvStrings->SelectedIndex(), 1));
  EXPECT_EQ(Form->intTranslated, LargeCount);
}

} // namespace
