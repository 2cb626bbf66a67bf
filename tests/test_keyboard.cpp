// The window from the keyboard: the keys of the file list, the File menu's
// items beside the file list's buttons, Enter on a focused button, the offer to
// double the apostrophes by its key and by context menu, and the window's keys
// before the editing keys of its fields.

#include "app/frmMain.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The question is compared whole, so a change in its wording, its accents or the quotes around the
// name breaks the delete test.
const QString DeleteItaliano =
    QStringLiteral("Si è sicuri di volere rimuovere il file linguaggio \"Italiano.paslng\"?");

// A key pressed where the focus is, as the user presses it.
void Press(QWidget* Window, int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
  // Looked up again at each press, so a key lands where the key before it moved the focus. With no
  // focused widget the window itself gets the key.
  QWidget* Focused = QApplication::focusWidget();
  QTest::keyClick(Focused ? Focused : Window, Qt::Key(Key), Modifiers);
}

// Starts from the list of language files with nothing opened and no row selected. The tests count
// the messages in Responder.Shown, so each must begin with that list empty.
class FileKeysTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder is written before the window is shown, so that the list has its files from the
    // start. Clearing the responder comes last and drops whatever the start-up showed.
    WriteLangFolder(Fixture.Folder);
    Fixture.Show();
    Form = Fixture.Form();
    ActivateWindow(Form);
    Fixture.Responder.Clear();
  }
  QString PathOf(const QString& Name) const { return Fixture.Folder.FilePath(Name); }
  // Gives -1 for a name that is not in the list, the same value that SelectedIndex has when no row
  // is selected.
  int IndexOf(const QString& Name) const { return int(LangFileCaptions(Form).indexOf(Name)); }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
};

TEST_F(FileKeysTest, ArrowsSelectAsAClickDoesAndEnterOpens) {
  Form->lvLangFiles->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(Form->lvLangFiles->SelectedIndex(), -1);
  // Enter with no row selected opens nothing.
  Press(Form, Qt::Key_Return);
  EXPECT_TRUE(Form->strCurFile.isEmpty());
  // The first arrow selects the first row, with its details and its buttons.
  Press(Form, Qt::Key_Down);
  ASSERT_EQ(Form->lvLangFiles->SelectedIndex(), 0);
  const QString First = LangFileCaptions(Form).at(0);
  // The label drops the last suffix of the file name: "Italiano.paslng" would show as "Italiano".
  EXPECT_EQ(Form->labSelLangFile->text(), QFileInfo(First).completeBaseName());
  EXPECT_TRUE(Form->btnOpen->isEnabled());
  Press(Form, Qt::Key_Down);
  EXPECT_EQ(Form->lvLangFiles->SelectedIndex(), 1);
  Press(Form, Qt::Key_Up);
  EXPECT_EQ(Form->lvLangFiles->SelectedIndex(), 0);
  // The Enter of the keypad is a key of its own in Qt, not Key_Return, so the list has to answer
  // to both.
  Press(Form, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(Form->strCurFile, PathOf(First));
  EXPECT_GT(Form->lvStrings->RowCount(), 0);
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
}

TEST_F(FileKeysTest, DeleteAsksAsCancellaDoesAndOnlyForASelectedRow) {
  Form->lvLangFiles->setFocus(Qt::TabFocusReason);
  Press(Form, Qt::Key_Delete);
  EXPECT_TRUE(Fixture.Responder.Shown.empty());

  Form->lvLangFiles->SelectRow(IndexOf(QStringLiteral("Italiano.paslng")));
  // The answer is queued before the key, because the question is asked and answered while the key
  // press is being handled.
  Fixture.Responder.AnswerMessage(IDNO);
  Press(Form, Qt::Key_Delete);
  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
  EXPECT_EQ(Fixture.Responder.LastText(), DeleteItaliano);
  EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("Italiano.paslng"))));

  // No row is selected again here: after the No the row must still be selected, or this second
  // Delete would ask nothing and remove nothing.
  Fixture.Responder.AnswerMessage(IDYES);
  Press(Form, Qt::Key_Delete);
  EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("Italiano.paslng"))));
  EXPECT_EQ(LangFileCaptions(Form), QStringList{QStringLiteral("Tedesco.paslng")});
}

