// Reusing the file's own texts on the real main window, with the keys: Ctrl+B
// copies the reference text into the edit box, Ctrl+1 to Ctrl+3 take a
// suggestion, and after an apply Ctrl+Shift+A applies the same text to the
// untranslated rows with the same reference text as one step that Ctrl+Z
// takes back; rows with equal reference texts translated two ways are rows
// with a problem, until they agree.

#include "app/frmMain.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

const QString Francese = QStringLiteral("Francese.paslng");
const QString AnnulerWord = QStringLiteral("'Annuler';");
const QString Offer = QStringLiteral("Applica anche alle 2 righe con lo stesso riferimento");

class ReuseTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = ShowOpenedFixtures(Fixture, QStringLiteral("reuse.deflng"),
                              QStringLiteral("reuse.paslng"), Francese);
    Fixture.Responder.Clear();
  }
  int Row(const char* Id) const { return RowOf(Form, QString::fromLatin1(Id)); }
  QString Cell(const char* Id) const { return CurrentString(Form, QString::fromLatin1(Id)); }
  void Press(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QWidget* Focused = QApplication::focusWidget();
    QTest::keyClick(Focused ? Focused : static_cast<QWidget*>(Form), Qt::Key(Key), Modifiers);
  }
  // The suggestions the list shows.
  QStringList Suggestions() const {
    QStringList Shown;
    for (int I = 0; I < Form->pnlReuse->lstSuggestions->count(); ++I)
      Shown.append(Form->pnlReuse->lstSuggestions->item(I)->text());
    return Shown;
  }
  bool OfferShown() const {
    return Form->pnlReuse->lnkApplyAlike->isVisible() &&
           Form->pnlReuse->lnkApplyAlike->text().contains(Offer);
  }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
};

TEST_F(ReuseTest, CtrlBCopiesTheReferenceIntoTheEditBoxAndAppliesNothing) {
  Form->GoToRow(Row("SFolder"));
  Press(Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(Form->memEditString->Text(), "'Impossibile creare la cartella %s';");
  EXPECT_EQ(Form->focusWidget(), Form->memEditString);
  EXPECT_EQ(Cell("SFolder"), "'Impossible de creer le dossier %s';");
  EXPECT_TRUE(Form->btnApply->isEnabled());
  // Applied unchanged, the reference text is stored as it is, not quoted again.
  Press(Qt::Key_Return);
  EXPECT_EQ(Cell("SFolder"), "'Impossibile creare la cartella %s';");
}

TEST_F(ReuseTest, TheListShowsTheSuggestionsByLevelAndTheKeysTakeThemIntoTheEditBox) {
  struct TCase {
    const char* Id;
    QStringList Shown;
  };
  const TCase Cases[] = {
      {"SEsc", {"1 'Abandonner'; (1×)", "2 'Annuler'; (1×)"}},
      {"SWaitMore", {"1 'Patienter...'; (1×)\nsimile per «Attendere...»"}},
      {"SFolderOpen",
       {"1 'Impossible de creer le dossier %s'; (1×)\n79% per «Impossibile "
        "[creare] la cartella %s»"}},
      {"SSave", {}},
  };
  for (const TCase& Case : Cases) {
    Form->GoToRow(Row(Case.Id));
    EXPECT_EQ(Suggestions(), Case.Shown) << Case.Id;
  }
  Form->GoToRow(Row("SEsc"));
  Press(Qt::Key_2, Qt::ControlModifier);
  EXPECT_EQ(Form->memEditString->Text(), AnnulerWord);
  Press(Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(Form->memEditString->Text(), "'Abandonner';");
  // A number without a suggestion leaves the text as it is.
  Press(Qt::Key_3, Qt::ControlModifier);
  EXPECT_EQ(Form->memEditString->Text(), "'Abandonner';");
  EXPECT_EQ(Cell("SEsc"), "");
  Press(Qt::Key_Return);
  EXPECT_EQ(Cell("SEsc"), "'Abandonner';");
}

TEST_F(ReuseTest, TheOfferAfterAnApplyIsTakenWithItsKeyAsOneStepThatCtrlZTakesBack) {
  Form->GoToRow(Row("SEsc"));
  EXPECT_FALSE(OfferShown());
  Press(Qt::Key_2, Qt::ControlModifier);
  Press(Qt::Key_Return);
  ASSERT_EQ(Cell("SEsc"), AnnulerWord);
  ASSERT_TRUE(OfferShown());
  // The selection moved on; the offer stays for the row applied.
  EXPECT_NE(Form->lvStrings->SelectedIndex(), Row("SEsc"));
  EXPECT_EQ(Cell("SQuit"), "");
  Press(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Cell("SQuit"), AnnulerWord);
  EXPECT_EQ(Cell("SClose"), AnnulerWord);
  EXPECT_FALSE(OfferShown());
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
  // The row selected got the text: the edit box shows it.
  ASSERT_EQ(Form->lvStrings->SelectedIndex(), Row("SQuit"));
  EXPECT_EQ(Form->memEditString->Text(), AnnulerWord);
  // Offered once: the key does nothing more.
  Press(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
  // One Ctrl+Z takes both rows back, and leaves the apply.
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cell("SQuit"), "");
  EXPECT_EQ(Cell("SClose"), "");
  EXPECT_EQ(Cell("SEsc"), AnnulerWord);
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cell("SEsc"), "");
}

TEST_F(ReuseTest, EqualReferencesTranslatedTwoWaysAreRowsWithAProblemUntilTheyAgree) {
  const QString Problem = QStringLiteral("stesso riferimento, traduzioni diverse");
  EXPECT_TRUE(Form->StringTableModel->RowProblems(Row("SNo")).contains(Problem));
  EXPECT_TRUE(Form->StringTableModel->RowProblems(Row("SStop")).contains(Problem));
  EXPECT_FALSE(Form->StringTableModel->RowProblems(Row("SEsc")).contains(Problem));
  // F8 goes to the first of them.
  Form->GoToRow(Row("SSave"));
  Press(Qt::Key_F8);
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), Row("SNo"));
  // Made to agree, neither has it any more: not even the row not applied.
  Form->GoToRow(Row("SStop"));
  Press(Qt::Key_1, Qt::ControlModifier);
  ASSERT_EQ(Form->memEditString->Text(), AnnulerWord);
  Press(Qt::Key_Return);
  EXPECT_TRUE(Form->StringTableModel->RowProblems(Row("SNo")).isEmpty());
  EXPECT_TRUE(Form->StringTableModel->RowProblems(Row("SStop")).isEmpty());
  EXPECT_EQ(Form->StringTableModel->data(Form->StringTableModel->index(Row("SNo"), 0),
                                         Qt::ForegroundRole),
            QVariant());
}

} // namespace
