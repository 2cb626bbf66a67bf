// The main window as the user first sees it: layout, captions, status bar,
// resize rules, the about box, the wait window and the exit.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "core/filelock.h"
#include "core/journal.h"
#include "support/LangFolder.h"
#include "support/MouseDrag.h"
#include "support/TestSupport.h"
#include "ui/frmWait.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QHeaderView>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr quint8 X11DestroyNotify = 17;
constexpr quint8 X11SentByAnother = 0x80;

class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    TGlobal::SetWorkAreaForTests(QSize(1024, 738));
    Fixture.Folder.Write(QStringLiteral("Italiano.paslng"), "unit Lingua;\r\n");
    Fixture.Folder.Write(QStringLiteral("Lingua.deflng"), "unit Lingua;\r\n");
    Fixture.Show();
    Form = Fixture.Form();
  }
  void TearDown() override { TGlobal::SetWorkAreaForTests(QSize()); }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
};

TEST_F(MainWindowTest, StartsWithTheFirstShowingTexts) {
  const QStringList Expected = {QStringLiteral("Nessun file aperto"), QStringLiteral("Totali: -"),
                                QStringLiteral("Corrente: -"), QStringLiteral("Tradotte: -"),
                                QStringLiteral("OrvaneTranslator 2.20 (build 181)")};
  for (int Panel = 0; Panel < 5; ++Panel)
    EXPECT_EQ(Form->sbStatus->PanelText(Panel), Expected[Panel]) << Panel;
}

TEST_F(MainWindowTest, StartsWithEverythingDisabledButTheCheckBox) {
  for (QWidget* Control : std::initializer_list<QWidget*>{
           Form->btnBackup, Form->btnDelete, Form->btnNew, Form->btnOpen, Form->btnFind,
           Form->btnApply, Form->btnUndo, Form->btnSave, Form->labedtSearch, Form->memDefString,
           Form->memOldString, Form->memEditString})
    EXPECT_FALSE(Control->isEnabled()) << Control->metaObject()->className();
  EXPECT_TRUE(Form->chkCheckSintax->isChecked());
  EXPECT_FALSE(Form->pnlSelFileInfo->isVisible());
}

TEST_F(MainWindowTest, CaptionsAreTheProgramsOwn) {
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Traduttore per OrvaneInstaller Studio"));
  EXPECT_EQ(Form->labLangFilesTitle->text(), QStringLiteral("Elenco file linguaggio:"));
  const QAbstractItemModel* Header = Form->lvStrings->model();
  EXPECT_EQ(Header->headerData(0, Qt::Horizontal), QStringLiteral("Id"));
  EXPECT_EQ(Header->headerData(1, Qt::Horizontal), QStringLiteral("Stringa default"));
  EXPECT_EQ(Header->headerData(2, Qt::Horizontal), QStringLiteral("Stringa file corrente"));
  EXPECT_EQ(Form->mnuFile->title(), QStringLiteral("&File"));
  EXPECT_EQ(Form->mnuFileExit->text(), QStringLiteral("&Esci"));
  EXPECT_EQ(Form->mnuHelp->title(), QStringLiteral("&?"));
  EXPECT_EQ(Form->mnuHelpAbout->text(), QStringLiteral("&Informazioni su..."));
  const std::vector<std::pair<QAbstractButton*, const char*>> Buttons = {
      {Form->btnApply, "Applica"},
      {Form->btnUndo, "Annulla"},
      {Form->btnNew, "Nuovo..."},
      {Form->btnOpen, "Apri"},
      {Form->btnBackup, "Backup"},
      {Form->btnDelete, "Cancella"},
      {Form->btnFind, "Trova"},
      {Form->btnSave, "Salva"},
      {Form->chkCheckSintax, "controlla sintassi"}};
  for (const auto& [Button, Text] : Buttons)
    EXPECT_EQ(Button->text(), QString::fromUtf8(Text));
  EXPECT_EQ(Form->labDefString->text(), QStringLiteral("Stringa riferimento:"));
  EXPECT_EQ(Form->labOldString->text(), QStringLiteral("Stringa salvata:"));
  EXPECT_EQ(Form->labEditString->text(), QStringLiteral("Stringa modificata:"));
  EXPECT_EQ(Form->labedtSearch->EditLabel()->text(), QStringLiteral("Cerca:"));
  EXPECT_TRUE(Form->labSelLangFile->text().isEmpty());
}

