// The filter bar over the string table: reached with Ctrl+L, filtering by text
// and kind of row as the user types, the moves of the keyboard staying among
// the rows it shows, the row under the cursor kept, and Escape clearing it.

#include "app/frmMain.h"
#include "core/text.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"
#include "ui/filteredrows.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// SFileOpen and SEditCopy are translated, each with a problem (an undoubled
// apostrophe, a placeholder the reference lacks); the other rows are to
// translate; SEditCopy and SEditPaste stand between the rows holding "file".
QByteArray DefaultLines() {
  return AnsiLines({"unit Lingua;", "", "interface", "", "const",
                    "  //==== Menu file ====", "  SFileOpen = 'Apri file';",
                    "  SFileSave = 'Salva file';", "  SFileClose = 'Chiudi file';",
                    "  SEditCopy = 'Copia';", "  SEditPaste = 'Incolla';",
                    "  SFileName = 'Nome del file';", "", "implementation", "", "end."});
}

QByteArray TranslationLines() {
  return AnsiLines({"unit English;", "", "interface", "", "const",
                    "  SFileOpen = 'Open the user's file';", "  SEditCopy = 'Copy %s';", "",
                    "implementation", "", "end."});
}

class FilterTest : public ::testing::Test {
protected:
  FilterTest() {
    Form = ShowLoaded(Fixture, DefaultLines(), TranslationLines());
    ActivateWindow(Form);
  }

  int Row(const char* Id) const { return RowOf(Form, QString::fromLatin1(Id)); }

  // The identifiers of the rows the table shows, in their order, joined by "|".
  std::string ShownIds() const {
    QStringList Ids;
    for (const qsizetype Row : Form->lvStrings->Filtered()->ShownRows())
      Ids.append(Form->lvStrings->Caption(int(Row)));
    return Ids.join(QLatin1Char('|')).toStdString();
  }

  QString SelectedId() const { return Form->lvStrings->Caption(Form->lvStrings->SelectedIndex()); }

  // Ctrl+L, then the text typed into the filter field; Tab on to the kind of
  // row and Down Steps times; Enter filters at once.
  void TypeFilter(const QString& Text, int KindSteps = 0) {
    QTest::keyClick(Form, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), Form->pnlFilter->edtFilter);
    QTest::keyClicks(QApplication::focusWidget(), Text);
    for (int Tab = 0; Tab < 3; ++Tab)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Form->pnlFilter->cmbKind);
    for (int Step = 0; Step < KindSteps; ++Step)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }

  // Selects the row of Id and puts the focus into the edit box.
  void EditRow(const char* Id) {
    Form->lvStrings->SelectRow(Row(Id));
    QApplication::processEvents();
    Form->memEditString->setFocus();
  }

  // A key in the edit box; the rows left that no longer match then go.
  void PressInEditBox(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Key, Modifiers);
    QApplication::processEvents();
  }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
};

TEST_F(FilterTest, TypingFiltersByTextAndKindAndLeavesTheTableAlone) {
  const QString Counter = Form->sbStatus->PanelText(3);
  const qsizetype TableRows = Form->StringTable.RowCount();
  // Typed alone, the text filters a moment after the last key.
  QTest::keyClick(Form, Qt::Key_L, Qt::ControlModifier);
  QTest::keyClicks(Form->pnlFilter->edtFilter, QStringLiteral("FILE"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return Form->lvStrings->model()->rowCount() == 4; }))
      << ShownIds();
  EXPECT_EQ(ShownIds(), "SFileOpen|SFileSave|SFileClose|SFileName");
  EXPECT_EQ(Form->pnlFilter->labCount->text(), QStringLiteral("4 righe"));
  Form->pnlFilter->Clear();

  struct TCase {
    const char* Name;
    QString Text;
    int KindSteps;
    std::string Expected;
  };
  const std::vector<TCase> Cases = {
      {"to translate holding file", "file", 1, "SFileSave|SFileClose|SFileName"},
      {"translated holding file", "file", 2, "SFileOpen"},
      {"with problems", "", 3, "SFileOpen|SEditCopy"},
      {"to translate, any text", "", 1, "SFileSave|SFileClose|SEditPaste|SFileName"},
  };
  for (const TCase& Case : Cases) {
    Form->pnlFilter->Clear();
    TypeFilter(Case.Text, Case.KindSteps);
    EXPECT_EQ(ShownIds(), Case.Expected) << Case.Name;
    const qsizetype Count = QString::fromStdString(Case.Expected).count(QLatin1Char('|')) + 1;
    EXPECT_EQ(Form->pnlFilter->labCount->text(),
              QStringLiteral("%1 %2").arg(Count).arg(Count == 1 ? "riga" : "righe"))
        << Case.Name;
  }
  EXPECT_EQ(Form->StringTable.RowCount(), TableRows);
  EXPECT_EQ(Form->sbStatus->PanelText(3), Counter);
  EXPECT_EQ(Form->lvStrings->model()->rowCount(), 4);
}

