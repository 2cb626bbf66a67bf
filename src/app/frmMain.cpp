// The main window: controls and their layout, captions, menu, status bar, the
// first showing, the resize rules and the about box.

#include "app/frmMain.h"

#include "common/untAnchors.h"
#include "common/untAppVersion.h"
#include "common/untFonts.h"
#include "common/untGlobal.h"
#include "common/untSpecialPaths.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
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

QFrame* NewPanel(QWidget* Parent, bool Lowered) {
  auto* Panel = new QFrame(Parent);
  if (Lowered) {
    Panel->setFrameShape(QFrame::Panel);
    Panel->setFrameShadow(QFrame::Sunken);
    Panel->setLineWidth(1);
  }
  return Panel;
}

QFrame* NewWhitePanel(QWidget* Parent) {
  auto* Panel = new QFrame(Parent);
  Panel->setAutoFillBackground(true);
  QPalette Palette = Panel->palette();
  Palette.setColor(QPalette::Window, Qt::white);
  Panel->setPalette(Palette);
  return Panel;
}

QLabel* NewLabel(QWidget* Parent, bool Bold = false) {
  auto* Label = new QLabel(Parent);
  Label->setTextFormat(Qt::PlainText);
  if (Bold) {
    QFont Font = Label->font();
    Font.setBold(true);
    Label->setFont(Font);
  }
  return Label;
}

QLabel* NewPicture(QWidget* Parent, const QString& Resource, int Left, int Top, int Anchors) {
  auto* Picture = new QLabel(Parent);
  Picture->setPixmap(QIcon(Resource).pixmap(16, 16));
  PlaceControl(Picture, Left, Top, 16, 16, Anchors);
  return Picture;
}

TButton* NewButton(QWidget* Parent, int Left, int Top, int Anchors, bool TabStop) {
  auto* Button = new TButton(Parent);
  Button->setEnabled(false);
  Button->setAutoDefault(false);
  if (!TabStop)
    Button->setFocusPolicy(Qt::NoFocus);
  PlaceControl(Button, Left, Top, 75, 24, Anchors);
  return Button;
}

TMemo* NewMemo(QWidget* Parent, int Left, int Width, bool ReadOnly) {
  auto* Memo = new TMemo(Parent);
  Memo->setReadOnly(ReadOnly);
  if (ReadOnly)
    Memo->setFocusPolicy(Qt::NoFocus);
  Memo->setEnabled(false);
  Memo->setBackgroundRole(QPalette::Button);
  QPalette Palette = Memo->palette();
  Palette.setColor(QPalette::Base, Palette.color(QPalette::Button));
  Memo->setPalette(Palette);
  PlaceControl(Memo, Left, 24, Width, 131, akLeft | akTop | akBottom);
  return Memo;
}

// Widens a control anchored on the right to its caption, so that a substitute
// font wider than the designed one does not cut the caption off. It grows to
// the left no further than Leftmost, so that it covers nothing beside it.
void FitToCaption(QWidget* Control, int Leftmost) {
  const int Right = Control->x() + Control->width();
  const int Left = std::max(Leftmost, Right - Control->sizeHint().width());
  if (Left < Control->x())
    Control->setGeometry(Left, Control->y(), Right - Left, Control->height());
}

