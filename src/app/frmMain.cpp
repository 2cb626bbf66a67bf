// The main window: its making, the wiring of its controls, showing, resizing,
// closing and the about box.

#include "app/frmMain.h"

#include "app/files/backupcopies.h"
#include "common/untAppVersion.h"
#include "common/untGlobal.h"
#include "common/untSpecialPaths.h"
#include "ui/fonts.h"
#include "ui/shortcutpriority.h"
#include "ui/taborder.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

TFormMain* FormMain = nullptr;

// The compiled-in icons; the resource system needs this outside any namespace.
static void InitResources() {
  Q_INIT_RESOURCE(resources);
}

using namespace MainLayout;

namespace {

const QString AppTitle = QStringLiteral("OrvaneTranslator");
const QString WindowCaption = QStringLiteral("Traduttore per OrvaneInstaller Studio");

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
  for (const char* Name : {"flags_grey", "flags_colour", "status_translated", "status_untranslated",
                           "status_nodefault"})
    ilIcons.Add(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(Name))));
  setWindowIcon(ilIcons.Icon(1));
  TMainLayoutControls::operator=(CreateMainLayout(this));
  TLangFilesControls::operator=(*pnlLangFiles);
  TStringsControls::operator=(*pnlStrings);
  TEditingControls::operator=(*pnlEditing);
  StringTableModel = new TStringTableModel(References.Index(), ilIcons, lvStrings);
  OtherLanguages = new TOtherLanguagesReader(this);
  pnlStrings->SetModel(StringTableModel);
  TMainMenuControls::operator=(CreateMainMenu(this, memEditString));
  Spelling = new TSpellChecking(
      memEditString, mnuEdit, sbStatus, [this] { return chkCheckSintax->isChecked(); }, this);
  Review = new TReviewCommands(this);
  SetMainTabOrder(*pnlLangFiles, *pnlStrings, *pnlEditing);
  QWidget::setTabOrder(lnkDoubleApostrophes, pnlOtherLangs->lvOtherLangs);
  GiveShortcutsPriority(this);
  Zoom = new TZoom(this, {lvStrings, lvLangFiles, memDefString, memOldString, memEditString,
                          pnlOtherLangs->lvOtherLangs});
  WindowState =
      TWindowState(this, Splitter1, PaneHeights, OtherLangsWidth, pnlStrings->Columns, Zoom);
  setMinimumSize(MinOuterWidth, MinOuterHeight);
  BindEvents();
  WatchNativeWindowLoss(this, [this] { NativeWindowLost(); });
  FormCreate();
}

void TFormMain::BindEvents() {
  connect(lvStrings, &TStringView::SelectItem, this, &TFormMain::lvStringsSelectItem);
  connect(lvStrings, &TStringView::SelectItem, this, &TFormMain::ShowSuggestions);
  BindCommand(this, lvStrings, &TStringView::RowDoubleClicked, &TFormMain::lvStringsDblClick);
  connect(lvStrings, &TStringView::Resized, this, &TFormMain::lvStringsResize);
  connect(lvLangFiles, &TListView::SelectItem, this, &TFormMain::lvLangFilesSelectItem);
  BindCommand(this, lvLangFiles, &QTreeWidget::itemDoubleClicked, &TFormMain::btnOpenClick);
  for (const auto& [Button, Click] : {std::pair{btnOpen, &TFormMain::btnOpenClick},
                                      {btnNew, &TFormMain::btnNewClick},
                                      {btnBackup, &TFormMain::btnBackupClick},
                                      {btnDelete, &TFormMain::btnDeleteClick},
                                      {btnSave, &TFormMain::btnSaveClick},
                                      {btnApply, &TFormMain::btnApplyClick},
                                      {btnUndo, &TFormMain::btnUndoClick},
                                      {btnFind, &TFormMain::btnFindClick}})
    BindCommand(this, Button, &QPushButton::clicked, Click);
  connect(labedtSearch, &TLabeledEdit::Entered, this, &TFormMain::labedtSearchEnter);
  connect(memDefString, &QPlainTextEdit::textChanged, this, &TFormMain::memDefStringChange);
  connect(memOldString, &QPlainTextEdit::textChanged, this, &TFormMain::memOldStringChange);
  connect(memEditString, &QPlainTextEdit::textChanged, this, &TFormMain::memEditStringChange);
  connect(memEditString, &TMemo::Entered, this, &TFormMain::memEditStringEnter);
  connect(memEditString, &TMemo::Exited, this, &TFormMain::memEditStringExit);
  BindCommand(this, mnuFileOpenFolder, &QAction::triggered, &TFormMain::mnuFileOpenFolderClick);
  connect(mnuFile, &QMenu::aboutToShow, this,
          [this] { ShowRecentFolders(mnuFileRecentFolders, RecentFolders()); });
  connect(mnuFileRecentFolders, &QMenu::triggered, this, [this](const QAction* Item) {
    if (RunsCommands())
      SwitchLangFolder(Item->data().toString());
  });
  connect(Splitter1, &QSplitter::splitterMoved, this, [this] { FoldNarrowFileList(Splitter1); });
  BindEditCommands();
  BindSession();
}