TEST_F(FilterTest, KeysOfTheEditBoxMoveAmongTheRowsShown) {
  // Every row holding "file": the rows of SEditCopy and SEditPaste are passed.
  TypeFilter(QStringLiteral("file"));
  struct TCase {
    const char* From;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const char* Expected;
  };
  const std::vector<TCase> Cases = {
      {"SFileClose", Qt::Key_U, Qt::ControlModifier, "SFileName"},
      {"SFileSave", Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier, "SFileName"},
      {"SFileClose", Qt::Key_Down, Qt::ControlModifier, "SFileName"},
      {"SFileName", Qt::Key_Up, Qt::ControlModifier, "SFileClose"},
      {"SFileSave", Qt::Key_F8, Qt::NoModifier, "SFileOpen"},
      {"SFileOpen", Qt::Key_F8, Qt::ShiftModifier, "SFileOpen"},
  };
  for (const TCase& Case : Cases) {
    EditRow(Case.From);
    PressInEditBox(Case.Key, Case.Modifiers);
    EXPECT_EQ(SelectedId(), QString::fromLatin1(Case.Expected))
        << Case.From << " " << QKeySequence(Case.Key | Case.Modifiers).toString().toStdString();
  }
}

TEST_F(FilterTest, ApplyGoesOnInsideTheFilterAndKeepsTheRowUntilLeft) {
  TypeFilter(QStringLiteral("file"), 1);
  ASSERT_EQ(ShownIds(), "SFileSave|SFileClose|SFileName");
  // Ctrl+Enter applies and goes to the next row to translate that is shown,
  // past SEditPaste; the translated row goes once it is left.
  EditRow("SFileClose");
  QTest::keyClicks(Form->memEditString, QStringLiteral("Close file"));
  PressInEditBox(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SFileClose")), QStringLiteral("'Close file';"));
  EXPECT_EQ(SelectedId(), QStringLiteral("SFileName"));
  EXPECT_EQ(ShownIds(), "SFileSave|SFileName");
  // Applied on the last row shown, the row stays selected and shown although
  // it is translated now, until the selection leaves it.
  QTest::keyClicks(Form->memEditString, QStringLiteral("File name"));
  PressInEditBox(Qt::Key_Return);
  EXPECT_EQ(SelectedId(), QStringLiteral("SFileName"));
  EXPECT_EQ(ShownIds(), "SFileSave|SFileName");
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SFileName")), QStringLiteral("'File name';"));
  PressInEditBox(Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(SelectedId(), QStringLiteral("SFileSave"));
  EXPECT_EQ(ShownIds(), "SFileSave");
}

TEST_F(FilterTest, EscapeClearsEveryFieldAndKeepsTheSelectedRowInView) {
  TypeFilter(QStringLiteral("file"), 1);
  QTest::keyClick(Form->pnlFilter->chkStringsOnly, Qt::Key_Space);
  Form->pnlFilter->chkRegex->setChecked(true);
  EditRow("SFileName");
  QTest::keyClicks(Form->memEditString, QStringLiteral("typed"));
  QTest::keyClick(Form, Qt::Key_L, Qt::ControlModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  const TRowFilter Cleared = Form->pnlFilter->Filter();
  EXPECT_TRUE(Cleared == TRowFilter()) << Cleared.Text.toStdString();
  EXPECT_EQ(Form->lvStrings->model()->rowCount(), Form->StringTable.RowCount());
  EXPECT_EQ(SelectedId(), QStringLiteral("SFileName"));
  EXPECT_TRUE(
      Form->lvStrings->viewport()->rect().intersects(Form->lvStrings->RowRect(Row("SFileName"))));
  // The selection did not change: what was typed is still there, not applied.
  EXPECT_TRUE(Form->memEditString->Text().endsWith(QStringLiteral("typed")));
  EXPECT_TRUE(CurrentString(Form, QStringLiteral("SFileName")).isEmpty());
}

TEST_F(FilterTest, FindAndGoToRowShowARowTheFilterHides) {
  TypeFilter(QStringLiteral("file"), 1);
  Form->labedtSearch->setText(QStringLiteral("incolla"));
  Form->btnFind->click();
  EXPECT_EQ(SelectedId(), QStringLiteral("SEditPaste"));
  EXPECT_EQ(ShownIds(), "SFileSave|SFileClose|SEditPaste|SFileName");
  Form->GoToRow(Row("SEditCopy"));
  QApplication::processEvents();
  EXPECT_EQ(SelectedId(), QStringLiteral("SEditCopy"));
  EXPECT_EQ(ShownIds(), "SFileSave|SFileClose|SEditCopy|SFileName");
  EXPECT_EQ(Form->sbStatus->PanelText(2), QStringLiteral("Corrente: %1").arg(Row("SEditCopy") + 1));
}

TEST_F(FilterTest, AnInvalidExpressionTurnsTheFieldRedAndKeepsTheRowsShown) {
  TypeFilter(QStringLiteral("file"), 1);
  Form->pnlFilter->chkRegex->setChecked(true);
  QTest::keyClick(Form, Qt::Key_L, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("(fi"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(Form->pnlFilter->edtFilter->toolTip().isEmpty());
  EXPECT_FALSE(Form->pnlFilter->edtFilter->styleSheet().isEmpty());
  EXPECT_EQ(ShownIds(), "SFileSave|SFileClose|SFileName");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("^S(File|Edit)(Save|Paste)$"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(Form->pnlFilter->edtFilter->toolTip().isEmpty());
  EXPECT_EQ(ShownIds(), "SFileSave|SEditPaste");
}

} // namespace