// The selection stays visible in the same colour when the list loses the focus.
void KeepSelectionVisible(QWidget* List) {
  QPalette Palette = List->palette();
  for (auto Role : {QPalette::Highlight, QPalette::HighlightedText})
    Palette.setColor(QPalette::Inactive, Role, Palette.color(QPalette::Active, Role));
  List->setPalette(Palette);
}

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

  pnlMainCont = NewPanel(this, false);
  setCentralWidget(pnlMainCont);
  auto* ContLayout = new QVBoxLayout(pnlMainCont);
  ContLayout->setContentsMargins(0, 0, 0, 0);
  Splitter2 = new QSplitter(Qt::Vertical, pnlMainCont);
  Splitter2->setHandleWidth(6);
  Splitter2->setOpaqueResize(false);
  Splitter2->setChildrenCollapsible(false);
  ContLayout->addWidget(Splitter2);

  pnlMain = NewPanel(Splitter2, false);
  pnlEditing = NewPanel(Splitter2, true);
  Splitter2->addWidget(pnlMain);
  Splitter2->addWidget(pnlEditing);
  for (QWidget* Pane : {static_cast<QWidget*>(pnlMain), static_cast<QWidget*>(pnlEditing)})
    Pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  Splitter2->setStretchFactor(1, 1);
  LimitSplitterDrag(Splitter2, {{pnlMain, LangFilesMinHeight}, {pnlEditing, PaneMinHeight}});

  auto* MainLayout = new QVBoxLayout(pnlMain);
  MainLayout->setContentsMargins(0, 0, 0, 0);
  Splitter1 = new QSplitter(Qt::Horizontal, pnlMain);
  Splitter1->setHandleWidth(6);
  Splitter1->setOpaqueResize(false);
  MainLayout->addWidget(Splitter1);
  pnlLangFiles = NewPanel(Splitter1, true);
  pnlStrings = NewPanel(Splitter1, false);
  Splitter1->addWidget(pnlLangFiles);
  Splitter1->addWidget(pnlStrings);
  pnlLangFiles->setMinimumHeight(LangFilesMinHeight);
  pnlLangFiles->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  pnlStrings->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setCollapsible(0, true);
  Splitter1->setCollapsible(1, false);
  LimitSplitterDrag(Splitter1, {{pnlStrings, LangFilesMinWidth}});

  // The language file panel, at its design size so that the anchors measure from it.
  pnlLangFiles->resize(210, 273);
  Shape1 = NewWhitePanel(pnlLangFiles);
  PlaceControl(Shape1, 1, 1, 208, 207, akAll);
  labLangFilesTitle = NewLabel(pnlLangFiles, true);
  PlaceControl(labLangFilesTitle, 6, 12, 171, 13, akLeft | akTop);
  lvLangFiles = new TListView(pnlLangFiles);
  lvLangFiles->setColumnCount(2);
  lvLangFiles->setHeaderHidden(true);
  lvLangFiles->setColumnWidth(0, 120);
  lvLangFiles->setColumnWidth(1, 76);
  lvLangFiles->SetColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  lvLangFiles->setFrameShape(QFrame::NoFrame);
  lvLangFiles->setFocusPolicy(Qt::ClickFocus);
  KeepSelectionVisible(lvLangFiles);
  PlaceControl(lvLangFiles, 5, 35, 200, 84, akAll);
  pnlSelFileInfo = NewWhitePanel(pnlLangFiles);
  pnlSelFileInfo->hide();
  PlaceControl(pnlSelFileInfo, 2, 123, 183, 81, akLeft | akBottom);
  labSelLangFile = NewLabel(pnlSelFileInfo, true);
  PlaceControl(labSelLangFile, 4, 4, 171, 13, akLeft | akTop);
  labFileSize = NewLabel(pnlSelFileInfo);
  PlaceControl(labFileSize, 16, 28, 161, 13, akLeft | akTop);
  labNumStrings = NewLabel(pnlSelFileInfo);
  PlaceControl(labNumStrings, 16, 44, 161, 13, akLeft | akTop);
  labDateTime = NewLabel(pnlSelFileInfo);
  PlaceControl(labDateTime, 16, 60, 161, 13, akLeft | akTop);
  btnBackup = NewButton(pnlLangFiles, 45, 212, akRight | akBottom, false);
  btnDelete = NewButton(pnlLangFiles, 128, 212, akRight | akBottom, false);
  btnNew = NewButton(pnlLangFiles, 45, 243, akRight | akBottom, false);
  btnOpen = NewButton(pnlLangFiles, 128, 243, akRight | akBottom, false);

  // The string table with its search line.
  pnlStrings->resize(456, 273);
  lvStrings = new TStringView(pnlStrings);
  StringTableModel = new TStringTableModel(Session.Table(), ilIcons, lvStrings);
  lvStrings->SetModel(StringTableModel);
  for (int Column = 0; Column < 3; ++Column)
    lvStrings->setColumnWidth(Column, Column == 0 ? 120 : 100);
  // Grid lines; styling the items also takes over their selected look.
  lvStrings->setStyleSheet(QStringLiteral(
      "QTreeView::item { border-right: 1px solid #d8d8d8; border-bottom: 1px solid #d8d8d8; }"
      "QTreeView::item:selected { background: palette(highlight); color: "
      "palette(highlighted-text); }"));
  KeepSelectionVisible(lvStrings);
  PlaceControl(lvStrings, 0, 8, 448, 225, akAll);
  labedtSearch = new TLabeledEdit(pnlStrings);
  PlaceControl(labedtSearch, 48, 242, 293, 21, akLeft | akRight | akBottom);
  btnFind = NewButton(pnlStrings, 350, 240, akRight | akBottom, false);
  Image4 = NewPicture(pnlStrings, QStringLiteral(":/icons/find.svg"), 432, 244, akRight | akBottom);

  // The editing panel.
  pnlEditing->resize(672, 168);
  pnlEditingMemos = NewPanel(pnlEditing, false);
  PlaceControl(pnlEditingMemos, 9, 1, 548, 160, akAll);
  labDefString = NewLabel(pnlEditingMemos);
  PlaceControl(labDefString, 0, 8, 153, 13, akLeft | akTop);
  labOldString = NewLabel(pnlEditingMemos);
  PlaceControl(labOldString, 168, 8, 161, 13, akLeft | akTop);
  labEditString = NewLabel(pnlEditingMemos);
  PlaceControl(labEditString, 337, 8, 193, 13, akLeft | akTop);
  memDefString = NewMemo(pnlEditingMemos, 0, 161, true);
  memOldString = NewMemo(pnlEditingMemos, 168, 161, true);
  memEditString = NewMemo(pnlEditingMemos, 336, 193, false);
  btnApply = NewButton(pnlEditing, 566, 24, akTop | akRight, true);
  btnUndo = NewButton(pnlEditing, 566, 56, akTop | akRight, true);
  btnSave = NewButton(pnlEditing, 566, 96, akTop | akRight, true);
  Image2 = NewPicture(pnlEditing, QStringLiteral(":/icons/apply.svg"), 648, 27, akTop | akRight);
  Image3 = NewPicture(pnlEditing, QStringLiteral(":/icons/undo.svg"), 648, 60, akTop | akRight);
  Image5 = NewPicture(pnlEditing, QStringLiteral(":/icons/save.svg"), 648, 100, akTop | akRight);
  chkCheckSintax = new QCheckBox(pnlEditing);
  PlaceControl(chkCheckSintax, 565, 139, 104, 17, akRight | akBottom);
  CreateEditProblems();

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
  connect(&Session, &TTranslationSession::TableReset, btnUndo, [this] { btnUndo->setEnabled(false); });
  connect(&Session, &TTranslationSession::RowsAppended, StringTableModel,
          &TStringTableModel::ShowAppendedRows);
  connect(&Session, &TTranslationSession::RowChanged, StringTableModel,
          &TStringTableModel::RowChanged);
  connect(&Session, &TTranslationSession::CountersChanged, this, &TFormMain::ShowTranslatedCount);
  connect(&Session, &TTranslationSession::SavedChanged, this, &TFormMain::EnableSave);
  const auto EnableHistory = [this] {
    mnuEditUndo->setEnabled(Session.CanUndo());
    mnuEditRedo->setEnabled(Session.CanRedo());
  };
  connect(&Session, &TTranslationSession::HistoryChanged, this, EnableHistory);
  EnableHistory();
}

