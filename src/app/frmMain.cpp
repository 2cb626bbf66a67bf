// The main window: its panes and splitters, captions, menu, status bar, the
// wiring of the controls to the handlers, the first showing, the resize rules
// and the about box.

#include "app/frmMain.h"

#include "common/untAppVersion.h"
#include "common/untGlobal.h"
#include "common/untSpecialPaths.h"
#include "ui/fonts.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

TFormMain* FormMain = nullptr;

// The compiled-in icons; the resource system needs this outside any namespace.
static void InitResources() {
  Q_INIT_RESOURCE(resources);
}

namespace {

const QString AppTitle = QStringLiteral("OrvaneTranslator");
const QString WindowCaption = QStringLiteral("Traduttore per OrvaneInstaller Studio");
constexpr int MinOuterWidth = 680;
constexpr int MinOuterHeight = 520;
constexpr int LangFilesMinWidth = 210;
constexpr int PaneMinHeight = 200;
// The file panel's minimum height, under which the upper pane never goes, so
// that its four buttons always show whole.
constexpr int LangFilesMinHeight = 249;

// Binds a command of the user to a signal. While pending messages are processed
// for an operation under way, the command does not run (see ProcessMessages).
template <class TSender, class TSignal>
void BindCommand(TFormMain* Form, TSender* Sender, TSignal Signal, void (TFormMain::*Command)()) {
  QObject::connect(Sender, Signal, Form, [Form, Command] {
    if (RunsCommands())
      (Form->*Command)();
  });
}

} // namespace

TFormMain::TFormMain(QWidget* Parent) : QMainWindow(Parent) {
  InitResources();
  QFont Font(WindowFontFamily());
  Font.setPixelSize(11);
  setFont(Font);
  LoadIcons();
  CreateControls();
  CreateMenu();
  setMinimumSize(MinOuterWidth, MinOuterHeight);
  BindEvents();
  WatchNativeWindowLoss(this, [this] { NativeWindowLost(); });
  FormCreate();
}

void TFormMain::LoadIcons() {
  for (const char* Name : {"flags_grey", "flags_colour", "status_translated", "status_untranslated",
                           "status_nodefault"})
    ilIcons.Add(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(Name))));
  setWindowIcon(ilIcons.Icon(1));
}

void TFormMain::CreateControls() {
  // Docked panes: the status bar at the bottom; above it the upper pane and the
  // editing panel, divided by Splitter2; the upper pane divided by Splitter1.
  sbStatus = new TStatusBar({160, 100, 100, 160, 50}, this);
  sbStatus->setFixedHeight(19);
  setStatusBar(sbStatus);

  pnlMainCont = new QFrame(this);
  setCentralWidget(pnlMainCont);
  auto* ContLayout = new QVBoxLayout(pnlMainCont);
  ContLayout->setContentsMargins(0, 0, 0, 0);
  Splitter2 = new QSplitter(Qt::Vertical, pnlMainCont);
  Splitter2->setHandleWidth(6);
  Splitter2->setOpaqueResize(false);
  Splitter2->setChildrenCollapsible(false);
  ContLayout->addWidget(Splitter2);

  pnlMain = new QFrame(Splitter2);
  Splitter2->addWidget(pnlMain);
  auto* MainLayout = new QVBoxLayout(pnlMain);
  MainLayout->setContentsMargins(0, 0, 0, 0);
  Splitter1 = new QSplitter(Qt::Horizontal, pnlMain);
  Splitter1->setHandleWidth(6);
  Splitter1->setOpaqueResize(false);
  MainLayout->addWidget(Splitter1);
  // The panes are made in the order that Tab goes through their controls.
  pnlLangFiles = new TLangFilesPane(Splitter1);
  pnlStrings = new TStringsPane(Splitter1);
  pnlEditing = new TEditingPane(Splitter2);
  TLangFilesControls::operator=(*pnlLangFiles);
  TStringsControls::operator=(*pnlStrings);
  TEditingControls::operator=(*pnlEditing);
  StringTableModel = new TStringTableModel(StringTable, ilIcons, lvStrings);
  pnlStrings->SetModel(StringTableModel);

  Splitter2->addWidget(pnlEditing);
  for (QWidget* Pane : {static_cast<QWidget*>(pnlMain), static_cast<QWidget*>(pnlEditing)})
    Pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  Splitter2->setStretchFactor(1, 1);
  LimitSplitterDrag(Splitter2, {{pnlMain, LangFilesMinHeight}, {pnlEditing, PaneMinHeight}});
  Splitter1->addWidget(pnlLangFiles);
  Splitter1->addWidget(pnlStrings);
  pnlLangFiles->setMinimumHeight(LangFilesMinHeight);
  pnlLangFiles->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  pnlStrings->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setCollapsible(0, true);
  Splitter1->setCollapsible(1, false);
  LimitSplitterDrag(Splitter1, {{pnlStrings, LangFilesMinWidth}});

  resize(672, 466 + menuBar()->sizeHint().height());
  Splitter2->setSizes({273, 168});
  Splitter1->setSizes({210, 456});
}

