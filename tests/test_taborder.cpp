// The order in which Tab and Shift+Tab go through the controls of the window's
// panes: the string table, the search line, then the editing panel from the
// edit box to the check box, and round again. The file list takes the focus
// only from a click, and its buttons and Find never.

#include "app/frmMain.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TabOrderTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = ShowLoaded(Fixture, AnsiLines({"  SPrima = 'Prima';", "  SSeconda = 'Seconda';"}),
                      AnsiLines({}));
    ActivateWindow(Form);
    Form->lvStrings->SelectRow(0);
  }

  // The controls that the key visits from the focused one, Count presses long.
  std::vector<QWidget*> Walk(Qt::KeyboardModifiers Modifiers, int Count) {
    std::vector<QWidget*> Visited;
    for (int Press = 0; Press < Count; ++Press) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Modifiers);
      Visited.push_back(QApplication::focusWidget());
    }
    return Visited;
  }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
};

TEST_F(TabOrderTest, TabGoesThroughTheEnabledControlsOfThePanesInTheirOrder) {
  // Typed text enables Apply and Save; Undo stays disabled and is passed by.
  Form->memEditString->setFocus();
  QTest::keyClick(Form->memEditString, Qt::Key_X);
  ASSERT_TRUE(Form->btnApply->isEnabled());
  ASSERT_FALSE(Form->btnUndo->isEnabled());
  const std::vector<QWidget*> Forward = {Form->btnApply,  Form->btnSave,      Form->chkCheckSintax,
                                         Form->lvStrings, Form->labedtSearch, Form->memEditString};
  EXPECT_EQ(Walk(Qt::NoModifier, 6), Forward);
  const std::vector<QWidget*> Backward = {Form->labedtSearch, Form->lvStrings, Form->chkCheckSintax,
                                          Form->btnSave,      Form->btnApply,  Form->memEditString};
  EXPECT_EQ(Walk(Qt::ShiftModifier, 6), Backward);
}

TEST_F(TabOrderTest, UndoTakesItsPlaceBetweenApplyAndSaveOnceSomethingWasApplied) {
  Form->memEditString->setFocus();
  QTest::keyClicks(Form->memEditString, QStringLiteral("Primo"));
  QTest::keyClick(Form->memEditString, Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), Form->memEditString);
  ASSERT_TRUE(Form->btnUndo->isEnabled());
  const std::vector<QWidget*> Forward = {Form->btnApply, Form->btnUndo, Form->btnSave,
                                         Form->chkCheckSintax};
  EXPECT_EQ(Walk(Qt::NoModifier, 4), Forward);
}

} // namespace
