// What the main window keeps between runs: its place, size and maximised
// state, the panes' sizes, the widths the user gave the columns, and the zoom;
// and the first-run layout wherever a kept value is missing or damaged.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/MouseDrag.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What a window shows of its layout.
struct TLayout {
  QPoint Position;
  QSize Size;
  bool Maximized;
  int EditingHeight;
  int FileListWidth;
  int OtherLangsWidth;
  QList<int> ColumnWidths;
  int Zoom;

  bool operator==(const TLayout&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TLayout& L) {
  Out << "at " << L.Position.x() << "," << L.Position.y() << " " << L.Size.width() << "x"
      << L.Size.height() << (L.Maximized ? " maximised" : "") << ", editing " << L.EditingHeight
      << ", file list " << L.FileListWidth << ", other languages " << L.OtherLangsWidth
      << ", columns";
  for (int Width : L.ColumnWidths)
    Out << " " << Width;
  return Out << ", zoom " << L.Zoom;
}

TLayout LayoutOf(const TFormMain* Form) {
  return {Form->frameGeometry().topLeft(),
          Form->frameGeometry().size(),
          Form->isMaximized(),
          Form->pnlEditing->height(),
          Form->Splitter1->sizes().value(0),
          Form->Splitter3->sizes().value(1),
          {Form->lvStrings->columnWidth(0), Form->lvStrings->columnWidth(1),
           Form->lvStrings->columnWidth(2)},
          Form->Zoom->Percent()};
}

class WindowStateTest : public ::testing::Test {
protected:
  void SetUp() override {
    TGlobal::SetWorkAreaForTests(QSize(1024, 738));
    WriteLangFolder(Fixture.Folder);
  }
  void TearDown() override { TGlobal::SetWorkAreaForTests(QSize()); }

  // Shows a new window, as a new run of the program does.
  TFormMain* Start() {
    Fixture.Show();
    ActivateWindow(Fixture.Form());
    return Fixture.Form();
  }
  // Closes the window as the user does; nothing is left to save.
  void Close(TFormMain* Form) {
    ASSERT_TRUE(Form->close());
    QTest::qWait(0);
  }

  TWindowFixture Fixture;
};

TEST_F(WindowStateTest, TheLayoutTheUserMadeSurvivesAClose) {
  TFormMain* Form = Start();
  const TLayout FirstRun = LayoutOf(Form);
  Form->resize(720, 560);
  Form->move(40, 30);
  DragSplitter(Form->Splitter2, -30);
  DragSplitter(Form->Splitter1, -80); // folds the file list
  DragSectionEdge(Form->lvStrings->header(), 0, 40);
  QTest::keyClick(Form->lvStrings, Qt::Key_Plus, Qt::ControlModifier);
  QTest::keyClick(Form->lvStrings, Qt::Key_Plus, Qt::ControlModifier);
  const TLayout Made = LayoutOf(Form);
  const QRect MadeGeometry = Form->geometry();
  ASSERT_EQ(Made.FileListWidth, 0);
  ASSERT_EQ(Made.EditingHeight, FirstRun.EditingHeight + 30);
  ASSERT_EQ(Made.Zoom, 125);
  Close(Form);

  Form = Start();
  EXPECT_EQ(LayoutOf(Form), Made);

  // Maximised, it starts maximised, and keeps the place and size it had before
  // to go back to.
  Form->showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([Form] { return Form->isMaximized(); }));
  Close(Form);
  Form = Start();
  ASSERT_TRUE(QTest::qWaitFor([Form] { return Form->isMaximized(); }));
  EXPECT_EQ(Form->pnlEditing->height(), Made.EditingHeight);
  EXPECT_GT(Form->pnlMain->height(), 249);
  EXPECT_EQ(Form->normalGeometry(), MadeGeometry);
}

// The other languages take no room from the editing panel: folded in a window
// too narrow for both, back at their width in a wider one, at the width they
// were dragged to, kept between runs.
TEST_F(WindowStateTest, TheOtherLanguagesTakeOnlyTheRoomTheEditingPanelLeaves) {
  TFormMain* Form = Start();
  ASSERT_EQ(LayoutOf(Form).Size, QSize(680, 520));
  EXPECT_EQ(LayoutOf(Form).OtherLangsWidth, 0);
  Form->resize(1000, 560);
  QTest::qWait(0);
  ASSERT_EQ(Form->Splitter3->sizes().value(1), 170);
  DragSplitter(Form->Splitter3, -40);
  const int Dragged = Form->Splitter3->sizes().value(1);
  ASSERT_EQ(Dragged, 210);
  // Room for less than its minimum width: folded, the editing panel whole.
  Form->resize(760, 560);
  QTest::qWait(0);
  EXPECT_EQ(Form->Splitter3->sizes().value(1), 0);
  EXPECT_GE(Form->pnlEditing->width(), 672);
  // With less room than its width, it takes the room there is.
  Form->resize(790, 560);
  QTest::qWait(0);
  const int Room = Form->Splitter3->width() - Form->Splitter3->handleWidth() - 672;
  ASSERT_GE(Room, 100);
  EXPECT_EQ(Form->Splitter3->sizes().value(1), Room);
  Close(Form);
  Form = Start();
  ASSERT_EQ(Form->width(), 790);
  EXPECT_EQ(Form->Splitter3->sizes().value(1), Room);
  Form->resize(1000, 560);
  QTest::qWait(0);
  EXPECT_EQ(Form->Splitter3->sizes().value(1), Dragged);
}