// The table on screen, the status bar and the buttons follow the session.
void TFormMain::BindSession() {
  connect(&Session, &TTranslationSession::TableReset, StringTableModel, &TStringTableModel::Reset);
  connect(&Session, &TTranslationSession::TableReset, Spelling,
          [this] { Spelling->FollowFile(strCurFile); });
  connect(Spelling, &TSpellChecking::SpellerChanged, StringTableModel,
          &TStringTableModel::SetSpeller);
  connect(&Session, &TTranslationSession::TableReset, btnUndo,
          [this] { btnUndo->setEnabled(false); });
  connect(&Session, &TTranslationSession::RowsAppended, StringTableModel,
          &TStringTableModel::ShowAppendedRows);
  connect(&Session, &TTranslationSession::RowChanged, StringTableModel,
          &TStringTableModel::RowChanged);
  connect(&Session, &TTranslationSession::RowSpanChanged, StringTableModel,
          &TStringTableModel::ShowRows);
  connect(&Session, &TTranslationSession::CountersChanged, this, &TFormMain::ShowTranslatedCount);
  connect(&Session, &TTranslationSession::CountersChanged, StringTableModel,
          &TStringTableModel::ShowAlikeChanges);
  // Any step of the history ends the offer to apply alike; an apply makes its own.
  connect(&Session, &TTranslationSession::HistoryChanged, this, [this] {
    intAlikeRow = -1;
    pnlReuse->Withdraw();
    ShowSuggestions();
  });
  connect(&Session, &TTranslationSession::SavedChanged, this, &TFormMain::EnableSave);
  connect(&Session, &TTranslationSession::HistoryChanged, this, &TFormMain::EnableHistory);
  EnableHistory();
  connect(&Session, &TTranslationSession::TableReset, OtherLanguages,
          [this] { OtherLanguages->Follow(strCurFile); });
  connect(OtherLanguages, &TOtherLanguagesReader::Read, this,
          [this] { ShowOtherLanguages(lvStrings->SelectedIndex()); });
  // Cerca e sostituisci is there while the open file takes edits, as Apply.
  const auto EnableReplace = [this] {
    mnuEditReplace->setEnabled(!strCurFile.isEmpty() && !blnReadOnly);
  };
  connect(&Session, &TTranslationSession::HistoryChanged, mnuEditReplace, EnableReplace);
  EnableReplace();
}