TEST_F(FileKeysTest, TheFileMenuHoldsTheFileCommandsThenTheFoldersThenSaveAndExit) {
  QStringList Captions;
  QStringList Keys;
  // Separators are recorded as "-" and leave a blank shortcut, so the two lists stay in step:
  // "Ctrl+S" at index 9 belongs to "&Salva" at index 9.
  for (const QAction* Item : Form->mnuFile->actions()) {
    Captions.append(Item->isSeparator() ? QStringLiteral("-") : Item->text());
    Keys.append(Item->shortcut().toString());
  }
  EXPECT_EQ(Captions,
            (QStringList{"&Apri", "&Nuovo...", "&Backup", "&Cancella", "-", "Apri car&tella...",
                         "Cartelle &recenti", "-", "Con&fronta con un riferimento precedente...",
                         "&Salva", "-", "&Esci"}));
  EXPECT_EQ(Keys, (QStringList{"Ctrl+O", "Ctrl+N", "", "", "", "Ctrl+Shift+O", "", "", "", "Ctrl+S",
                               "", ""}));
}

TEST_F(FileKeysTest, EachFileItemIsEnabledExactlyAsItsButton) {
  const std::vector<std::pair<QAction*, QWidget*>> Pairs = {{Form->mnuFileOpen, Form->btnOpen},
                                                            {Form->mnuFileNew, Form->btnNew},
                                                            {Form->mnuFileBackup, Form->btnBackup},
                                                            {Form->mnuFileDelete, Form->btnDelete},
                                                            {Form->mnuFileSave, Form->btnSave}};
  // Compares all the pairs at one stage and goes on after a mismatch; When tells in the failure
  // message which stage it was.
  const auto ExpectFollowed = [&](const char* When) {
    for (const auto& [Item, Button] : Pairs)
      EXPECT_EQ(Item->isEnabled(), Button->isEnabled())
          << When << ": " << Item->text().toStdString();
  };
  ExpectFollowed("nothing selected");
  // Equality alone would also hold if item and button were both stuck in one state, so after each
  // stage the state of one item is checked by itself.
  EXPECT_FALSE(Form->mnuFileOpen->isEnabled());
  SelectLangFile(Form, QStringLiteral("Tedesco.paslng"));
  ExpectFollowed("a row selected");
  EXPECT_TRUE(Form->mnuFileOpen->isEnabled());
  // A load disables the whole pane: its buttons, and so the items, with it.
  Form->pnlLangFiles->setEnabled(false);
  ExpectFollowed("pane disabled");
  EXPECT_FALSE(Form->mnuFileDelete->isEnabled());
  // The pane must be enabled again first, since click() on a disabled button does nothing.
  Form->pnlLangFiles->setEnabled(true);
  Form->btnOpen->click();
  TypeAndApply(Form, QStringLiteral("SMsgBye"), QStringLiteral("'Tschau';"));
  ExpectFollowed("an edit applied");
  EXPECT_TRUE(Form->mnuFileSave->isEnabled());
}