TEST_F(MainWindowTest, StateRecordAfterCreation) {
  EXPECT_EQ(Form->intUndoIndex, -1);
  EXPECT_TRUE(Form->strUndo.isEmpty());
  EXPECT_TRUE(Form->blnSaved);
  EXPECT_EQ(Form->intTranslated, 0);
  EXPECT_TRUE(Form->strCurFile.isEmpty());
}

TEST_F(MainWindowTest, OpensAtItsMinimumSizeCentredInTheWorkArea) {
  EXPECT_EQ(Form->frameGeometry().size(), QSize(680, 520));
  EXPECT_EQ(Form->frameGeometry().topLeft(), QPoint(172, 109));
  Form->resize(400, 300);
  EXPECT_EQ(Form->frameGeometry().size(), QSize(680, 520));
  EXPECT_EQ(Form->pnlLangFiles->width(), 210);
}

TEST_F(MainWindowTest, MemosTakeAThirdEachWithTheirLabelsAbove) {
  Form->pnlEditingMemos->resize(548, 160);
  Form->FormResize();
  const std::vector<std::pair<QWidget*, QWidget*>> Pairs = {
      {Form->memDefString, Form->labDefString},
      {Form->memOldString, Form->labOldString},
      {Form->memEditString, Form->labEditString}};
  for (size_t I = 0; I < Pairs.size(); ++I) {
    const auto& [Memo, Label] = Pairs[I];
    EXPECT_EQ(Memo->x(), int(182 * I));
    EXPECT_EQ(Memo->width(), 182);
    EXPECT_EQ(Memo->y(), 24);
    EXPECT_EQ(Memo->height(), 160 - 24);
    EXPECT_EQ(Label->x(), Memo->x());
    EXPECT_EQ(Label->width(), Memo->width());
    EXPECT_LT(Label->y() + Label->height(), Memo->y() + 1);
  }
}

// The editing panel keeps its natural height, the one of the first-run layout
// or the one the splitter was dragged to; the upper pane takes the rest, never
// less than the file panel's minimum height of 249.
TEST_F(MainWindowTest, TheUpperPaneTakesTheHeightTheWindowGains) {
  ASSERT_EQ(Form->pnlMain->height(), 249);
  const int Natural = Form->pnlEditing->height();
  const int Frame = Form->frameGeometry().height() - Form->height();
  const auto ResizeOuter = [&](int Outer) { Form->resize(Form->width(), Outer - Frame); };
  for (const int Outer : {600, 601, 900, 520}) {
    ResizeOuter(Outer);
    EXPECT_EQ(Form->pnlEditing->height(), Natural) << Outer;
    EXPECT_EQ(Form->pnlMain->height(), 249 + Outer - 520) << Outer;
  }

  // Dragged 100 pixels up in a tall window, the editing panel keeps its new
  // height; a window too low for it keeps the upper pane whole, and gives the
  // panel its height back when it grows again.
  ResizeOuter(800);
  DragSplitter(Form->Splitter2, -100);
  ASSERT_EQ(Form->pnlEditing->height(), Natural + 100);
  const std::vector<std::pair<int, int>> Cases = {
      {700, Natural + 100}, {520, Natural}, {560, Natural + 40}, {900, Natural + 100}};
  for (const auto& [Outer, Editing] : Cases) {
    ResizeOuter(Outer);
    EXPECT_EQ(Form->pnlEditing->height(), Editing) << Outer;
    EXPECT_GE(Form->pnlMain->height(), 249) << Outer;
  }
}

