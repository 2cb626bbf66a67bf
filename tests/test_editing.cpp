// The editing panel that follows the string table, Apply with its count and
// literal wrapping, and Undo, on the real main window.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Rows of the string table of editing.deflng beside editing.paslng.
constexpr int RowSeparator = 5;
constexpr int RowOpen = 6;  // translated, 12 characters against 12
constexpr int RowSave = 7;  // missing in the translation file
constexpr int RowNine = 8;  // 10 characters against a reference of 9
constexpr int RowEqual = 9; // 9 characters against 9
constexpr int RowReady = 10;
// This is a row index like its neighbours, not the size of the table, which is LastRow + 1 = 22.
constexpr int RowCount = 11; // "5;" in both files: a value that is no literal
constexpr int RowList = 12;  // a value over three lines; only status-4 rows follow
constexpr int RowNota = 20;  // no default text, a current text
constexpr int LastRow = 21;

const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);

// The form colours its labels through the palette, so the tests compare palette colours and not
// pixels.
QColor TextColour(const QLabel* Label) {
  return Label->palette().color(QPalette::WindowText);
}
QColor WindowText() {
  return QApplication::palette().color(QPalette::WindowText);
}

// Form stays null until a test loads a table, so one of the load calls has to come before the
// other helpers.
class EditingTest : public ::testing::Test {
protected:
  void LoadSample() {
    Form = ShowLoadedFixtures(Fixture, QStringLiteral("editing.deflng"),
                              QStringLiteral("editing.paslng"));
  }
  // A table of two translatable rows, neither translated.
  void LoadTwoRows() {
    // The translation file has no entries, so the count starts at 0 of 2.
    Form = ShowLoaded(Fixture, AnsiLines({"  SPrima = 'Prima';", "  SSeconda = 'Seconda';"}),
                      AnsiLines({}));
  }
  // Column 1 of the sub-items is the current translation; the identifier is read through Caption
  // instead.
  QString Cell(int Row) const { return Form->lvStrings->SubItem(Row, 1); }
  // The tests meet three values here: 2 for a translated row, 3 for a row whose translation is
  // empty and 4 for a row without a default text.
  int Status(int Row) const { return Form->lvStrings->ImageIndex(Row); }
  void Select(int Row) { Form->lvStrings->SelectRow(Row); }
  // Selects the row, puts the text into the edit memo and applies it.
  void ApplyText(int Row, const QString& Text) {
    // Selecting comes first because it refills the edit memo from the row and would overwrite a
    // text set earlier. The handler is called directly, so the text is applied whether or not the
    // button is enabled.
    Select(Row);
    Form->memEditString->SetText(Text);
    Form->btnApplyClick();
  }
  bool PanelEnabled() const {
    return Form->memDefString->isEnabled() && Form->memOldString->isEnabled() &&
           Form->memEditString->isEnabled() && Form->pnlEditingMemos->isEnabled();
  }
  QString Counter() const { return Form->sbStatus->PanelText(3); }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
};

TEST_F(EditingTest, SampleLoadsIntoTheExpectedRows) {
  LoadSample();
  ASSERT_EQ(Form->lvStrings->RowCount(), LastRow + 1);
  EXPECT_EQ(Form->lvStrings->Caption(RowOpen), "SMsgOpen");
  EXPECT_EQ(Form->lvStrings->Caption(RowList), "SMsgList");
  EXPECT_EQ(Form->lvStrings->Caption(RowNota), "SNota");
  EXPECT_EQ(Status(RowSave), 3);
  EXPECT_EQ(Status(RowNota), 4);
  // The seven rows from RowOpen to RowList make up the total, and RowSave is the one without a
  // translation, which leaves 6. Rows of status 4 count in neither number.
  EXPECT_EQ(Form->intTranslated, 6);
  EXPECT_EQ(Form->intTotal, 7);
}