TEST_F(FileKeysTest, TheFileItemsRunTheCommandsOfTheirButtons) {
  SelectLangFile(Form, QStringLiteral("Tedesco.paslng"));
  // Ctrl+O opens the selected file; Ctrl+N asks for the name of the new one.
  Press(Form, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(Form->strCurFile, PathOf(QStringLiteral("Tedesco.paslng")));
  // The wait window of the load gives the keyboard back.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form));
  // Ctrl+N is a window shortcut and is matched only while the window is active, hence the wait
  // before it.
  Press(Form, Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
  // The request for a name is recorded with Flags -1 and its proposed text in Preset; message
  // boxes are recorded with their MB_ flags.
  EXPECT_EQ(Fixture.Responder.Shown[0].Flags, -1);
  EXPECT_EQ(Fixture.Responder.Shown[0].Preset, QStringLiteral("Nuovo.paslng"));

  Fixture.Responder.Clear();
  // Only the growth of the count is checked, so backups already in the folder do not matter.
  const QStringList Backups = BackupNames(Fixture.Folder);
  Form->mnuFileBackup->trigger();
  EXPECT_EQ(BackupNames(Fixture.Folder).size(), Backups.size() + 1);
  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
  EXPECT_EQ(Fixture.Responder.Shown[0].Flags, MB_ICONINFORMATION | MB_OK);

  Fixture.Responder.Clear();
  Fixture.Responder.AnswerMessage(IDNO);
  Form->mnuFileDelete->trigger();
  EXPECT_EQ(
      Fixture.Responder.LastText(),
      QStringLiteral("Si è sicuri di volere rimuovere il file linguaggio \"Tedesco.paslng\"?"));
}

TEST_F(FileKeysTest, EnterAndSpacePressTheFocusedButton) {
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
  const qsizetype Before = BackupNames(Fixture.Folder).size();
  Form->btnBackup->setFocus(Qt::TabFocusReason);
  Press(Form, Qt::Key_Return);
  Press(Form, Qt::Key_Space);
  // Two more files means that the second backup, made right after the first, got a name of its own
  // instead of replacing it. It also needs the focus to stay on the button after the first
  // message.
  EXPECT_EQ(BackupNames(Fixture.Folder).size(), Before + 2);
  EXPECT_EQ(Fixture.Responder.Shown.size(), 2u);
}

// Loads two rows, SUno translated and SDue not, so that SDue starts with a blank current string
// and whatever it holds later was typed by the test.
class FieldKeysTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = ShowLoaded(Fixture, AnsiLines({"  SUno = 'Uno';", "  SDue = 'Due';"}),
                      AnsiLines({"  SUno = 'One';"}));
    ActivateWindow(Form);
  }
  void TypeIntoEditBox(const QString& Text) {
    Form->GoToRow(RowOf(Form, QStringLiteral("SDue")));
    // A failure here leaves only this helper, not the test that called it.
    ASSERT_EQ(QApplication::focusWidget(), Form->memEditString);
    // The row's text is selected: what is typed takes its place.
    QTest::keyClicks(Form->memEditString, Text);
  }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
};

// The offer needs both a lone apostrophe and chkCheckSintax checked. "It's" becomes "It''s" with
// the box checked and stays "It's" without it; "It''s" is already doubled and must not grow to
// four apostrophes.
TEST_F(FieldKeysTest, CtrlApostropheDoublesTheApostrophesWhileTheOfferShows) {
  struct TCase {
    const char* Typed;
    bool Wrap;
    bool Offered;
    const char* After;
  } const Cases[] = {
      {"It's", true, true, "It''s"},
      {"It's", false, false, "It's"},
      {"It''s", true, false, "It''s"},
  };
  for (const TCase& Case : Cases) {
    Form->chkCheckSintax->setChecked(Case.Wrap);
    TypeIntoEditBox(QString::fromUtf8(Case.Typed));
    EXPECT_EQ(Form->actDoubleApostrophes->isEnabled(), Case.Offered) << Case.Typed;
    EXPECT_EQ(Form->lnkDoubleApostrophes->isVisible(), Case.Offered) << Case.Typed;
    // Pressed in the cases without an offer too, where the key must leave the text as it is.
    Press(Form, Qt::Key_Apostrophe, Qt::ControlModifier);
    EXPECT_EQ(Form->memEditString->Text(), QString::fromUtf8(Case.After)) << Case.Typed;
    EXPECT_FALSE(Form->actDoubleApostrophes->isEnabled()) << Case.Typed;
  }
  EXPECT_TRUE(Form->lnkDoubleApostrophes->toolTip().contains(QStringLiteral("(Ctrl+')")));
}

