// The zoom of the tables and the edit boxes with Ctrl++ (or Ctrl+=), Ctrl+-
// and Ctrl+0, from the Visualizza menu; the rest of the window keeps its font.

#include "app/frmMain.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test starts with a fresh window that holds two reference strings and is given no lines for
// the translation. The zoom tests share this start, so a zoom left by one test's form is not the
// form the next one reads.
class ZoomTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = ShowLoaded(Fixture, AnsiLines({"  SPrima = 'Prima';", "  SSeconda = 'Seconda';"}),
                      AnsiLines({}));
    // Qt reports a focus widget only while one of the application's windows is active, and the key
    // test asserts on that widget.
    ActivateWindow(Form);
    Form->lvStrings->SelectRow(0);
  }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
};

struct TZoomKey {
  Qt::Key Key;
  int Percent; // the zoom after the key
};

TEST_F(ZoomTest, KeysStepTheZoomWithinItsBoundsFromTheTableAndTheEditBox) {
  // The order matters, since each expected percentage follows from the presses before it. Together
  // they walk the steps 70, 80, 90, 100, 110, 125, 150, 175, 200, 250 and 300. The repeated 70 and
  // 300 show that a press at a bound changes nothing, and the closing Ctrl+0 brings the zoom back
  // to 100 for the next widget.
  const std::vector<TZoomKey> Keys = {
      {Qt::Key_Plus, 110}, {Qt::Key_Equal, 125}, {Qt::Key_Minus, 110}, {Qt::Key_0, 100},
      {Qt::Key_Minus, 90}, {Qt::Key_Minus, 80},  {Qt::Key_Minus, 70},  {Qt::Key_Minus, 70},
      {Qt::Key_0, 100},    {Qt::Key_Plus, 110},  {Qt::Key_Plus, 125},  {Qt::Key_Plus, 150},
      {Qt::Key_Plus, 175}, {Qt::Key_Plus, 200},  {Qt::Key_Plus, 250},  {Qt::Key_Plus, 300},
      {Qt::Key_Plus, 300}, {Qt::Key_0, 100}};
  // The casts give both elements one type, without which the braced list cannot be deduced.
  for (QWidget* Focused :
       {static_cast<QWidget*>(Form->lvStrings), static_cast<QWidget*>(Form->memEditString)}) {
    Focused->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Focused);
    for (const TZoomKey& Press : Keys) {
      QTest::keyClick(Focused, Press.Key, Qt::ControlModifier);
      EXPECT_EQ(Form->Zoom->Percent(), Press.Percent)
          << Focused->metaObject()->className() << " " << Press.Key;
    }
  }
  // The keys typed nothing into the edit box.
  EXPECT_EQ(Form->memEditString->Text(), Form->memOldString->Text());
}

TEST_F(ZoomTest, TheTablesAndEditBoxesGrowAndTheRestKeepsItsFont) {
  // Both heights are taken at 100%, before the first step, to compare with those after the zoom.
  const int RowHeight = Form->lvStrings->RowRect(0).height();
  const int FileRowHeight = Form->lvLangFiles->visualItemRect(Form->lvLangFiles->Row(0)).height();
  for (int Step = 0; Step < 3; ++Step) // 110%, 125%, 150%
    Form->mnuViewZoomIn->trigger();
  // Item views may put off their layout until events are processed, so sizes are read only after
  // this.
  QApplication::processEvents();
  // At 150% a font of 11 pixels becomes 16.5, which is expected as 17; the widgets checked next
  // stay at 11.
  for (QWidget* Zoomed :
       std::initializer_list<QWidget*>{Form->lvStrings, Form->lvLangFiles, Form->memDefString,
                                       Form->memOldString, Form->memEditString})
    EXPECT_EQ(Zoomed->font().pixelSize(), 17) << Zoomed->metaObject()->className();
  for (QWidget* Kept : std::initializer_list<QWidget*>{Form->labDefString, Form->btnApply,
                                                       Form->labedtSearch, Form->sbStatus})
    EXPECT_EQ(Kept->font().pixelSize(), 11) << Kept->metaObject()->className();
  // The rows are higher, and hold a line of the larger font.
  const int LineHeight = QFontMetrics(Form->lvStrings->font()).height();
  EXPECT_GT(Form->lvStrings->RowRect(0).height(), RowHeight);
  EXPECT_GE(Form->lvStrings->RowRect(0).height(), LineHeight);
  const QRect FileRow = Form->lvLangFiles->visualItemRect(Form->lvLangFiles->Row(0));
  EXPECT_GT(FileRow.height(), FileRowHeight);
  EXPECT_GE(FileRow.height(), LineHeight);
  // The identifier column is measured with the larger font.
  EXPECT_EQ(Form->lvStrings->columnWidth(0), Form->lvStrings->CellWidthHint(1, 0));
}

TEST_F(ZoomTest, TheViewMenuStandsBetweenEditAndHelp) {
  const QList<QAction*> Titles = Form->MainMenu1->actions();
  const qsizetype View = Titles.indexOf(Form->mnuView->menuAction());
  // A title that is not found gives -1 and a first one gives 0; either would make View - 1 an
  // invalid index.
  ASSERT_GT(View, 0);
  EXPECT_EQ(Titles[View - 1], Form->mnuEdit->menuAction());
  EXPECT_EQ(Titles[View + 1], Form->mnuHelp->menuAction());
  EXPECT_EQ(Form->mnuView->title(), QStringLiteral("&Visualizza"));
  const QList<QAction*> Items = Form->mnuView->actions();
  // Stops the test before the items are indexed if one is absent.
  ASSERT_EQ(Items.size(), 3);
  EXPECT_EQ(Items[0]->text(), QStringLiteral("&Ingrandisci"));
  EXPECT_EQ(Items[1]->text(), QStringLiteral("&Riduci"));
  EXPECT_EQ(Items[2]->text(), QStringLiteral("&Dimensione normale"));
}

} // namespace