TEST_F(EditingTest, SelectingARowFillsThePanelFromTheFilesOnDiskAndTheEditFromTheTable) {
  LoadSample();
  // The saved text comes from the file as it is now; the edit starts from the
  // row's text in the table.
  Fixture.Folder.Write(QStringLiteral("italiano.paslng"),
                       AnsiLines({"  SMsgOpen = 'Apri il file';"}));
  // The file was rewritten after loading, so table and disk now disagree. Only then can the test
  // tell which memo is filled from which source.
  Select(RowOpen);
  EXPECT_TRUE(PanelEnabled());
  EXPECT_TRUE(Form->btnApply->isEnabled());
  EXPECT_EQ(Form->memDefString->Text(), "'Apri file';");
  EXPECT_EQ(Form->memOldString->Text(), "'Apri il file';");
  EXPECT_EQ(Form->memEditString->Text(), "'Open file';");
  // The whole text is selected, so the first key typed replaces it. The tests that type a
  // translation depend on this.
  EXPECT_EQ(Form->memEditString->textCursor().selectedText(), "'Open file';");
  EXPECT_EQ(Cell(RowOpen), "'Open file';");
  EXPECT_EQ(Form->labDefString->text(), "Stringa riferimento: (12 caratteri)");
  // Quotes and semicolon count too: "Apri il file" has 12 characters, and the two quotes and the
  // semicolon make it 15.
  EXPECT_EQ(Form->labOldString->text(), "Stringa salvata: (15 caratteri)");
  EXPECT_EQ(Form->labEditString->text(), "Stringa modificata: (12 caratteri)");
  // The status bar counts rows from 1, so row index 6 shows as 7.
  EXPECT_EQ(Form->sbStatus->PanelText(2), "Corrente: 7");
  EXPECT_EQ(Form->memEditString->palette().color(QPalette::Base),
            QApplication::palette().color(QPalette::Base));
}

TEST_F(EditingTest, SelectingASeparatorRowEmptiesAndDisablesThePanel) {
  LoadSample();
  // An editable row goes first, so that the separator has texts to clear and memos to disable.
  Select(RowOpen);
  Select(RowSeparator);
  EXPECT_FALSE(Form->memDefString->isEnabled());
  EXPECT_FALSE(Form->memOldString->isEnabled());
  EXPECT_FALSE(Form->memEditString->isEnabled());
  EXPECT_FALSE(Form->pnlEditingMemos->isEnabled());
  EXPECT_TRUE(Form->memDefString->Text().isEmpty());
  EXPECT_TRUE(Form->memOldString->Text().isEmpty());
  EXPECT_TRUE(Form->memEditString->Text().isEmpty());
  EXPECT_EQ(Form->sbStatus->PanelText(2), "Corrente: 6");
  // A disabled edit box takes the button colour as its background; an enabled one has the normal
  // base colour.
  EXPECT_EQ(Form->memEditString->palette().color(QPalette::Base),
            QApplication::palette().color(QPalette::Button));
}

TEST_F(EditingTest, RowWithoutDefaultTextButWithACurrentTextIsEditable) {
  LoadSample();
  Select(RowNota);
  // A current text is enough to make a row editable. LastRow has no default text either, yet
  // selecting it leaves the edit box disabled.
  EXPECT_TRUE(PanelEnabled());
  EXPECT_TRUE(Form->memDefString->Text().isEmpty());
  EXPECT_EQ(Form->memOldString->Text(), "'Nota';");
  EXPECT_EQ(Form->memEditString->Text(), "'Nota';");
}

TEST_F(EditingTest, RowMissingInTheTranslationFileShowsEmptySavedAndEditedTexts) {
  LoadSample();
  Select(RowSave);
  EXPECT_TRUE(PanelEnabled());
  EXPECT_EQ(Form->memDefString->Text(), "'Salva';");
  EXPECT_TRUE(Form->memOldString->Text().isEmpty());
  EXPECT_TRUE(Form->memEditString->Text().isEmpty());
}

