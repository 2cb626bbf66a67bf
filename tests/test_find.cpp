// The search of the string table: the search box, the Find button and the
// global search with its remembered position.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Rows of the string table of editing.deflng beside editing.paslng.
constexpr int RowInterface = 2;
constexpr int RowOpen = 6;
constexpr int RowSave = 7;
constexpr int RowReady = 10;
constexpr int RowNota = 20;
// The rows whose ID holds "Msg", in table order.
const std::vector<int> MsgRows = {6, 7, 8, 9, 10, 12};

class FindTest : public ::testing::Test {
protected:
  FindTest() {
    // The search state belongs to the one global object of the whole run.
    Global->intFindIndex = 0;
    Global->strFindText.clear();
  }
  void LoadSample() {
    Form = ShowLoadedFixtures(Fixture, QStringLiteral("editing.deflng"),
                              QStringLiteral("editing.paslng"));
  }
  // Types the text into the search box and presses Find; the row selected then.
  int Find(const QString& Text) {
    Form->labedtSearch->setText(Text);
    Form->btnFind->click();
    return Form->lvStrings->SelectedIndex();
  }
  static QString NotFound(const QString& Text) {
    return QStringLiteral("Nessuna occorrenza della stringa \"") + Text +
           QStringLiteral("\" nel file corrente.");
  }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
};

TEST_F(FindTest, SearchBoxOfBlanksDoesNothing) {
  LoadSample();
  Form->lvStrings->SelectRow(RowSave);
  Global->strFindText = QStringLiteral("MSG");
  Global->intFindIndex = 3;
  EXPECT_EQ(Find(QStringLiteral("   ")), RowSave);
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
  EXPECT_EQ(Global->strFindText, "MSG");
  EXPECT_EQ(Global->intFindIndex, 3);
  EXPECT_TRUE(Global->FindInListView(Form->lvStrings, QStringLiteral(" \t ")));
}

TEST_F(FindTest, IgnoresTheCaseOfAsciiLettersOnly) {
  LoadSample();
  EXPECT_EQ(Find(QStringLiteral("apri")), RowOpen);
  EXPECT_EQ(Global->strFindText, "APRI");
  EXPECT_EQ(Global->intFindIndex, RowOpen + 1);
  EXPECT_EQ(Form->memDefString->Text(), "'Apri file';");

  EXPECT_EQ(Find(QStringLiteral("è")), RowOpen);
  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
  EXPECT_EQ(Fixture.Responder.Shown[0].Text, NotFound(QStringLiteral("è")));
  EXPECT_EQ(Fixture.Responder.Shown[0].Caption, "OrvaneTranslator");
  EXPECT_EQ(Fixture.Responder.Shown[0].Flags, MB_ICONINFORMATION | MB_OK);
  EXPECT_EQ(Find(QStringLiteral("È")), RowReady);
}

TEST_F(FindTest, LeadingBlanksArePartOfTheText) {
  LoadSample();
  EXPECT_EQ(Find(QStringLiteral(" apri")), -1);
  EXPECT_EQ(Fixture.Responder.LastText(), NotFound(QStringLiteral(" apri")));
  EXPECT_EQ(Find(QStringLiteral(" file")), RowOpen);
}

TEST_F(FindTest, RepeatedSearchesVisitTheMatchingRowsInOrderAndWrap) {
  LoadSample();
  for (int Row : MsgRows)
    EXPECT_EQ(Find(QStringLiteral("msg")), Row);
  // A text that differs only in the case of a to z goes on with the same search.
  EXPECT_EQ(Find(QStringLiteral("MsG")), MsgRows.front());
  EXPECT_EQ(Find(QStringLiteral("msg")), MsgRows[1]);
  // A single matching row stays selected.
  EXPECT_EQ(Find(QStringLiteral("nota")), RowNota);
  EXPECT_EQ(Find(QStringLiteral("nota")), RowNota);
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
  const QRect Visible = Form->lvStrings->viewport()->rect();
  EXPECT_TRUE(Visible.intersects(Form->lvStrings->RowRect(RowNota)));
}

TEST_F(FindTest, NewTextStartsAtTheTop) {
  LoadSample();
  Find(QStringLiteral("msg"));
  Find(QStringLiteral("msg"));
  Find(QStringLiteral("msg"));
  EXPECT_EQ(Find(QStringLiteral("e")), RowInterface);
}

TEST_F(FindTest, TextFoundNowhereKeepsTheSelectionAndStartsAgainAtTheTop) {
  LoadSample();
  EXPECT_EQ(Find(QStringLiteral("msg")), MsgRows[0]);
  EXPECT_EQ(Find(QStringLiteral("msg")), MsgRows[1]);
  EXPECT_EQ(Find(QStringLiteral("xyz")), MsgRows[1]);
  EXPECT_EQ(Fixture.Responder.LastText(), NotFound(QStringLiteral("xyz")));
  EXPECT_EQ(Global->intFindIndex, 0);
  EXPECT_EQ(Find(QStringLiteral("msg")), MsgRows[0]);
}

TEST_F(FindTest, SearchesTheTableNotTheMemos) {
  LoadSample();
  Form->lvStrings->SelectRow(RowSave);
  Form->memEditString->SetText(QStringLiteral("Registra"));
  EXPECT_EQ(Find(QStringLiteral("registra")), RowSave);
  EXPECT_EQ(Fixture.Responder.LastText(), NotFound(QStringLiteral("registra")));
}

TEST_F(FindTest, RememberedIndexOutlivesALoad) {
  LoadSample();
  EXPECT_EQ(Find(QStringLiteral("msg")), MsgRows[0]);
  EXPECT_EQ(Find(QStringLiteral("msg")), MsgRows[1]);
  Form->LoadStrings(Form->strDefFile);
  EXPECT_EQ(Find(QStringLiteral("msg")), MsgRows[2]);

  // A table shorter than the remembered index: the search wraps to the top.
  Fixture.Folder.Write(QStringLiteral("lingua.deflng"),
                       AnsiLines({"  SMsgA = 'a';", "  SMsgB = 'b';"}));
  Form->LoadStrings(Form->strDefFile);
  ASSERT_EQ(Form->lvStrings->RowCount(), 2);
  EXPECT_EQ(Find(QStringLiteral("msg")), 0);
  EXPECT_EQ(Find(QStringLiteral("msg")), 1);
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
}

TEST_F(FindTest, EnterInTheSearchBoxRunsTheSearchAndKeepsTheFocus) {
  LoadSample();
  ActivateWindow(Form);
  Form->lvStrings->SelectRow(RowSave);
  Form->memEditString->setFocus();
  ASSERT_TRUE(Form->btnApply->isDefault());
  Form->labedtSearch->setFocus();
  EXPECT_TRUE(Form->btnFind->isDefault());
  EXPECT_FALSE(Form->btnApply->isDefault());
  QTest::keyClicks(Form->labedtSearch, QStringLiteral("apri"));
  QTest::keyClick(Form->labedtSearch, Qt::Key_Return);
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), RowOpen);
  EXPECT_EQ(Form->labedtSearch->text(), "apri");
  EXPECT_EQ(QApplication::focusWidget(), Form->labedtSearch);
}

} // namespace