TEST_F(FieldKeysTest, TheOfferAnswersTheKeyboardWhereverTheFocusIs) {
  struct TCase {
    const char* Where;
    std::function<QWidget*()> Focus;
    int Key;
    Qt::KeyboardModifiers Modifiers;
  } const Cases[] = {
      {"the link, Enter", [&] { return Form->lnkDoubleApostrophes; }, Qt::Key_Return, {}},
      {"the link, Space", [&] { return Form->lnkDoubleApostrophes; }, Qt::Key_Space, {}},
      {"Applica, Ctrl+'", [&] { return Form->btnApply; }, Qt::Key_Apostrophe, Qt::ControlModifier},
  };
  for (const TCase& Case : Cases) {
    TypeIntoEditBox(QStringLiteral("It's"));
    // A hidden widget cannot take the focus, so the link has to be visible before the next step,
    // or the key would go elsewhere.
    ASSERT_TRUE(Form->lnkDoubleApostrophes->isVisible()) << Case.Where;
    Case.Focus()->setFocus(Qt::TabFocusReason);
    Press(Form, Case.Key, Case.Modifiers);
    EXPECT_EQ(Form->memEditString->Text(), QStringLiteral("It''s")) << Case.Where;
    // Whichever way the offer is taken, the focus ends in the edit box, also when it was on the
    // link or on btnApply.
    EXPECT_EQ(QApplication::focusWidget(), Form->memEditString) << Case.Where;
  }
}

TEST_F(FieldKeysTest, TheEditBoxContextMenuOffersToDoubleTheApostrophes) {
  TypeIntoEditBox(QStringLiteral("It's"));
  QContextMenuEvent Event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                          Form->memEditString->mapToGlobal(QPoint(5, 5)));
  // sendEvent returns only when the event is handled, so the menu must open without waiting for a
  // choice; the test then finds it as the active popup.
  QApplication::sendEvent(Form->memEditString, &Event);
  auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_TRUE(Menu);
  QAction* Item = nullptr;
  for (QAction* Action : Menu->actions())
    if (Action->text() == QStringLiteral("Raddoppia apostrofi"))
      Item = Action;
  ASSERT_TRUE(Item);
  // The box's own items come first; the offer is the last item.
  EXPECT_EQ(Menu->actions().last(), Item);
  EXPECT_TRUE(Item->isEnabled());
  // The item is chosen with Enter instead of being triggered directly, so that the menu also
  // closes, as checked at the end.
  Menu->setActiveAction(Item);
  QTest::keyClick(Menu, Qt::Key_Return);
  EXPECT_EQ(Form->memEditString->Text(), QStringLiteral("It''s"));
  EXPECT_FALSE(QApplication::activePopupWidget());
}

// Ctrl+Z in the search box belongs to the window's history while that has
// something to undo; with nothing there it stays the box's own undo.
TEST_F(FieldKeysTest, TheWindowsKeysComeBeforeTheEditingKeysOfAField) {
  // With an edit applied, Ctrl+Z empties the row and leaves "Du" in the search box; with none, it
  // removes "Du" and the row stays blank. The order matters: the undo of the first case empties
  // the history that the second needs empty.
  struct TCase {
    bool Applied;
    const char* SearchAfter;
    const char* RowAfter;
  } const Cases[] = {
      {true, "Du", ""},
      {false, "", ""},
  };
  for (const TCase& Case : Cases) {
    Form->labedtSearch->clear();
    if (Case.Applied) {
      TypeIntoEditBox(QStringLiteral("'Two';"));
      Press(Form, Qt::Key_Return);
      ASSERT_EQ(CurrentString(Form, QStringLiteral("SDue")), QStringLiteral("'Two';"));
    }
    // Confirms which of the two undos is due before the key is pressed; the typing in the search
    // box must not count as a step of the window's history.
    ASSERT_EQ(Form->mnuEditUndo->isEnabled(), Case.Applied);
    Press(Form, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), Form->labedtSearch);
    QTest::keyClicks(Form->labedtSearch, QStringLiteral("Du"));
    Press(Form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Form->labedtSearch->text(), QString::fromUtf8(Case.SearchAfter)) << Case.Applied;
    EXPECT_EQ(CurrentString(Form, QStringLiteral("SDue")), QString::fromUtf8(Case.RowAfter))
        << Case.Applied;
  }
}

} // namespace