TEST_F(EditingTest, ClickingAnEmptyAreaClearsThePanel) {
  LoadTwoRows();
  Select(0);
  ASSERT_TRUE(PanelEnabled());
  QWidget* Viewport = Form->lvStrings->viewport();
  // Two rows leave free space at the bottom of the viewport. The ASSERT below confirms that the
  // point, 5 pixels above the edge, really misses them.
  const QPoint Below(10, Viewport->height() - 5);
  ASSERT_FALSE(Form->lvStrings->indexAt(Below).isValid());
  QTest::mouseClick(Viewport, Qt::LeftButton, {}, Below);
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), -1);
  EXPECT_EQ(Form->sbStatus->PanelText(2), "Corrente: -");
  EXPECT_FALSE(Form->memEditString->isEnabled());
  EXPECT_TRUE(Form->memDefString->Text().isEmpty());
  EXPECT_TRUE(Form->memOldString->Text().isEmpty());
  EXPECT_TRUE(Form->memEditString->Text().isEmpty());
}

TEST_F(EditingTest, LengthCaptionsUseRegionalSeparatorsAndCountLineBreaksAsTwo) {
  LoadSample();
  Select(RowList);
  EXPECT_EQ(Form->memDefString->blockCount(), 2);
  // The reference has two lines, and the break between them adds two characters to the 24, as the
  // \r\n in the file does.
  EXPECT_EQ(Form->labDefString->text(), "Stringa riferimento: (24 caratteri)");
  Form->memEditString->SetText(QString(1234, QLatin1Char('x')));
  EXPECT_EQ(Form->labEditString->text(), "Stringa modificata: (1.234 caratteri)");
}

TEST_F(EditingTest, LongerTextsColourTheirLabelRedAndTheReferenceGreen) {
  LoadSample();
  // The saved text 'Abcdefg'; has 10 characters against a reference of 9, and the edit starts with
  // the same text, so both labels turn red.
  Select(RowNine);
  EXPECT_EQ(TextColour(Form->labOldString), Red);
  EXPECT_EQ(TextColour(Form->labEditString), Red);
  EXPECT_EQ(TextColour(Form->labDefString), Green);

  // Shortening the edit to the reference's length clears the colours it set.
  Form->memEditString->SetText(QStringLiteral("'Abcdef';"));
  EXPECT_EQ(TextColour(Form->labEditString), WindowText());
  EXPECT_EQ(TextColour(Form->labDefString), WindowText());
  // The saved text is still 10 characters long, so its label stays red. The green of the reference
  // follows the edit box and not the saved text, which is why it went away above.
  EXPECT_EQ(TextColour(Form->labOldString), Red);

  // Equal lengths, 9 against 9, colour nothing: a text has to be strictly longer than the
  // reference.
  Select(RowEqual);
  EXPECT_EQ(TextColour(Form->labOldString), WindowText());
  EXPECT_EQ(TextColour(Form->labEditString), WindowText());
  EXPECT_EQ(TextColour(Form->labDefString), WindowText());
}

TEST_F(EditingTest, TypingOneCharacterEnablesApplyAndRaisesTheCount) {
  LoadSample();
  ActivateWindow(Form);
  Select(RowEqual);
  // Switched off by hand, so that the typed key alone can account for the button being enabled
  // below.
  Form->btnApply->setEnabled(false);
  Form->memEditString->setFocus();
  // Moving the cursor drops the selection made with the row; otherwise the key would replace the
  // text instead of adding to it. 'Stesso'; grows from 9 to 10 characters.
  Form->memEditString->moveCursor(QTextCursor::End);
  QTest::keyClick(Form->memEditString, Qt::Key_X);
  EXPECT_TRUE(Form->btnApply->isEnabled());
  EXPECT_EQ(Form->memEditString->Text(), "'Stesso';x");
  EXPECT_EQ(Form->labEditString->text(), "Stringa modificata: (10 caratteri)");
  EXPECT_EQ(TextColour(Form->labEditString), Red);
  EXPECT_EQ(TextColour(Form->labDefString), Green);
}

