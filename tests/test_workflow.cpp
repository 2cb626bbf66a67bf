// The translator's workflow on the real main window: the Edit menu's moves to
// the rows to translate and with problems, Apply that goes on to the next row
// to translate, Save from the keyboard, the problems of the edited text as it
// is typed with the offer to double its apostrophes, the list of the problems
// of the file, and the look at the start size.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString NoneToTranslate = QStringLiteral("Nessuna stringa da tradurre nel file corrente.");

class WorkflowTest : public ::testing::Test {
protected:
  // workflow.deflng beside workflow.paslng: SSalva, SChiudi and SEsci are to
  // translate; SSpazio lacks its %s, SAccordo has an undoubled apostrophe and
  // SPronto lacks the final ".".
  void LoadSample() {
    Form = ShowLoadedFixtures(Fixture, QStringLiteral("workflow.deflng"),
                              QStringLiteral("workflow.paslng"));
    ActivateWindow(Form);
  }
  int Row(const char* Id) const { return RowOf(Form, QString::fromLatin1(Id)); }
  int Selected() const { return Form->lvStrings->SelectedIndex(); }
  // A key pressed where the focus is, as the user presses it.
  void Press(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QWidget* Focused = QApplication::focusWidget();
    QTest::keyClick(Focused ? Focused : static_cast<QWidget*>(Form), Qt::Key(Key), Modifiers);
  }
  // Types the text into the emptied edit box, a key for each character.
  void Type(const QString& Text) {
    Form->memEditString->SetText(QString());
    for (const QChar C : Text)
      QTest::sendKeyEvent(QTest::Click, Form->memEditString, Qt::Key_unknown, QString(C),
                          Qt::NoModifier);
  }
  std::vector<int> RowsVisitedBy(int Key, Qt::KeyboardModifiers Modifiers, int Times) {
    std::vector<int> Rows;
    for (int I = 0; I < Times; ++I) {
      Press(Key, Modifiers);
      Rows.push_back(Selected());
    }
    return Rows;
  }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
};

TEST_F(WorkflowTest, CtrlUVisitsTheRowsToTranslateInOrderAndWrapsAround) {
  LoadSample();
  Form->lvStrings->setFocus();
  EXPECT_EQ(RowsVisitedBy(Qt::Key_U, Qt::ControlModifier, 4),
            (std::vector<int>{Row("SSalva"), Row("SChiudi"), Row("SEsci"), Row("SSalva")}));
  // The edit box takes the keys typed next.
  EXPECT_EQ(QApplication::focusWidget(), Form->memEditString);
  EXPECT_EQ(RowsVisitedBy(Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier, 3),
            (std::vector<int>{Row("SEsci"), Row("SChiudi"), Row("SSalva")}));
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
}

TEST_F(WorkflowTest, WithNothingToTranslateCtrlUSaysSoAndKeepsTheSelection) {
  Form = ShowLoaded(Fixture, AnsiLines({"  SUno = 'Uno';", "  SDue = 'Due';"}),
                    AnsiLines({"  SUno = 'One';", "  SDue = 'Two';"}));
  ActivateWindow(Form);
  Form->lvStrings->SelectRow(1);
  Form->lvStrings->setFocus();
  Press(Qt::Key_U, Qt::ControlModifier);
  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
  EXPECT_EQ(Fixture.Responder.Shown[0].Text, NoneToTranslate);
  EXPECT_EQ(Fixture.Responder.Shown[0].Caption, QStringLiteral("OrvaneTranslator"));
  EXPECT_EQ(Fixture.Responder.Shown[0].Flags, MB_ICONINFORMATION | MB_OK);
  EXPECT_EQ(Selected(), 1);
}