void TFormMain::CreateMenu() {
  MainMenu1 = menuBar();
  mnuFile = MainMenu1->addMenu(QString());
  mnuFileExit = mnuFile->addAction(QString());
  CreateEditMenu();
  mnuHelp = MainMenu1->addMenu(QString());
  mnuHelpAbout = mnuHelp->addAction(QString());
}

void TFormMain::BindEvents() {
  connect(lvStrings, &TStringView::SelectItem, this, &TFormMain::lvStringsSelectItem);
  BindCommand(this, lvStrings, &TStringView::RowDoubleClicked, &TFormMain::lvStringsDblClick);
  connect(lvStrings, &TStringView::Resized, this, &TFormMain::lvStringsResize);
  connect(lvLangFiles, &TListView::SelectItem, this, &TFormMain::lvLangFilesSelectItem);
  BindCommand(this, lvLangFiles, &QTreeWidget::itemDoubleClicked, &TFormMain::btnOpenClick);
  BindCommand(this, btnOpen, &QPushButton::clicked, &TFormMain::btnOpenClick);
  BindCommand(this, btnNew, &QPushButton::clicked, &TFormMain::btnNewClick);
  BindCommand(this, btnBackup, &QPushButton::clicked, &TFormMain::btnBackupClick);
  BindCommand(this, btnDelete, &QPushButton::clicked, &TFormMain::btnDeleteClick);
  BindCommand(this, btnSave, &QPushButton::clicked, &TFormMain::btnSaveClick);
  BindCommand(this, btnApply, &QPushButton::clicked, &TFormMain::btnApplyClick);
  BindCommand(this, btnUndo, &QPushButton::clicked, &TFormMain::btnUndoClick);
  BindCommand(this, btnFind, &QPushButton::clicked, &TFormMain::btnFindClick);
  connect(labedtSearch, &TLabeledEdit::Entered, this, &TFormMain::labedtSearchEnter);
  connect(memDefString, &QPlainTextEdit::textChanged, this, &TFormMain::memDefStringChange);
  connect(memOldString, &QPlainTextEdit::textChanged, this, &TFormMain::memOldStringChange);
  connect(memEditString, &QPlainTextEdit::textChanged, this, &TFormMain::memEditStringChange);
  connect(memEditString, &TMemo::Entered, this, &TFormMain::memEditStringEnter);
  connect(memEditString, &TMemo::Exited, this, &TFormMain::memEditStringExit);
  BindCommand(this, mnuFileExit, &QAction::triggered, &TFormMain::mnuFileExitClick);
  BindCommand(this, mnuHelpAbout, &QAction::triggered, &TFormMain::mnuHelpAboutClick);
  connect(Splitter1, &QSplitter::splitterMoved, this, &TFormMain::Splitter1Moved);
  BindEditCommands();
  BindSession();
}