TEST_F(EditingTest, EnterInTheEditAppliesWithoutALineBreakAndEscapeUndoes) {
  LoadSample();
  ActivateWindow(Form);
  Select(RowOpen);
  Form->memEditString->setFocus();
  // Enter and Escape work through the default and cancel buttons, and the two roles are held while
  // the edit box has the focus. The end of this test checks that they are given up when the focus
  // goes to the search box.
  EXPECT_TRUE(Form->btnApply->isDefault());
  EXPECT_TRUE(Form->btnUndo->IsCancel());
  EXPECT_FALSE(Form->btnFind->isDefault());

  QTest::keyClicks(Form->memEditString, QStringLiteral("Aprire"));
  QTest::keyClick(Form->memEditString, Qt::Key_Return);
  EXPECT_EQ(Cell(RowOpen), "'Aprire';");
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), RowSave);
  EXPECT_EQ(QApplication::focusWidget(), Form->memEditString);

  // The selection has already moved on to RowSave. Undo acts on the row recorded by the last
  // apply, so RowOpen gets its text back.
  QTest::keyClick(Form->memEditString, Qt::Key_Escape);
  EXPECT_EQ(Cell(RowOpen), "'Open file';");
  EXPECT_FALSE(Form->btnUndo->isEnabled());

  Form->labedtSearch->setFocus();
  EXPECT_FALSE(Form->btnApply->isDefault());
  EXPECT_FALSE(Form->btnUndo->IsCancel());
}

TEST_F(EditingTest, DoubleClickMovesTheFocusOnlyIntoAnEnabledEdit) {
  LoadSample();
  ActivateWindow(Form);
  QWidget* Viewport = Form->lvStrings->viewport();
  auto DoubleClick = [&](int Row) {
    // RowRect is used as a position in the viewport, so the row must be scrolled into view before
    // its centre can be clicked.
    Form->lvStrings->scrollTo(Form->lvStrings->model()->index(Row, 0));
    const QPoint Centre = Form->lvStrings->RowRect(Row).center();
    QTest::mouseClick(Viewport, Qt::LeftButton, {}, Centre);
    QTest::mouseDClick(Viewport, Qt::LeftButton, {}, Centre);
  };
  Form->lvStrings->setFocus();
  // The focus starts in the table, so a change to the edit box can come from the double-click
  // alone. A separator disables the edit box and must not pass the focus to it.
  DoubleClick(RowSeparator);
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), RowSeparator);
  EXPECT_NE(QApplication::focusWidget(), Form->memEditString);
  DoubleClick(RowOpen);
  EXPECT_EQ(QApplication::focusWidget(), Form->memEditString);
  EXPECT_TRUE(Form->btnApply->isDefault());
}

TEST_F(EditingTest, ApplyWithoutASelectedRowChangesNothing) {
  LoadSample();
  const QString CounterBefore = Counter();
  // No row is selected after loading, so Apply has no target and must leave the cells, the count,
  // the saved flag and the undo record as they were.
  Form->btnApplyClick();
  EXPECT_EQ(Cell(RowSave), "");
  EXPECT_EQ(Form->intTranslated, 6);
  EXPECT_EQ(Counter(), CounterBefore);
  EXPECT_TRUE(Form->blnSaved);
  EXPECT_FALSE(Form->btnUndo->isEnabled());
  EXPECT_EQ(Form->intUndoIndex, -1);
}