// The problems of the edited text take the room between Save and the check box,
// hidden while there are none.
void TFormMain::CreateEditProblems() {
  pnlEditProblems = NewPanel(pnlEditing, false);
  PlaceControl(pnlEditProblems, 566, 126, 102, 9, akTop | akRight | akBottom);
  labEditProblems = NewLabel(pnlEditProblems);
  labEditProblems->setWordWrap(true);
  labEditProblems->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette Palette = labEditProblems->palette();
  Palette.setColor(QPalette::WindowText, ProblemColour);
  labEditProblems->setPalette(Palette);
  // A link rather than a button: it wraps when a font wider than the designed
  // one leaves no room for it on one line.
  lnkDoubleApostrophes = NewLabel(pnlEditProblems);
  lnkDoubleApostrophes->setTextFormat(Qt::RichText);
  lnkDoubleApostrophes->setText(QStringLiteral("<a href=\"raddoppia\">Raddoppia apostrofi</a>"));
  lnkDoubleApostrophes->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  lnkDoubleApostrophes->setWordWrap(true);
  lnkDoubleApostrophes->setToolTip(
      QStringLiteral("Raddoppia gli apostrofi singoli della stringa modificata"));
  auto* Layout = new QVBoxLayout(pnlEditProblems);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(2);
  Layout->addWidget(labEditProblems);
  Layout->addWidget(lnkDoubleApostrophes);
  Layout->addStretch(1);
  pnlEditProblems->hide();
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
  labLangFilesTitle->setText(QStringLiteral("Elenco file linguaggio:"));
  StringTableModel->SetHeaderLabels({QStringLiteral("Id"), QStringLiteral("Stringa default"),
                                     QStringLiteral("Stringa file corrente")});
  mnuFile->setTitle(QStringLiteral("&File"));
  mnuFileExit->setText(QStringLiteral("&Esci"));
  mnuHelp->setTitle(QStringLiteral("&?"));
  mnuHelpAbout->setText(QStringLiteral("&Informazioni su..."));
  memEditString->SetText(QString());
  memOldString->SetText(QString());
  memDefString->SetText(QString());
  btnApply->setText(QStringLiteral("Applica"));
  btnUndo->setText(QStringLiteral("Annulla"));
  btnNew->setText(QStringLiteral("Nuovo..."));
  btnOpen->setText(QStringLiteral("Apri"));
  for (QLabel* Label : {labSelLangFile, labFileSize, labNumStrings, labDateTime})
    Label->clear();
  labDefString->setText(QStringLiteral("Stringa riferimento:"));
  labOldString->setText(QStringLiteral("Stringa salvata:"));
  labEditString->setText(QStringLiteral("Stringa modificata:"));
  btnBackup->setText(QStringLiteral("Backup"));
  btnDelete->setText(QStringLiteral("Cancella"));
  labedtSearch->EditLabel()->setText(QStringLiteral("Cerca:"));
  btnFind->setText(QStringLiteral("Trova"));
  btnSave->setText(QStringLiteral("Salva"));
  btnSave->setEnabled(false);
  chkCheckSintax->setText(QStringLiteral("controlla sintassi"));
  chkCheckSintax->setChecked(true);
  FitToCaption(chkCheckSintax, pnlEditingMemos->geometry().right() + 3);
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
  const int W = pnlEditingMemos->width();
  const int H = pnlEditingMemos->height();
  const int MemoHeight = H - memDefString->y();
  const int MemoWidth = W / 3;
  int Left = memDefString->x();
  for (auto [Memo, Label] :
       {std::pair{memDefString, labDefString}, std::pair{memOldString, labOldString},
        std::pair{memEditString, labEditString}}) {
    Memo->setGeometry(Left, Memo->y(), MemoWidth, MemoHeight);
    Label->setGeometry(Left, Label->y(), MemoWidth, Label->height());
    Left += MemoWidth;
  }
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
  try {
    lvStrings->setColumnWidth(0, lvStrings->width() / 3 - 5);
    lvStrings->setColumnWidth(1, lvStrings->columnWidth(0) - 5);
    lvStrings->setColumnWidth(2, lvStrings->columnWidth(0) - 5);
  } catch (const std::exception&) {
    // The widths stay as far as they got.
  }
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
