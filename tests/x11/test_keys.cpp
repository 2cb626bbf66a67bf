// The window from the keyboard on a real X server, where the fields bind the
// keys of the platform (a line edit's Ctrl+U empties it) and the focus moves
// between real windows.

#include "app/frmMain.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A key pressed where the focus is, as the user presses it.
void Press(QWidget* Window, int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
  QWidget* Focused = QApplication::focusWidget();
  QTest::keyClick(Focused ? Focused : Window, Qt::Key(Key), Modifiers);
}

// Makes the dialog the active window. A dialog counts as active for
// qWaitForWindowActive while the window it belongs to is, so the wait is for
// the application's own active window.
void ActivateDialog(QWidget* Dialog) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog));
  Dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([Dialog] { return QApplication::activeWindow() == Dialog; }));
}

TEST(X11KeysTest, AFileOpensFromTheListWithTabArrowsAndEnter) {
  TWindowFixture Fixture;
  WriteLangFolder(Fixture.Folder);
  Fixture.Show();
  TFormMain* Form = Fixture.Form();
  ActivateWindow(Form);
  ASSERT_TRUE(Form->strCurFile.isEmpty());
  // The window starts on the file list; Tab goes round to it again.
  ASSERT_EQ(QApplication::focusWidget(), Form->lvLangFiles);
  Press(Form, Qt::Key_Tab);
  for (int Presses = 0; Presses < 20 && QApplication::focusWidget() != Form->lvLangFiles; ++Presses)
    Press(Form, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Form->lvLangFiles);
  // The first arrow selects the first row; Italiano.paslng, which has a row
  // to translate, is one of the two.
  const QString Name = QStringLiteral("Italiano.paslng");
  const qsizetype Index = LangFileCaptions(Form).indexOf(Name);
  ASSERT_GE(Index, 0);
  for (qsizetype Row = 0; Row <= Index; ++Row)
    Press(Form, Qt::Key_Down);
  EXPECT_EQ(Form->labSelLangFile->text(), QStringLiteral("Italiano"));
  Press(Form, Qt::Key_Return);
  EXPECT_EQ(Form->strCurFile, Fixture.Folder.FilePath(Name));
  EXPECT_EQ(Form->sbStatus->PanelText(0), Name);
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
  // The keyboard goes on in the window, on the table, once the file is loaded.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form));
  EXPECT_EQ(QApplication::focusWidget(), Form->lvStrings);
  Press(Form, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), RowOf(Form, QStringLiteral("SMsgBye")));
  EXPECT_EQ(QApplication::focusWidget(), Form->memEditString);
}

TEST(X11KeysTest, CtrlUInTheSearchBoxMovesAndKeepsTheSearchText) {
  TWindowFixture Fixture;
  TFormMain* Form = ShowLoaded(Fixture, AnsiLines({"  SUno = 'Uno';", "  SDue = 'Due';"}),
                               AnsiLines({"  SUno = 'One';"}));
  ActivateWindow(Form);
  Press(Form, Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(QApplication::focusWidget(), Form->labedtSearch);
  QTest::keyClicks(Form->labedtSearch, QStringLiteral("Du"));

  Press(Form, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), RowOf(Form, QStringLiteral("SDue")));
  EXPECT_EQ(Form->labedtSearch->text(), QStringLiteral("Du"));
  EXPECT_EQ(QApplication::focusWidget(), Form->memEditString);
}

TEST(X11KeysTest, EnterInCheckFileGoesToTheRowAndEscapeClosesIt) {
  TWindowFixture Fixture;
  TFormMain* Form =
      ShowLoaded(Fixture, AnsiLines({"  SUno = 'Uno:';", "  SDue = 'Due';", "  STre = 'Tre %s';"}),
                 AnsiLines({"  SUno = 'One';", "  SDue = 'Two';", "  STre = 'Three';"}));
  ActivateWindow(Form);
  Form->mnuEditCheckFile->trigger();
  const QPointer<TFormCheckFile> Dialog = Form->dlgCheckFile;
  ASSERT_TRUE(Dialog);
  ASSERT_EQ(Dialog->tvProblems->topLevelItemCount(), 2);
  ActivateDialog(Dialog);
  ASSERT_EQ(QApplication::focusWidget(), Dialog->tvProblems);

  Press(Dialog, Qt::Key_Down);
  Press(Dialog, Qt::Key_Return);
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), RowOf(Form, QStringLiteral("STre")));
  EXPECT_TRUE(Dialog && Dialog->isVisible());

  ActivateDialog(Dialog);
  Press(Dialog, Qt::Key_Up);
  Press(Dialog, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), RowOf(Form, QStringLiteral("SUno")));

  ActivateDialog(Dialog);
  Press(Dialog, Qt::Key_Escape);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(Dialog);
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
}

} // namespace