TEST_F(EditingTest, ApplyStoresTheWrappedTextAndMovesToTheNextRow) {
  LoadSample();
  ActivateWindow(Form);
  ApplyText(RowSave, QStringLiteral("Salvare"));
  EXPECT_EQ(Cell(RowSave), "'Salvare';");
  EXPECT_EQ(Status(RowSave), 2);
  EXPECT_EQ(Form->intTranslated, 7);
  EXPECT_EQ(Counter(), "Tradotte: 7 / 7");
  EXPECT_FALSE(Form->blnSaved);
  EXPECT_TRUE(Form->btnSave->isEnabled());
  EXPECT_TRUE(Form->btnUndo->isEnabled());
  EXPECT_EQ(Form->intUndoIndex, -1); // the row had no saved text
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), RowNine);
  // Moving on selects the next row like any selection: the panel shows the texts of RowNine, with
  // the edit selected and ready to be typed over.
  EXPECT_EQ(Form->memOldString->Text(), "'Abcdefg';");
  EXPECT_EQ(QApplication::focusWidget(), Form->memEditString);
  EXPECT_EQ(Form->memEditString->textCursor().selectedText(), "'Abcdefg';");
}

TEST_F(EditingTest, ApplyCountsNeverAboveTheTotalNorBelowZero) {
  LoadSample();
  // A non-blank text on a translated row leaves the count alone.
  ApplyText(RowOpen, QStringLiteral("Aprire"));
  EXPECT_EQ(Form->intTranslated, 6);
  // Filling the empty cell raises the count from 6 to 7, which is the total.
  ApplyText(RowSave, QStringLiteral("Salvare"));
  EXPECT_EQ(Form->intTranslated, 7);
  EXPECT_EQ(Counter(), "Tradotte: 7 / 7");

  // A blank text empties the cell, marks it untranslated and lowers the count.
  ApplyText(RowNine, QStringLiteral("  \r\n "));
  EXPECT_EQ(Cell(RowNine), "");
  EXPECT_EQ(Status(RowNine), 3);
  EXPECT_EQ(Form->intTranslated, 6);
  EXPECT_EQ(Counter(), "Tradotte: 6 / 7");
  // A blank text on an empty cell lowers nothing.
  ApplyText(RowNine, QString());
  EXPECT_EQ(Form->intTranslated, 6);
  EXPECT_EQ(Counter(), "Tradotte: 6 / 7");
}

TEST_F(EditingTest, WrappingFollowsTheCheckBoxAndSparesTheReferenceText) {
  LoadSample();
  ApplyText(RowCount, QStringLiteral("5;"));
  // The text equals the reference, so it is stored without quotes, although it is no literal.
  EXPECT_EQ(Cell(RowCount), "5;");
  ApplyText(RowCount, QStringLiteral("6;"));
  // The text differs from the reference "5;", so it is wrapped. The typed semicolon is not
  // doubled: 6; becomes '6';.
  EXPECT_EQ(Cell(RowCount), "'6';");
  // With the box unchecked the text is stored as typed, and even the blanks around " Apri " stay.
  Form->chkCheckSintax->setChecked(false);
  ApplyText(RowCount, QStringLiteral("6;"));
  EXPECT_EQ(Cell(RowCount), "6;");
  ApplyText(RowOpen, QStringLiteral(" Apri "));
  EXPECT_EQ(Cell(RowOpen), " Apri ");
}

TEST_F(EditingTest, MultiLineValueKeepsItsLineBreaksFromFileToMemoToTable) {
  LoadSample();
  Select(RowList);
  const QString Saved = QStringLiteral("'One ' +'two ' +\r\n'three';");
  EXPECT_EQ(Form->memOldString->Text(), Saved);
  EXPECT_EQ(Form->memEditString->blockCount(), 2);
  // The text already consists of quoted pieces, so applying it unchanged must not add another pair
  // of quotes.
  Form->btnApplyClick();
  EXPECT_EQ(Cell(RowList), Saved);
  ApplyText(RowList, QStringLiteral("Uno\r\ndue"));
  // Plain text over two lines is wrapped as a whole, with one pair of quotes around both lines and
  // the \r\n kept between them.
  EXPECT_EQ(Cell(RowList), "'Uno\r\ndue';");
}

TEST_F(EditingTest, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  LoadSample();
  ApplyText(RowSave, QStringLiteral("Città 5 € ✓ 中"));
  // The code page has à and €, which stay. The check mark and the Chinese character turn into one
  // question mark each.
  EXPECT_EQ(Cell(RowSave), "'Città 5 € ? ?';");
}