// The table on screen, the status bar and the buttons follow the session.
void TFormMain::BindSession() {
  connect(&Session, &TTranslationSession::TableReset, StringTableModel, &TStringTableModel::Reset);
  connect(&Session, &TTranslationSession::TableReset, btnUndo,
          [this] { btnUndo->setEnabled(false); });
  connect(&Session, &TTranslationSession::RowsAppended, StringTableModel,
          &TStringTableModel::ShowAppendedRows);
  connect(&Session, &TTranslationSession::RowChanged, StringTableModel,
          &TStringTableModel::RowChanged);
  connect(&Session, &TTranslationSession::CountersChanged, this, &TFormMain::ShowTranslatedCount);
  connect(&Session, &TTranslationSession::SavedChanged, this, &TFormMain::EnableSave);
  connect(&Session, &TTranslationSession::HistoryChanged, this, &TFormMain::EnableHistory);
  EnableHistory();
}

// The Save item of the File menu, the Edit menu between File and Help, and the
// keys of the edit box, each with its caption and its key.
void TFormMain::CreateEditMenu() {
  mnuFileSave = new QAction(QStringLiteral("&Salva"), this);
  mnuFileSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  mnuFile->insertAction(mnuFileExit, mnuFileSave);
  mnuFile->insertSeparator(mnuFileExit);

  mnuEdit = MainMenu1->addMenu(QStringLiteral("&Modifica"));
  const auto AddItem = [this](const char* Caption, const QKeySequence& Key) {
    QAction* Item = mnuEdit->addAction(QString::fromUtf8(Caption));
    Item->setShortcut(Key);
    return Item;
  };
  mnuEditUndo = AddItem("&Annulla modifica", Qt::CTRL | Qt::Key_Z);
  mnuEditRedo = AddItem("&Ripeti modifica", Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
  mnuEditRedo->setShortcuts({Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y});
  mnuEdit->addSeparator();
  mnuEditNextUntranslated = AddItem("&Successiva da tradurre", Qt::CTRL | Qt::Key_U);
  mnuEditPrevUntranslated = AddItem("&Precedente da tradurre", Qt::CTRL | Qt::SHIFT | Qt::Key_U);
  mnuEdit->addSeparator();
  mnuEditNextProblem = AddItem("S&uccessiva con problemi", Qt::Key_F8);
  mnuEditPrevProblem = AddItem("P&recedente con problemi", Qt::SHIFT | Qt::Key_F8);
  mnuEditCheckFile = AddItem("&Verifica file", QKeySequence());
  mnuEdit->addSeparator();
  mnuEditFind = AddItem("&Cerca", Qt::CTRL | Qt::Key_F);
  mnuEditFindNext = AddItem("&Trova successivo", Qt::Key_F3);

  const auto AddEditKeys = [this](const QList<QKeySequence>& Keys) {
    auto* Key = new QAction(memEditString);
    Key->setShortcuts(Keys);
    Key->setShortcutContext(Qt::WidgetShortcut);
    memEditString->addAction(Key);
    return Key;
  };
  actApplyAndNextUntranslated = AddEditKeys({Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter});
  actPrevTranslatable = AddEditKeys({Qt::CTRL | Qt::Key_Up});
  actNextTranslatable = AddEditKeys({Qt::CTRL | Qt::Key_Down});
}

// Save follows Salva; the Edit menu is there while a file is open, which the
// search box tells. The problems of the edited text follow its text, the
// reference text and the check box.
void TFormMain::BindEditCommands() {
  FollowEnabled(mnuFileSave, btnSave);
  for (QAction* Item : mnuEdit->actions())
    if (Item != mnuEditUndo && Item != mnuEditRedo)
      FollowEnabled(Item, labedtSearch);
  BindCommand(this, mnuEditUndo, &QAction::triggered, &TFormMain::mnuEditUndoClick);
  BindCommand(this, mnuEditRedo, &QAction::triggered, &TFormMain::mnuEditRedoClick);
  BindCommand(this, mnuFileSave, &QAction::triggered, &TFormMain::btnSaveClick);
  BindCommand(this, mnuEditNextUntranslated, &QAction::triggered,
              &TFormMain::mnuEditNextUntranslatedClick);
  BindCommand(this, mnuEditPrevUntranslated, &QAction::triggered,
              &TFormMain::mnuEditPrevUntranslatedClick);
  BindCommand(this, mnuEditNextProblem, &QAction::triggered, &TFormMain::mnuEditNextProblemClick);
  BindCommand(this, mnuEditPrevProblem, &QAction::triggered, &TFormMain::mnuEditPrevProblemClick);
  BindCommand(this, mnuEditCheckFile, &QAction::triggered, &TFormMain::mnuEditCheckFileClick);
  BindCommand(this, mnuEditFind, &QAction::triggered, &TFormMain::mnuEditFindClick);
  BindCommand(this, mnuEditFindNext, &QAction::triggered, &TFormMain::mnuEditFindNextClick);
  BindCommand(this, actApplyAndNextUntranslated, &QAction::triggered,
              &TFormMain::ApplyAndNextUntranslated);
  BindCommand(this, actPrevTranslatable, &QAction::triggered, &TFormMain::SelectPrevTranslatable);
  BindCommand(this, actNextTranslatable, &QAction::triggered, &TFormMain::SelectNextTranslatable);
  BindCommand(this, lnkDoubleApostrophes, &QLabel::linkActivated,
              &TFormMain::lnkDoubleApostrophesClick);
  connect(memEditString, &QPlainTextEdit::textChanged, this, &TFormMain::ShowEditProblems);
  connect(memDefString, &QPlainTextEdit::textChanged, this, &TFormMain::ShowEditProblems);
  connect(chkCheckSintax, &QCheckBox::toggled, this, &TFormMain::ShowEditProblems);
}

void TFormMain::FormCreate() {
  setWindowTitle(WindowCaption);
  StringTableModel->SetHeaderLabels({QStringLiteral("Id"), QStringLiteral("Stringa default"),
                                     QStringLiteral("Stringa file corrente")});
  mnuFile->setTitle(QStringLiteral("&File"));
  mnuFileExit->setText(QStringLiteral("&Esci"));
  mnuHelp->setTitle(QStringLiteral("&?"));
  mnuHelpAbout->setText(QStringLiteral("&Informazioni su..."));
}

void TFormMain::FormShow() {
  FormResize();
  lvStrings->resize(lvStrings->width(), lvStrings->height() + 1);
  lvStrings->resize(lvStrings->width(), lvStrings->height() - 1);
  // The minimum and the start size are outer sizes, frame included.
  const QMargins Frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const QSize Client(MinOuterWidth - Frame.left() - Frame.right(),
                     MinOuterHeight - Frame.top() - Frame.bottom());
  setMinimumSize(Client);
  resize(Client);
  Splitter1->setSizes({LangFilesMinWidth, Splitter1->width() - LangFilesMinWidth});
  Global->CenterWindow(this);
  CloseLangFile();
  labedtSearch->clear();
  lvLangFiles->ClearRows();
  RefreshLangFiles();
  OpenDefaultFile();
  sbStatus->SetPanelText(4, AppTitle + QLatin1Char(' ') + VersionText());

  BackupLangFiles();
  RestoreInterruptedSessions();
}

void TFormMain::FormResize() {
  pnlEditing->ArrangeMemos();
  const int OuterHeight = height() + (windowHandle() ? windowHandle()->frameMargins().top() +
                                                           windowHandle()->frameMargins().bottom()
                                                     : 0);
  const int UpperHeight = std::max(OuterHeight > 600 ? 450 : PaneMinHeight, LangFilesMinHeight);
  const int Total = Splitter2->height() - Splitter2->handleWidth();
  Splitter2->setSizes({UpperHeight, std::max(0, Total - UpperHeight)});
}

void TFormMain::Splitter1Moved() {
  const int Width = Splitter1->sizes().value(0);
  if (Width > 0 && Width <= LangFilesMinWidth)
    Splitter1->setSizes({0, Splitter1->width()});
}

void TFormMain::lvStringsResize() {
  pnlStrings->FitColumns();
}

void TFormMain::mnuFileExitClick() {
  close();
}

QString TFormMain::VersionText() {
  const TVersionInfo Info(TSpecialPaths::ExecutablePath());
  return Info.MajorVersion() + QLatin1Char('.') + Info.MinorVersion() + Info.ReleaseVersion() +
         QStringLiteral(" (build ") + Info.BuildNumber() + QLatin1Char(')');
}

void TFormMain::mnuHelpAboutClick() {
  const QString Text = TApplication::Title() + QLatin1Char(' ') + VersionText() +
                       QStringLiteral("\r\n\r\n") + windowTitle() + QStringLiteral("\r\n") +
                       QStringLiteral(" by ") + QStringLiteral("Quarnith di Dravelli");
  Global->ShowMessageBox(Text, QStringLiteral("Informazioni su..."), MB_ICONINFORMATION | MB_OK);
}

QString TFormMain::LangFolder() const {
  return Global->RemoveTrailingBackslashes(Global->SpecialPaths()->AppFolder());
}

QString TFormMain::LangFilePath(const QTreeWidgetItem* Item) const {
  return LangFolder() + QLatin1Char('/') + TListView::Caption(Item);
}

void TFormMain::showEvent(QShowEvent* Event) {
  QMainWindow::showEvent(Event);
  if (!Shown) {
    Shown = true;
    FormShow();
  }
}

void TFormMain::resizeEvent(QResizeEvent* Event) {
  QMainWindow::resizeEvent(Event);
  FormResize();
}

void TFormMain::closeEvent(QCloseEvent* Event) {
  bool CanClose = true;
  FormCloseQuery(CanClose);
  if (!CanClose) {
    Event->ignore();
    return;
  }
  FormClose();
  Event->accept();
}

void TFormMain::NativeWindowLost() {
  // An operation under way (a load that restores a journal) ends first, under
  // the lock.
  if (!RunsCommands()) {
    QTimer::singleShot(0, this, [this] { NativeWindowLost(); });
    return;
  }
  // The text typed and not applied goes to the journal while the lock is held.
  ApplyTypedText(lvStrings->SelectedIndex());
  // Hidden as a closed window is, so that no focus change reaches the window
  // while it is destroyed.
  hide();
  Session.Abandon();
  BackupLangFiles();
  // Not quit(), which would ask the windows to close, and so ask about the
  // unsaved edits in a window that is no more.
  QCoreApplication::exit(0);
}

void TFormMain::keyPressEvent(QKeyEvent* Event) {
  // Escape in the edit box throws away the text typed there; with nothing
  // typed it presses Annulla.
  if (Event->key() == Qt::Key_Escape && focusWidget() == memEditString && DiscardTypedText())
    return;
  if (PressDialogKey(this, Event->key()))
    return;
  QMainWindow::keyPressEvent(Event);
}

// A control that is disabled while it has the focus (Save after saving, Apply
// after applying) hands the focus on through here. It goes to the edit box, or
// to the string table when the edit box is disabled; when both are disabled the
// focus is cleared. It never goes to the next control of the tab order, where
// the next key typed would act unseen.
bool TFormMain::focusNextPrevChild(bool Next) {
  const QWidget* Focused = focusWidget();
  if (!Focused || Focused->isEnabled())
    return QMainWindow::focusNextPrevChild(Next);
  for (QWidget* Heir : {static_cast<QWidget*>(memEditString), static_cast<QWidget*>(lvStrings)})
    if (Heir->isEnabled() && Heir->isVisible()) {
      Heir->setFocus(Qt::OtherFocusReason);
      return true;
    }
  return false;
}