TEST_F(MainWindowTest, MaximisedTheStringTableTakesTheSpareHeight) {
  const int Natural = Form->pnlEditing->height();
  const int TableBelowPane = Form->pnlMain->height() - Form->lvStrings->height();
  Form->showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([this] { return Form->frameGeometry().height() > 520; }));
  EXPECT_EQ(Form->pnlEditing->height(), Natural);
  EXPECT_EQ(Form->pnlMain->height(),
            Form->Splitter2->height() - Form->Splitter2->handleWidth() - Natural);
  EXPECT_EQ(Form->pnlMain->height() - Form->lvStrings->height(), TableBelowPane);
  EXPECT_GT(Form->pnlMain->height(), 249);
}

TEST_F(MainWindowTest, SplitterSnapsTheFileListClosedAtItsMinimum) {
  const int Total = Form->Splitter1->width();
  for (const auto& [Dragged, Expected] :
       std::vector<std::pair<int, int>>{{150, 0}, {210, 0}, {260, 260}}) {
    Form->Splitter1->setSizes({Dragged, Total - Dragged});
    emit Form->Splitter1->splitterMoved(Dragged, 1);
    EXPECT_EQ(Form->Splitter1->sizes().value(0), Expected) << Dragged;
  }
}

TEST_F(MainWindowTest, AboutBoxShowsTitleVersionCaptionAndMaker) {
  Fixture.Responder.Clear();
  Form->mnuHelpAbout->trigger();
  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
  const TShownDialog& Box = Fixture.Responder.Shown.front();
  EXPECT_EQ(Box.Text, QStringLiteral("OrvaneTranslator 2.20 (build 181)\r\n\r\n"
                                     "Traduttore per OrvaneInstaller Studio\r\n"
                                     " by Quarnith di Dravelli"));
  EXPECT_EQ(Box.Caption, QStringLiteral("Informazioni su..."));
  EXPECT_EQ(Box.Flags, MB_ICONINFORMATION | MB_OK);
  // The version part is the same as in the status bar.
  EXPECT_TRUE(Box.Text.startsWith(Form->sbStatus->PanelText(4) + QStringLiteral("\r\n")));
}

TEST_F(MainWindowTest, ExitClosesTheWindowAndEndsTheLoop) {
  bool Ended = false;
  QTimer::singleShot(0, Form, [this] { Form->mnuFileExit->trigger(); });
  QTimer Guard;
  Guard.setSingleShot(true);
  QObject::connect(&Guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
  Guard.start(10000);
  QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [&Ended] { Ended = true; });
  QApplication::exec();
  EXPECT_TRUE(Ended);
  EXPECT_FALSE(Form->isVisible());
}

// The event by which the X server tells that a window was destroyed.
struct TX11DestroyNotify {
  quint8 ResponseType;
  quint8 Pad;
  quint16 Sequence;
  quint32 Event;
  quint32 Window;
};

void DeliverNativeEvent(TX11DestroyNotify Event) {
  qintptr Result = 0;
  QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &Event, &Result);
}