TEST_F(EditingTest, ApplyingToTheLastRowKeepsItSelected) {
  LoadTwoRows();
  ApplyText(1, QStringLiteral("Seconda"));
  EXPECT_EQ(Cell(1), "'Seconda';");
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), 1);
  // No selection change: the panel still holds the edit.
  EXPECT_EQ(Form->memEditString->Text(), "Seconda");
  EXPECT_FALSE(Form->btnApply->isEnabled());
  EXPECT_EQ(Counter(), "Tradotte: 1 / 2");
}

TEST_F(EditingTest, ApplyingBeforeOnlyRowsWithoutDefaultTextSelectsTheLastRow) {
  LoadSample();
  ApplyText(RowList, QStringLiteral("Lista"));
  // RowList is the last row with a default text. With no translatable row after it, the selection
  // goes to the end of the table, which must also be scrolled into view.
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), LastRow);
  EXPECT_FALSE(Form->memEditString->isEnabled());
  const QRect Visible = Form->lvStrings->viewport()->rect();
  EXPECT_TRUE(Visible.intersects(Form->lvStrings->RowRect(LastRow)));
}

TEST_F(EditingTest, ApplyWithoutAnOpenFileLeavesTheSavedState) {
  LoadTwoRows();
  // A blank name stands for no open translation file. The cell still takes the text, but with no
  // file to save to, the table does not become unsaved and Save stays off.
  LoadPair(Form, Form->strDefFile, QStringLiteral("  "));
  ApplyText(0, QStringLiteral("Prima"));
  EXPECT_EQ(Cell(0), "'Prima';");
  EXPECT_TRUE(Form->blnSaved);
  EXPECT_FALSE(Form->btnSave->isEnabled());
}

TEST_F(EditingTest, UndoRestoresTheSavedTextAndMovesOn) {
  LoadSample();
  ApplyText(RowOpen, QStringLiteral("Aprire"));
  ASSERT_EQ(Form->intUndoIndex, RowOpen);
  EXPECT_EQ(Form->strUndo, "'Open file';");
  ApplyText(RowNine, QStringLiteral("Nove"));
  ASSERT_EQ(Form->intUndoIndex, RowNine); // one level: the last applied row only

  Form->btnUndoClick();
  EXPECT_EQ(Cell(RowNine), "'Abcdefg';");
  // Undo brings back RowNine alone. Applying to it replaced the record of RowOpen, whose new text
  // therefore stays.
  EXPECT_EQ(Cell(RowOpen), "'Aprire';");
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), RowEqual);
  EXPECT_FALSE(Form->btnUndo->isEnabled());
  EXPECT_EQ(Form->intUndoIndex, -1);
  EXPECT_TRUE(Form->strUndo.isEmpty());
  EXPECT_EQ(Form->intTranslated, 6);

  // The direct call gets past the disabled button. With the record at -1 it must change neither
  // the cell nor the selection.
  Form->btnUndoClick();
  EXPECT_EQ(Cell(RowNine), "'Abcdefg';");
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), RowEqual);
}

TEST_F(EditingTest, UndoOfABlankApplyCountsTheRowAgain) {
  LoadSample();
  ApplyText(RowOpen, QString());
  // The blank text lowers the count from 6 to 5, and Undo has to restore the status and the count
  // along with the text.
  EXPECT_EQ(Form->intTranslated, 5);
  EXPECT_EQ(Status(RowOpen), 3);
  Form->btnUndoClick();
  EXPECT_EQ(Cell(RowOpen), "'Open file';");
  EXPECT_EQ(Status(RowOpen), 2);
  EXPECT_EQ(Form->intTranslated, 6);
  EXPECT_EQ(Counter(), "Tradotte: 6 / 7");
}