// The settings file gives numbers and flags back as texts.
TEST_F(WindowStateTest, ValuesReadBackAsTextsAreRestored) {
  QSettings Settings;
  Settings.setValue(QStringLiteral("Window/EditingHeight"), QStringLiteral("210"));
  Settings.setValue(QStringLiteral("Window/FileListWidth"), QStringLiteral("250"));
  Settings.setValue(QStringLiteral("View/ColumnWidths"), QStringLiteral("0 150 0"));
  Settings.setValue(QStringLiteral("View/Zoom"), QStringLiteral("80"));
  Settings.setValue(QStringLiteral("Window/Maximized"), QStringLiteral("false"));
  const TFormMain* Form = Start();
  const TLayout Restored = LayoutOf(Form);
  EXPECT_EQ(Restored.EditingHeight, 210);
  EXPECT_EQ(Restored.FileListWidth, 250);
  EXPECT_EQ(Restored.ColumnWidths[1], 150);
  EXPECT_EQ(Form->pnlStrings->Columns->UserWidths(), QList<int>({0, 150, 0}));
  EXPECT_EQ(Restored.Zoom, 80);
  EXPECT_FALSE(Restored.Maximized);
}

struct TDamaged {
  const char* What;
  std::vector<std::pair<const char*, QVariant>> Values;
};

TEST_F(WindowStateTest, MissingOrDamagedValuesLeaveTheFirstRunLayout) {
  TLayout FirstRun;
  {
    TWindowFixture Clean;
    WriteLangFolder(Clean.Folder);
    Clean.Show();
    FirstRun = LayoutOf(Clean.Form());
  }
  ASSERT_EQ(FirstRun.Size, QSize(680, 520));
  ASSERT_EQ(FirstRun.Position, QPoint(172, 109));
  const QSize Fits(700, 540);
  const std::vector<TDamaged> Cases = {
      {"off the screens", {{"Window/Position", QPoint(5000, 5000)}, {"Window/Size", Fits}}},
      {"left of the screens", {{"Window/Position", QPoint(-900, 20)}, {"Window/Size", Fits}}},
      {"negative size", {{"Window/Position", QPoint(20, 20)}, {"Window/Size", QSize(-5, -5)}}},
      {"under the minimum",
       {{"Window/Position", QPoint(20, 20)}, {"Window/Size", QSize(300, 200)}}},
      {"larger than the screen",
       {{"Window/Position", QPoint(0, 0)}, {"Window/Size", QSize(5000, 4000)}}},
      {"texts for place and size", {{"Window/Position", "qui"}, {"Window/Size", "grande"}}},
      {"a size without a place", {{"Window/Size", Fits}}},
      {"maximised unknown", {{"Window/Maximized", "forse"}}},
      {"editing height negative", {{"Window/EditingHeight", -10}}},
      {"editing height under its minimum", {{"Window/EditingHeight", 120}}},
      {"editing height absurd", {{"Window/EditingHeight", 99999}}},
      {"editing height a text", {{"Window/EditingHeight", "alto"}}},
      {"file list under its minimum", {{"Window/FileListWidth", 100}}},
      {"file list negative", {{"Window/FileListWidth", -1}}},
      {"file list absurd", {{"Window/FileListWidth", 99999}}},
      {"other languages negative", {{"Window/OtherLanguagesWidth", -5}}},
      {"other languages a text", {{"Window/OtherLanguagesWidth", "largo"}}},
      {"two column widths", {{"View/ColumnWidths", "150 0"}}},
      {"a negative column", {{"View/ColumnWidths", "-1 0 0"}}},
      {"columns as words", {{"View/ColumnWidths", "a b c"}}},
      {"an absurd column", {{"View/ColumnWidths", "99999 0 0"}}},
      {"zoom over the last step", {{"View/Zoom", 1000}}},
      {"zoom under the first step", {{"View/Zoom", 55}}},
      {"zoom between steps", {{"View/Zoom", 105}}},
      {"zoom a text", {{"View/Zoom", "grande"}}},
  };
  for (const TDamaged& Case : Cases) {
    TWindowFixture Damaged;
    WriteLangFolder(Damaged.Folder);
    QSettings Settings;
    for (const auto& [Key, Value] : Case.Values)
      Settings.setValue(QString::fromLatin1(Key), Value);
    Damaged.Show();
    QTest::qWait(0);
    EXPECT_EQ(LayoutOf(Damaged.Form()), FirstRun) << Case.What;
    EXPECT_EQ(Damaged.Form()->pnlStrings->Columns->UserWidths(), QList<int>({0, 0, 0}))
        << Case.What;
  }
}

} // namespace