TEST_F(WorkflowTest, CtrlEnterAppliesAndGoesToTheNextRowToTranslate) {
  LoadSample();
  Form->GoToRow(Row("SSalva"));
  Type(QStringLiteral("Save"));
  Press(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SSalva")), QStringLiteral("'Save';"));
  // Not SSpazio, the next row, where Enter goes.
  EXPECT_EQ(Selected(), Row("SChiudi"));
  EXPECT_EQ(Form->sbStatus->PanelText(3), QStringLiteral("Tradotte: 6 / 8"));
  // From the last row to translate the move wraps around; SSalva is done.
  Form->GoToRow(Row("SEsci"));
  Type(QStringLiteral("Exit"));
  Press(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SEsci")), QStringLiteral("'Exit';"));
  EXPECT_EQ(Selected(), Row("SChiudi"));
  // The last one: applied, and then there is none left.
  Type(QStringLiteral("Close"));
  Press(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SChiudi")), QStringLiteral("'Close';"));
  EXPECT_EQ(Fixture.Responder.LastText(), NoneToTranslate);
  // Enter keeps its meaning: apply and go to the next row.
  Form->GoToRow(Row("SSalva"));
  Type(QStringLiteral("Store"));
  Press(Qt::Key_Return);
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SSalva")), QStringLiteral("'Store';"));
  EXPECT_EQ(Selected(), Row("SSpazio"));
}

TEST_F(WorkflowTest, CtrlUpAndDownMoveOverTranslatableRows) {
  LoadSample();
  Form->GoToRow(Row("SChiudi"));
  Press(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Selected(), Row("SAccordo"));
  Press(Qt::Key_Up, Qt::ControlModifier);
  Press(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Selected(), Row("SSpazio"));
  // At the ends of the table the selection stays: the rows before SApri and
  // after SFine are structure rows.
  Form->GoToRow(Row("SApri"));
  Press(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Selected(), Row("SApri"));
  Form->GoToRow(Row("SFine"));
  Press(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Selected(), Row("SFine"));
}

TEST_F(WorkflowTest, F8VisitsTheRowsWithProblemsAndForgetsARowOnceMended) {
  LoadSample();
  Form->lvStrings->setFocus();
  EXPECT_EQ(RowsVisitedBy(Qt::Key_F8, Qt::NoModifier, 4),
            (std::vector<int>{Row("SSpazio"), Row("SAccordo"), Row("SPronto"), Row("SSpazio")}));
  EXPECT_EQ(RowsVisitedBy(Qt::Key_F8, Qt::ShiftModifier, 2),
            (std::vector<int>{Row("SPronto"), Row("SAccordo")}));
  // The rows with problems show them in the table, the others do not.
  const TStringTableModel* Model = Form->StringTableModel;
  const auto Tip = [Model](int Row) { return Model->index(Row, 2).data(Qt::ToolTipRole); };
  EXPECT_EQ(Tip(Row("SAccordo")).toString(), QStringLiteral("apostrofo non raddoppiato"));
  EXPECT_TRUE(Model->index(Row("SAccordo"), 0).data(Qt::ForegroundRole).isValid());
  EXPECT_FALSE(Tip(Row("SApri")).isValid());
  EXPECT_FALSE(Model->index(Row("SApri"), 0).data(Qt::ForegroundRole).isValid());
  EXPECT_EQ(Model->index(Row("SAccordo"), 0).data(TStringTableModel::ImageIndexRole), 2);

  // SAccordo mended: F8 passes it by and its row is plain again.
  Type(QStringLiteral("d''accord"));
  Press(Qt::Key_Return);
  EXPECT_FALSE(Tip(Row("SAccordo")).isValid());
  Form->GoToRow(Row("SSpazio"));
  Press(Qt::Key_F8);
  EXPECT_EQ(Selected(), Row("SPronto"));
}

TEST_F(WorkflowTest, CtrlSSavesAndTheSaveItemFollowsSalva) {
  LoadSample();
  EXPECT_FALSE(Form->mnuFileSave->isEnabled());
  Form->GoToRow(Row("SSalva"));
  Type(QStringLiteral("Save"));
  Press(Qt::Key_Return);
  ASSERT_TRUE(Form->btnSave->isEnabled());
  EXPECT_TRUE(Form->mnuFileSave->isEnabled());
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(Form->blnSaved);
  EXPECT_FALSE(Form->btnSave->isEnabled());
  EXPECT_FALSE(Form->mnuFileSave->isEnabled());
  EXPECT_TRUE(ReadBytes(Form->strCurFile).contains("= 'Save';\r\n"));
}

TEST_F(WorkflowTest, EditMenuIsThereOnlyWhileAFileIsOpen) {
  Fixture.Show();
  Form = Fixture.Form();
  const QList<QAction*> Titles = Form->MainMenu1->actions();
  ASSERT_EQ(Titles.size(), 4);
  EXPECT_EQ(Titles[1]->menu(), Form->mnuEdit);
  EXPECT_EQ(Form->mnuEdit->title(), QStringLiteral("&Modifica"));
  for (QAction* Item : Form->mnuEdit->actions())
    EXPECT_FALSE(Item->isEnabled()) << Item->text().toStdString();
  LoadSample();
  for (QAction* Item : Form->mnuEdit->actions()) {
    if (Item != Form->mnuEditUndo && Item != Form->mnuEditRedo) { // they follow the edits
      EXPECT_TRUE(Item->isEnabled()) << Item->text().toStdString();
    }
  }
  EXPECT_FALSE(Form->mnuEditUndo->isEnabled());
  EXPECT_FALSE(Form->mnuEditRedo->isEnabled());
  Form->CloseLangFile();
  for (QAction* Item : Form->mnuEdit->actions())
    EXPECT_FALSE(Item->isEnabled()) << Item->text().toStdString();
}

TEST_F(WorkflowTest, CtrlFSelectsTheSearchAndF3FindsTheNextMatch) {
  LoadSample();
  Form->labedtSearch->setText(QStringLiteral("File"));
  Form->GoToRow(Row("SFine"));
  Press(Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), Form->labedtSearch);
  EXPECT_EQ(Form->labedtSearch->selectedText(), QStringLiteral("File"));
  Press(Qt::Key_F3);
  EXPECT_EQ(Selected(), Row("SApri"));
  Form->labedtSearch->setText(QStringLiteral("Nulla"));
  Press(Qt::Key_F3);
  EXPECT_EQ(Selected(), Row("SApri"));
  EXPECT_EQ(Fixture.Responder.LastText(),
            QStringLiteral("Nessuna occorrenza della stringa \"Nulla\" nel file corrente."));
  // With nothing to look for, F3 opens the search box instead.
  Form->labedtSearch->clear();
  Form->GoToRow(Row("SFine"));
  Press(Qt::Key_F3);
  EXPECT_EQ(QApplication::focusWidget(), Form->labedtSearch);
}

TEST_F(WorkflowTest, ThePanelShowsTheProblemOfDAccordAsItIsTypedAndTheFixDoublesTheApostrophe) {
  LoadSample();
  Form->GoToRow(Row("SChiudi"));
  Type(QStringLiteral("d"));
  EXPECT_FALSE(Form->pnlEditProblems->isVisible());
  QTest::keyClicks(Form->memEditString, QStringLiteral("'accord"));
  EXPECT_TRUE(Form->pnlEditProblems->isVisible());
  EXPECT_EQ(Form->labEditProblems->text(), QStringLiteral("apostrofo non raddoppiato"));
  ASSERT_TRUE(Form->lnkDoubleApostrophes->isVisible());

  // A click on the link's text.
  const QPoint OnText(5, Form->lnkDoubleApostrophes->fontMetrics().height() / 2);
  QTest::mouseClick(Form->lnkDoubleApostrophes, Qt::LeftButton, {}, OnText);
  EXPECT_EQ(Form->memEditString->Text(), QStringLiteral("d''accord"));
  EXPECT_FALSE(Form->pnlEditProblems->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), Form->memEditString);
  Press(Qt::Key_Return);
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SChiudi")), QStringLiteral("'d''accord';"));
}

TEST_F(WorkflowTest, ThePanelFollowsTheReferenceTheCheckBoxAndTheCodePage) {
  LoadSample();
  struct TCase {
    const char* Id;
    bool Wrap;
    QString Typed;
    QString Problems; // empty: the problems are hidden
    bool Fix;
  };
  const std::vector<TCase> Cases = {
      {"SSpazio", true, QStringLiteral("Space: %s"), QString(), false},
      {"SSpazio", true, QStringLiteral("Space"),
       QStringLiteral("segnaposto diversi dal riferimento (mancanti: %s)"), false},
      {"SPronto", true, QStringLiteral("Ready"),
       QStringLiteral("punteggiatura finale diversa dal riferimento (nessuna invece di «.»)"),
       false},
      // Without wrapping the text is stored as typed: no literal, and no fix.
      {"SChiudi", false, QStringLiteral("d'accord"), QStringLiteral("espressione non valida"),
       false},
      {"SChiudi", false, QStringLiteral("'Close';"), QString(), false},
      {"SChiudi", true, QStringLiteral("Zamknij → Łódź"),
       QStringLiteral("caratteri non rappresentabili in Windows-1252 (diventano «?»): → Ł ź"),
       false},
      {"SAccordo", true, QStringLiteral("It's d'accord"),
       QStringLiteral("apostrofo non raddoppiato"), true},
  };
  for (const TCase& Case : Cases) {
    Form->chkCheckSintax->setChecked(Case.Wrap);
    Form->GoToRow(Row(Case.Id));
    Type(Case.Typed);
    EXPECT_EQ(Form->pnlEditProblems->isVisible(), !Case.Problems.isEmpty()) << Case.Id;
    if (!Case.Problems.isEmpty()) {
      EXPECT_EQ(Form->labEditProblems->text(), Case.Problems) << Case.Id;
    }
    EXPECT_EQ(Form->lnkDoubleApostrophes->isVisible(), Case.Fix) << Case.Id;
  }
  // Unticking the check box takes the offer back at once.
  Form->chkCheckSintax->setChecked(false);
  EXPECT_FALSE(Form->lnkDoubleApostrophes->isVisible());
  // A row that cannot be edited shows none.
  Form->lvStrings->SelectRow(0);
  EXPECT_FALSE(Form->pnlEditProblems->isVisible());
}

TEST_F(WorkflowTest, CheckFileListsTheProblemsAndADoubleClickGoesToTheRow) {
  LoadSample();
  Form->mnuEditCheckFile->trigger();
  ASSERT_TRUE(Form->dlgCheckFile);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->dlgCheckFile));
  EXPECT_TRUE(Form->dlgCheckFile->isVisible());
  EXPECT_FALSE(Form->dlgCheckFile->isModal());
  EXPECT_EQ(Form->dlgCheckFile->font(), Form->font());
  QTreeWidget* List = Form->dlgCheckFile->tvProblems;
  std::vector<std::pair<QString, QString>> Lines;
  for (int I = 0; I < List->topLevelItemCount(); ++I)
    Lines.emplace_back(List->topLevelItem(I)->text(0), List->topLevelItem(I)->text(1));
  const std::vector<std::pair<QString, QString>> Expected = {
      {"SSpazio", "segnaposto diversi dal riferimento (mancanti: %s)"},
      {"SAccordo", "apostrofo non raddoppiato"},
      {"SPronto", "punteggiatura finale diversa dal riferimento (nessuna invece di «.»)"}};
  EXPECT_EQ(Lines, Expected);

  QTreeWidgetItem* Item = List->topLevelItem(1);
  // A double click is a click followed by the second press.
  const QPoint Centre = List->visualItemRect(Item).center();
  QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, Centre);
  EXPECT_EQ(Selected(), -1);
  QTest::mouseDClick(List->viewport(), Qt::LeftButton, {}, Centre);
  EXPECT_EQ(Selected(), Row("SAccordo"));
  EXPECT_EQ(Form->memEditString->Text(), QStringLiteral("'d'accord';"));
  EXPECT_TRUE(Fixture.Responder.Shown.empty());

  // The list belongs to the open table: closing the file closes it.
  Form->CloseLangFile();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(Form->dlgCheckFile);
}