// Enter on a row translated earlier applies what the row holds, not what the
// file held: the translation stays, and Undo still brings back the saved text.
TEST_F(EditingTest, EnterOnARevisitedRowKeepsTheAppliedTranslation) {
  LoadSample();
  ActivateWindow(Form);
  // Saved is the text the translation file holds for the row, empty for RowSave. Stored is the
  // wrapped form of Typed that the cell must keep.
  struct TCase {
    int Row;
    const char* Typed;
    const char* Stored;
    const char* Saved;
  };
  const TCase Cases[] = {{RowSave, "Salvare", "'Salvare';", ""},
                         {RowOpen, "Aprire", "'Aprire';", "'Open file';"}};
  auto TypeAndEnter = [&](const QString& Text) {
    Form->memEditString->setFocus();
    QTest::keyClicks(Form->memEditString, Text);
    QTest::keyClick(Form->memEditString, Qt::Key_Return);
  };
  for (const TCase& Case : Cases) {
    Select(Case.Row);
    TypeAndEnter(QString::fromUtf8(Case.Typed));
    ASSERT_EQ(Cell(Case.Row), Case.Stored);
  }
  // Leaving both rows makes the next selection refill the panel, which is the step under test.
  Select(RowReady); // work goes on elsewhere
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Typed);
    Select(Case.Row);
    EXPECT_EQ(Form->memEditString->Text(), Case.Stored);
    EXPECT_EQ(Form->memOldString->Text(), Case.Saved);
    // An empty text sends no characters, so this presses Enter alone on the text the selection put
    // there.
    TypeAndEnter(QString());
    EXPECT_EQ(Cell(Case.Row), Case.Stored);
    EXPECT_EQ(Status(Case.Row), 2);
  }
  // RowSave raised the count from 6 to 7 once; applying it a second time must not count it again.
  EXPECT_EQ(Form->intTranslated, 7);
  QTest::keyClick(Form->memEditString, Qt::Key_Escape);
  // The second apply on RowOpen recorded the text from the file for Undo, not the 'Aprire'; that
  // the cell held by then.
  EXPECT_EQ(Cell(RowOpen), "'Open file';");
}

// A button that is disabled while it has the focus hands it to the edit box,
// or to the string table when the edit box is disabled: the next key typed
// never reaches the check box or Undo unseen.
TEST(FocusTest, AKeyTypedAfterAButtonDisabledItselfReachesNoOtherControl) {
  struct TCase {
    const char* Name;
    int Row;          // the row selected before the click
    const char* Edit; // the text then put into the edit box, if any
    // A pointer to member, because each case builds its own window and the button does not exist
    // yet when the table of cases is written.
    TButton* TFormMain::*Clicked;
    bool EditBoxHeirs; // the focus goes to the edit box, else to the string table
  };
  const TCase Cases[] = {
      {"Salva, edit box enabled", RowNine, "Nove", &TFormMain::btnSave, true},
      {"Salva, edit box disabled", RowSeparator, nullptr, &TFormMain::btnSave, false},
      {"Applica, only rows without a default text follow", RowList, "Lista", &TFormMain::btnApply,
       false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TWindowFixture Fixture;
    TFormMain* Form = ShowLoadedFixtures(Fixture, QStringLiteral("editing.deflng"),
                                         QStringLiteral("editing.paslng"));
    ActivateWindow(Form);
    // Gives Save something to write, so that the button is enabled and can be clicked.
    PutUnsavedEdit(Form, QStringLiteral("SMsgSave"), QStringLiteral("'Salvare';"));
    Form->lvStrings->SelectRow(Case.Row);
    if (Case.Edit)
      Form->memEditString->SetText(QString::fromUtf8(Case.Edit));
    const QString CellBefore = Form->lvStrings->SubItem(RowList, 1);

    QTest::mouseClick(Form->*Case.Clicked, Qt::LeftButton);
    // The case depends on the click disabling its own button; if it stayed enabled, the focus
    // would have no reason to move.
    ASSERT_FALSE((Form->*Case.Clicked)->isEnabled());
    QWidget* Focused = QApplication::focusWidget();
    // Space toggles a focused check box and presses a focused button, so a wrong heir of the focus
    // shows up in the checks below.
    QTest::keyClick(Focused, Qt::Key_Space);

    EXPECT_EQ(Focused, Case.EditBoxHeirs ? static_cast<QWidget*>(Form->memEditString)
                                         : static_cast<QWidget*>(Form->lvStrings));
    EXPECT_TRUE(Form->chkCheckSintax->isChecked());
    // The two Save cases must end saved. Apply leaves the table unsaved, so that case is let
    // through.
    EXPECT_TRUE(Form->blnSaved || Case.Clicked == &TFormMain::btnApply);
    if (Case.Clicked == &TFormMain::btnApply) {
      // If Space had pressed Undo, the cell would be back at its earlier text, which the message
      // prints.
      EXPECT_EQ(Form->lvStrings->SubItem(RowList, 1), "'Lista';")
          << "Undo ran on the row of " << CellBefore.toStdString();
    }
  }
}

TEST_F(EditingTest, UndoOnARowWithoutSavedTextDoesNothing) {
  LoadSample();
  ApplyText(RowSave, QStringLiteral("Salvare"));
  ASSERT_TRUE(Form->btnUndo->isEnabled());
  // RowSave had no saved text, so the record is -1 and the click ends without effect: the cell,
  // the selection and the button stay as they are.
  Form->btnUndoClick();
  EXPECT_EQ(Cell(RowSave), "'Salvare';");
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), RowNine);
  EXPECT_TRUE(Form->btnUndo->isEnabled());
}