// On X11 any program can destroy the window of another. The program then has
// no window left to close, so it ends as a close that cannot ask: the applied
// edit, and the text typed and not applied, stay in the journal for the next start, the lock is
// free, and the closing backups are made.
TEST(NativeWindowTest, TheProgramEndsWhenTheWindowSystemDestroysItsWindow) {
  TWindowFixture Fixture;
  WriteLangFolder(Fixture.Folder);
  Fixture.Show();
  TFormMain* Form = Fixture.Form();
  OpenLangFile(Form, QStringLiteral("Tedesco.paslng"));
  Form->lvStrings->SelectRow(RowOf(Form, QStringLiteral("SMsgBye")));
  Form->memEditString->SetText(QStringLiteral("Tschau"));
  Form->btnApplyClick();
  const QString Path = Fixture.Folder.FilePath(QStringLiteral("Tedesco.paslng"));
  ASSERT_EQ(VALUE_OF(ReadJournal(JournalPathOf(Path))).Records.size(), 1u);
  // Text typed into another row and not applied is an edit of the session too.
  Form->lvStrings->SelectRow(RowOf(Form, QStringLiteral("SMsgHello")));
  Form->memEditString->setFocus();
  QTest::keyClick(Form->memEditString, Qt::Key_End);
  QTest::keyClicks(Form->memEditString, QStringLiteral("!"));
  Form->mnuViewZoomIn->trigger();
  Fixture.Responder.Clear();
  const auto Window = quint32(Form->internalWinId());
  ASSERT_NE(Window, 0u);

  // A copy of the event sent by another program, or the event of another
  // window, ends nothing.
  DeliverNativeEvent({X11SentByAnother | X11DestroyNotify, 0, 0, Window, Window});
  DeliverNativeEvent({X11DestroyNotify, 0, 0, Window + 1, Window + 1});
  QTest::qWait(0);
  EXPECT_EQ(TFileLock(Path).Acquire().Outcome, TLockResult::HeldByOther);

  // The X server tells the window and the root window that watches its children.
  QTimer::singleShot(0, Form, [Window] {
    DeliverNativeEvent({X11DestroyNotify, 0, 0, Window, Window});
    DeliverNativeEvent({X11DestroyNotify, 0, 0, 1, Window});
  });
  QTimer Guard;
  Guard.setSingleShot(true);
  QObject::connect(&Guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  Guard.start(10000);
  EXPECT_EQ(QApplication::exec(), 0) << "the program went on";
  EXPECT_FALSE(Form->isVisible());

  EXPECT_TRUE(Fixture.Responder.Shown.empty());
  EXPECT_EQ(TFileLock(Path).Acquire().Outcome, TLockResult::Acquired);
  const std::vector<TJournalRecord> Records = VALUE_OF(ReadJournal(JournalPathOf(Path))).Records;
  ASSERT_EQ(Records.size(), 2u);
  EXPECT_EQ(Records[1].Id, QStringLiteral("SMsgHello"));
  EXPECT_EQ(ReadBytes(Path), TedescoBytes());
  const QStringList Backups = BackupNames(Fixture.Folder);
  EXPECT_TRUE(Backups.contains(QStringLiteral("Tedesco_1.paslng")))
      << Backups.join(' ').toStdString();
  EXPECT_TRUE(Backups.contains(QStringLiteral("Italiano_1.paslng")));
  EXPECT_FALSE(Backups.contains(QStringLiteral("Tedesco_2.paslng"))) << "ended once";
  // The window's layout and zoom are kept for the next start.
  EXPECT_EQ(QSettings().value(QStringLiteral("View/Zoom")).toInt(), 110);
}

TEST(WaitWindowTest, EveryShowingStartsAgainFromNothing) {
  TScriptedResponder Responder;
  TFormWait Wait;
  for (const char* Caption : {"Prima", "Seconda"}) {
    Wait.ShowWait(nullptr, QString::fromUtf8(Caption));
    EXPECT_EQ(Wait.windowTitle(), QString::fromUtf8(Caption));
    EXPECT_TRUE(Wait.labActivity->text().isEmpty());
    EXPECT_EQ(Wait.labPerc->text(), QStringLiteral("0%"));
    EXPECT_EQ(Wait.pbProgress->value(), 0);
    EXPECT_TRUE(Wait.isVisible());
    Wait.SetActivity(QStringLiteral("Lettura"));
    EXPECT_EQ(Wait.labActivity->text(), QStringLiteral("Lettura..."));
    Wait.SetProgress(2, 3);
    EXPECT_EQ(Wait.pbProgress->value(), 66);
    EXPECT_EQ(Wait.labPerc->text(), QStringLiteral("66%"));
    Wait.close();
    EXPECT_FALSE(Wait.isVisible());
  }
  EXPECT_TRUE(Responder.Shown.empty());
  EXPECT_TRUE(Wait.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(Wait.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(Wait.size(), QSize(354, 50));
}

} // namespace