// The items of the File menu follow their buttons; the Edit menu is there while
// a file is open, which the search box tells. The problems of the edited text
// follow its text, the reference text and the check box.
void TFormMain::BindEditCommands() {
  for (const auto& [Item, Button] : {std::pair{mnuFileOpen, btnOpen},
                                     {mnuFileNew, btnNew},
                                     {mnuFileBackup, btnBackup},
                                     {mnuFileDelete, btnDelete},
                                     {mnuFileSave, btnSave}})
    FollowEnabled(Item, Button);
  for (QAction* Item : mnuEdit->actions())
    if (Item != mnuEditUndo && Item != mnuEditRedo && Item != mnuEditReplace)
      FollowEnabled(Item, labedtSearch);
  for (const auto& [Item, Command] :
       {std::pair{mnuFileOpen, &TFormMain::btnOpenClick},
        {mnuFileNew, &TFormMain::btnNewClick},
        {mnuFileBackup, &TFormMain::btnBackupClick},
        {mnuFileDelete, &TFormMain::btnDeleteClick},
        {mnuFileSave, &TFormMain::btnSaveClick},
        {mnuFileExit, &TFormMain::mnuFileExitClick},
        {mnuHelpAbout, &TFormMain::mnuHelpAboutClick},
        {mnuEditUndo, &TFormMain::mnuEditUndoClick},
        {mnuEditRedo, &TFormMain::mnuEditRedoClick},
        {mnuEditNextUntranslated, &TFormMain::mnuEditNextUntranslatedClick},
        {mnuEditPrevUntranslated, &TFormMain::mnuEditPrevUntranslatedClick},
        {mnuEditNextProblem, &TFormMain::mnuEditNextProblemClick},
        {mnuEditPrevProblem, &TFormMain::mnuEditPrevProblemClick},
        {mnuEditCheckFile, &TFormMain::mnuEditCheckFileClick},
        {mnuEditFind, &TFormMain::mnuEditFindClick},
        {mnuEditFindNext, &TFormMain::mnuEditFindNextClick},
        {mnuEditReplace, &TFormMain::mnuEditReplaceClick},
        {mnuEditFilter, &TFormMain::mnuEditFilterClick},
        {actApplyAndNextUntranslated, &TFormMain::ApplyAndNextUntranslated},
        {actPrevTranslatable, &TFormMain::SelectPrevTranslatable},
        {actNextTranslatable, &TFormMain::SelectNextTranslatable},
        {actDoubleApostrophes, &TFormMain::lnkDoubleApostrophesClick},
        {mnuEditCopyReference, &TFormMain::mnuEditCopyReferenceClick}})
    BindCommand(this, Item, &QAction::triggered, Command);
  connect(pnlReuse, &TReusePane::SuggestionChosen, this, [this](int Number) {
    if (RunsCommands())
      TakeSuggestion(Number);
  });
  BindCommand(this, pnlReuse, &TReusePane::ApplyAlikeChosen, &TFormMain::lnkApplyAlikeClick);
  for (const auto& [Item, Step] : {std::pair{mnuViewZoomIn, &TZoom::ZoomIn},
                                   {mnuViewZoomOut, &TZoom::ZoomOut},
                                   {mnuViewZoomReset, &TZoom::Reset}})
    connect(Item, &QAction::triggered, Zoom, Step);
  BindCommand(this, lnkDoubleApostrophes, &QLabel::linkActivated,
              &TFormMain::lnkDoubleApostrophesClick);
  connect(memEditString, &QPlainTextEdit::textChanged, this, &TFormMain::ShowEditProblems);
  connect(pnlFilter, &TFilterBar::FilterChanged, this, &TFormMain::FilterRows);
  connect(memDefString, &QPlainTextEdit::textChanged, this, &TFormMain::ShowEditProblems);
  connect(chkCheckSintax, &QCheckBox::toggled, this, &TFormMain::ShowEditProblems);
  connect(chkCheckSintax, &QCheckBox::toggled, Spelling, &TSpellChecking::Rehighlight);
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
  SetStartSize(this, *this);
  Global->CenterWindow(this);
  WindowState.Restore();
  sbStatus->SetPanelText(4, AppTitle + QLatin1Char(' ') + VersionText());
  ShowLangFolder();
}

// Fills the window for the language folder: no file open, the folder's files
// and its reference file, the backups of its translation files, and the edits
// of its interrupted sessions offered.
void TFormMain::ShowLangFolder() {
  CloseLangFile();
  labedtSearch->clear();
  lvLangFiles->ClearRows();
  pnlLangFiles->setToolTip(QStringLiteral("Cartella dei file linguaggio: ") + LangFolder());
  strDefFile.clear();
  RefreshLangFiles();
  OpenDefaultFile();
  BackupLangFolder(LangFolder());
  // The first thing to do in a folder is to choose a file.
  lvLangFiles->setFocus(Qt::OtherFocusReason);
  RestoreInterruptedSessions();
}

void TFormMain::FormResize() {
  pnlEditing->ArrangeMemos();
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
  return WorkFolder.Path();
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
  WindowState.Save();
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
  WindowState.Save();
  // Hidden as a closed window is, so that no focus change reaches the window
  // while it is destroyed.
  hide();
  Session.Abandon();
  BackupLangFolder(LangFolder());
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