// The record of the last apply goes with its table: Annulla after a reload of a
// shorter table does nothing.
TEST_F(EditingTest, UndoRecordOfAnEarlierTableDoesNothing) {
  Form = ShowLoaded(Fixture,
                    AnsiLines({"  SPrima = 'Prima';", "  SSeconda = 'Seconda';", "  STerza = 'Terza';"}),
                    AnsiLines({"  STerza = 'Vecchio';"}));
  // Only the third row has a saved text, so applying to it records index 2, a row that the two-row
  // table loaded next does not have.
  ApplyText(2, QStringLiteral("Nuovo"));
  ASSERT_EQ(Form->intUndoIndex, 2);
  const QString DefFile =
      Fixture.Folder.Write("due.deflng", AnsiLines({"  SPrima = 'Prima';", "  SSeconda = 'Seconda';"}));
  LoadPair(Form, DefFile, Form->strCurFile);
  EXPECT_EQ(Form->intUndoIndex, -1);
  Select(0);
  // Enabled by hand, so that the cleared record and not the state of the button is what stops
  // Undo.
  Form->btnUndo->setEnabled(true);
  Form->btnUndoClick();
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), 0);
  EXPECT_EQ(Cell(0), "");
  EXPECT_EQ(Cell(1), "");
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
}

TEST_F(EditingTest, SavedEditsLoadBackFromTheFile) {
  LoadSample();
  ApplyText(RowSave, QStringLiteral("Salvare"));
  ApplyText(RowOpen, QString());
  // The check mark is outside the code page, so the cell and then the file hold a question mark in
  // its place.
  ApplyText(RowReady, QStringLiteral("Pronto ✓"));
  Form->btnSave->click();
  ASSERT_TRUE(Form->blnSaved);

  // Loading again replaces the cells with what Save wrote, so the checks below read the result
  // from the file.
  Form->LoadStrings(Form->strDefFile);
  EXPECT_EQ(Cell(RowSave), "'Salvare';");
  EXPECT_EQ(Cell(RowOpen), "");
  EXPECT_EQ(Status(RowOpen), 3);
  EXPECT_EQ(Cell(RowReady), "'Pronto ?';");
  EXPECT_EQ(Cell(RowNine), "'Abcdefg';");
  // RowSave adds one and the emptied RowOpen takes one away, while RowReady was translated before,
  // so the count is 6 again.
  EXPECT_EQ(Form->intTranslated, 6);
}

} // namespace