TEST_F(WorkflowTest, CheckFileOfAFileWithoutProblemsSaysSo) {
  Form = ShowLoaded(Fixture, AnsiLines({"  SUno = 'Uno:';", "  SDue = 'Due';"}),
                    AnsiLines({"  SUno = 'One:';"}));
  Form->mnuEditCheckFile->trigger();
  EXPECT_FALSE(Form->dlgCheckFile);
  // With how much is left to translate: the reference text of the row without
  // a translation, and of the one translated.
  EXPECT_EQ(Fixture.Responder.LastText(),
            QStringLiteral("Nessun problema nel file corrente.\r\n\r\nDa tradurre: 1 parola, 3 "
                           "caratteri; tradotte: 1 parola, 4 caratteri"));
}

TEST_F(WorkflowTest, CheckFileHeaderTellsTheWordsAndCharactersLeftAndDone) {
  // A translated row of 1.000 words of six letters, one row to translate and
  // one translated row with a problem, so that the list opens.
  const QString Long = QStringList(1000, QStringLiteral("parola")).join(QLatin1Char(' '));
  Form = ShowLoaded(
      Fixture,
      AnsiLines({"const", "  SLungo = '" + Long + "';", "  SUno = 'Uno:';", "  SDue = 'Due';"}),
      AnsiLines({"  SLungo = 'Long';", "  SDue = 'Two.';"}));
  ActivateWindow(Form);
  const QString Header =
      QStringLiteral("italiano.paslng: 1 problema (Invio o doppio clic per andare alla stringa)\n");
  Form->mnuEditCheckFile->trigger();
  ASSERT_TRUE(Form->dlgCheckFile);
  EXPECT_EQ(Form->dlgCheckFile->labSummary->text(),
            Header + QStringLiteral("Da tradurre: 1 parola, 4 caratteri; tradotte: 1.001 parole, "
                                    "7.002 caratteri"));
  // Translated in the edit box, the row counts among the translated ones the
  // next time the list opens.
  Form->GoToRow(Row("SUno"));
  Type(QStringLiteral("One:"));
  Press(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_EQ(CurrentString(Form, QStringLiteral("SUno")), QStringLiteral("'One:';"));
  Form->mnuEditCheckFile->trigger();
  ASSERT_TRUE(Form->dlgCheckFile);
  EXPECT_EQ(Form->dlgCheckFile->labSummary->text(),
            Header + QStringLiteral("Da tradurre: 0 parole, 0 caratteri; tradotte: 1.002 parole, "
                                    "7.006 caratteri"));
}

// The rectangle of a control in the coordinates of the window.
QRect InWindow(const QWidget* Control, const QWidget* Window) {
  return QRect(Control->mapTo(Window, QPoint(0, 0)), Control->size());
}

TEST_F(WorkflowTest, AtTheStartSizeEveryFileButtonIsWholeAndNothingCoversTheEditBox) {
  Fixture.Show();
  Form = Fixture.Form();
  ASSERT_EQ(Form->frameGeometry().size(), QSize(680, 520));
  const QRect Window = Form->rect();
  const QRect FilePanel = InWindow(Form->pnlLangFiles, Form);
  for (const TButton* Button : {Form->btnNew, Form->btnOpen, Form->btnBackup, Form->btnDelete}) {
    const QRect Place = InWindow(Button, Form);
    EXPECT_TRUE(Button->isVisible());
    EXPECT_TRUE(Window.contains(Place)) << Button->text().toStdString();
    EXPECT_TRUE(FilePanel.contains(Place)) << Button->text().toStdString();
  }
  const QRect EditBox = InWindow(Form->memEditString, Form);
  EXPECT_FALSE(InWindow(Form->chkCheckSintax, Form).intersects(EditBox));
  EXPECT_TRUE(Window.contains(InWindow(Form->chkCheckSintax, Form)));
  // The room of the problems lies between Save and the check box.
  const QRect Problems = InWindow(Form->pnlEditProblems, Form);
  for (const QWidget* Control :
       {static_cast<QWidget*>(Form->memEditString), static_cast<QWidget*>(Form->btnSave),
        static_cast<QWidget*>(Form->Image5), static_cast<QWidget*>(Form->chkCheckSintax)})
    EXPECT_FALSE(Problems.intersects(InWindow(Control, Form)));
  EXPECT_GE(Problems.height(), 3 * Form->fontMetrics().height());
  // The version in the last panel of the status bar shows whole.
  const QLabel* Version = Form->sbStatus->findChildren<QLabel*>().value(4);
  ASSERT_TRUE(Version);
  EXPECT_EQ(Version->text(), Form->sbStatus->PanelText(4));
  EXPECT_GE(Version->contentsRect().width(),
            Version->fontMetrics().horizontalAdvance(Version->text()));
}

} // namespace
