// The spell check on the window: the unknown words of the edit box underlined,
// a suggestion taken from its context menu with the keys, the dictionary chosen
// in the Modifica menu, and a missing dictionary said once.

#include "app/frmMain.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

class SpellingTest : public ::testing::Test {
protected:
  // The user's own words of an earlier test are gone.
  SpellingTest() {
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).removeRecursively();
  }
  // Opens the fixture as Name, the dictionaries taken from Folder.
  void Open(const QString& Name,
            const QString& Folder = QStringLiteral(ORVANE_FIXTURES "/dictionaries")) {
    QSettings().setValue(QStringLiteral("Spelling/Folder"), Folder);
    Form = ShowOpenedFixtures(Fixture, QStringLiteral("spelling.deflng"),
                              QStringLiteral("spelling.paslng"), Name);
    WaitForDictionary();
  }
  // The dictionary is opened in the background: the file is open before it is.
  void WaitForDictionary() const {
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Form->Spelling->IsOpening(); }));
  }
  int RowOf(const QString& Id) const {
    for (int Row = 0; Row < Form->lvStrings->RowCount(); ++Row)
      if (Form->lvStrings->Caption(Row) == Id)
        return Row;
    return -1;
  }
  void Select(const QString& Id) { Form->GoToRow(RowOf(Id)); }
  // Opens the edit box's context menu at its text cursor, as a right click there.
  QMenu* OpenContextMenu() const {
    QWidget* Viewport = Form->memEditString->viewport();
    const QPoint At = Form->memEditString->cursorRect().center();
    QContextMenuEvent Event(QContextMenuEvent::Mouse, At, Viewport->mapToGlobal(At));
    QApplication::sendEvent(Viewport, &Event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }
  // The words of the edit box's first line that are underlined as unknown.
  QStringList Underlined() const {
    const QTextBlock Block = Form->memEditString->document()->firstBlock();
    QStringList Words;
    for (const QTextLayout::FormatRange& Range : Block.layout()->formats())
      if (Range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
        Words.append(Block.text().mid(Range.start, Range.length));
    return Words;
  }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
};

TEST_F(SpellingTest, UnderlinesTheUnknownWordsAsTheyAreTyped) {
  Open(QStringLiteral("Francese.paslng"));
  Select(QStringLiteral("SApri"));
  EXPECT_EQ(Underlined(), QStringList{QStringLiteral("fichie")});
  // Typed text that an apply wraps is read as a literal's.
  Form->memEditString->SelectAll();
  QTest::keyClicks(Form->memEditString, QStringLiteral("Ouvrir le fichierr"));
  EXPECT_EQ(Underlined(), QStringList{QStringLiteral("fichierr")});
  Select(QStringLiteral("SBenvenuto"));
  EXPECT_EQ(Underlined(), QStringList());
}

TEST_F(SpellingTest, TheContextMenuOffersTheSuggestionsAndTakesOneWithTheKeys) {
  Open(QStringLiteral("Francese.paslng"));
  Select(QStringLiteral("SApri"));
  QTextCursor Cursor = Form->memEditString->textCursor();
  Cursor.setPosition(int(Form->memEditString->Text().indexOf(QStringLiteral("fichie"))) + 2);
  Form->memEditString->setTextCursor(Cursor);
  auto* Menu = OpenContextMenu();
  ASSERT_NE(Menu, nullptr);
  QStringList Captions;
  for (const QAction* Item : Menu->actions())
    Captions.append(Item->text());
  ASSERT_EQ(Captions.value(0), QStringLiteral("fichier"));
  EXPECT_TRUE(Captions.contains(QStringLiteral("Aggiungi al dizionario")));
  // The box's own items are still there.
  EXPECT_TRUE(Captions.contains(QStringLiteral("Raddoppia apostrofi")));
  QTest::keyClick(Menu, Qt::Key_Down);
  QTest::keyClick(Menu, Qt::Key_Return);
  EXPECT_EQ(Form->memEditString->Text(), QStringLiteral("'&Ouvrir le fichier';"));
  EXPECT_EQ(Underlined(), QStringList());
}

TEST_F(SpellingTest, AWordAddedToTheDictionaryIsKnownInTheBoxAndTheTable) {
  Open(QStringLiteral("Francese.paslng"));
  Select(QStringLiteral("SAnnulla"));
  ASSERT_EQ(Underlined(), QStringList{QStringLiteral("Anuler")}) << "the fixture lacks the word";
  ASSERT_FALSE(Form->StringTableModel->RowProblems(RowOf(QStringLiteral("SAnnulla"))).isEmpty());
  Form->memEditString->moveCursor(QTextCursor::Start);
  Form->memEditString->moveCursor(QTextCursor::NextCharacter);
  auto* Menu = OpenContextMenu();
  ASSERT_NE(Menu, nullptr);
  for (QAction* Item : Menu->actions())
    if (Item->text() == QStringLiteral("Aggiungi al dizionario"))
      Item->trigger();
  Menu->close();
  EXPECT_EQ(Underlined(), QStringList());
  EXPECT_TRUE(Form->StringTableModel->RowProblems(RowOf(QStringLiteral("SAnnulla"))).isEmpty());
}

TEST_F(SpellingTest, F8AndVerificaFileFindTheSpellingProblems) {
  Open(QStringLiteral("Francese.paslng"));
  Form->GoToRow(0);
  QTest::keyClick(Form, Qt::Key_F8);
  EXPECT_EQ(Form->lvStrings->Caption(Form->lvStrings->SelectedIndex()), QStringLiteral("SApri"));
  const std::vector<TFormCheckFile::TEntry> Entries =
      TFormCheckFile::EntriesOf(Form->References.Index(), Form->Spelling->Speller());
  ASSERT_EQ(Entries.size(), 2U);
  EXPECT_EQ(Entries[0].Message, QStringLiteral("parole sconosciute al dizionario fr_FR: fichie"));
  EXPECT_EQ(Entries[1].Id, QStringLiteral("SAnnulla"));
}

TEST_F(SpellingTest, TheDictionaryChosenInTheMenuIsRememberedForTheFile) {
  Open(QStringLiteral("Lingua.paslng"));
  // No language in the name: said in the status bar, nothing underlined.
  EXPECT_EQ(Form->Spelling->Speller(), nullptr);
  Select(QStringLiteral("SApri"));
  EXPECT_EQ(Underlined(), QStringList());
  Form->Spelling->mnuDictionary->popup(QPoint());
  QAction* French = nullptr;
  for (QAction* Item : Form->Spelling->mnuDictionary->actions())
    if (Item->text() == QStringLiteral("fr_FR"))
      French = Item;
  ASSERT_NE(French, nullptr);
  French->trigger();
  Form->Spelling->mnuDictionary->close();
  WaitForDictionary();
  EXPECT_EQ(Underlined(), QStringList{QStringLiteral("fichie")});
  // Opened again, the file takes its dictionary back.
  Form->Spelling->FollowFile(QString());
  EXPECT_EQ(Form->Spelling->Speller(), nullptr);
  Form->Spelling->FollowFile(Form->strCurFile);
  WaitForDictionary();
  ASSERT_NE(Form->Spelling->Speller(), nullptr);
  EXPECT_EQ(Form->Spelling->Speller()->Dictionary(), QStringLiteral("fr_FR"));
}

TEST_F(SpellingTest, TheFileOpensBeforeItsDictionaryAndKeepsItWhenLoadedAgain) {
  QSettings().setValue(QStringLiteral("Spelling/Folder"),
                       QStringLiteral(ORVANE_FIXTURES "/dictionaries"));
  Form = ShowOpenedFixtures(Fixture, QStringLiteral("spelling.deflng"),
                            QStringLiteral("spelling.paslng"), QStringLiteral("Francese.paslng"));
  // The rows are there before the spelling is: it follows without a word.
  EXPECT_GT(Form->lvStrings->RowCount(), 0);
  WaitForDictionary();
  TSpeller* const Opened = Form->Spelling->Speller();
  ASSERT_NE(Opened, nullptr);
  Select(QStringLiteral("SApri"));
  EXPECT_EQ(Underlined(), QStringList{QStringLiteral("fichie")});
  Form->LoadStrings(Form->strDefFile);
  EXPECT_FALSE(Form->Spelling->IsOpening());
  EXPECT_EQ(Form->Spelling->Speller(), Opened);
  EXPECT_FALSE(Form->StringTableModel->RowProblems(RowOf(QStringLiteral("SApri"))).isEmpty());
}

TEST_F(SpellingTest, AMissingDictionaryIsSaidOnceAndNothingElseChanges) {
  TTempFolder Empty;
  Open(QStringLiteral("Francese.paslng"), Empty.Path());
  const auto Notes = Form->sbStatus->findChildren<QLabel*>();
  QStringList Shown;
  for (const QLabel* Label : Notes)
    if (Label->isVisible() && Label->text().contains(QStringLiteral("fr_FR")))
      Shown.append(Label->text());
  EXPECT_EQ(Shown, QStringList{
                       QStringLiteral("Dizionario fr_FR non trovato: ortografia non controllata")});
  Select(QStringLiteral("SApri"));
  EXPECT_EQ(Underlined(), QStringList());
  EXPECT_TRUE(Form->StringTableModel->RowProblems(RowOf(QStringLiteral("SApri"))).isEmpty());
}

} // namespace
