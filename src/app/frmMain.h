#pragma once
// The main window: the language file list, the string table with its search,
// the editing panel, the menu and the status bar. Its controls, state fields and
// operations are public, as the fields of a form are. The operations are
// defined in the folder of their subsystem, one file per subject.

#include "core/filelock.h"
#include "core/langlookup.h"
#include "session/translationsession.h"
#include "ui/controls.h"
#include "ui/editingpane.h"
#include "ui/frmCheckFile.h"
#include "ui/langfilespane.h"
#include "ui/listview.h"
#include "ui/stringspane.h"
#include "ui/stringview.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSplitter>
#include <cstdint>
#include <functional>
#include <optional>

class TFormMain : public QMainWindow,
                  public TLangFilesControls,
                  public TStringsControls,
                  public TEditingControls {
  Q_OBJECT
public:
  explicit TFormMain(QWidget* Parent = nullptr);

  // Controls. The panes' own controls are fields of the window as well, named
  // as the panes name them.
  QFrame* pnlMainCont;
  QSplitter* Splitter2; // between the upper pane and the editing panel
  QFrame* pnlMain;
  TEditingPane* pnlEditing;
  QSplitter* Splitter1; // between the file list and the string table
  TLangFilesPane* pnlLangFiles;
  TStringsPane* pnlStrings;
  TStatusBar* sbStatus;
  TImageList ilIcons;
  QMenuBar* MainMenu1;
  QMenu* mnuFile;
  QAction* mnuFileSave;
  QAction* mnuFileExit;
  QMenu* mnuEdit;
  QAction* mnuEditUndo;
  QAction* mnuEditRedo;
  QAction* mnuEditNextUntranslated;
  QAction* mnuEditPrevUntranslated;
  QAction* mnuEditNextProblem;
  QAction* mnuEditPrevProblem;
  QAction* mnuEditFind;
  QAction* mnuEditFindNext;
  QAction* mnuEditCheckFile;
  // Keys of the edit box: Ctrl+Enter applies and goes to the next row to
  // translate; Ctrl+Up and Ctrl+Down go to the previous and next row that can
  // be translated (the row left keeps what was typed into it, as on any move).
  QAction* actApplyAndNextUntranslated;
  QAction* actPrevTranslatable;
  QAction* actNextTranslatable;
  QMenu* mnuHelp;
  QAction* mnuHelpAbout;

  // The translation session of the open file; the string table that lvStrings
  // shows is its own.
  TTranslationSession Session;
  const TStringTable& StringTable = Session.Table();
  TStringTableModel* StringTableModel;

  // State record, under the names the window shows it by. The open file, the
  // counters, the alignment width, the undo record and the saved and read-only
  // state are the session's own.
  const QString& strCurFile = Session.FileName();
  QString strDefFile;
  int64_t intFileStrings = 0;
  int64_t intSelFileLines = 0;
  const int64_t& intTranslated = StringTable.Translated();
  const int64_t& intTotal = StringTable.Total();
  const int32_t& intMaxIdLen = StringTable.MaxIdLen();
  const QString& strUndo = StringTable.UndoText();
  const int32_t& intUndoIndex = StringTable.UndoIndex();
  const bool& blnSaved = Session.IsSaved();
  const bool& blnLastBlank = StringTable.LastBlank();
  // True while the open file is shown read-only, because another program holds
  // its lock: nothing can be applied to it or saved.
  const bool& blnReadOnly = Session.ReadOnly();
  // The text of the edit box that its row already holds: the row's text when
  // the panel was filled, or the text last applied from it. Anything else in
  // the edit box was typed and is not applied yet.
  QString strEditApplied;

  // Window.
  void FormCreate();
  void FormShow();
  void FormResize();
  void FormCloseQuery(bool& CanClose);
  void FormClose();
  // The window system destroyed the native window, which nobody can then see or
  // close: the program ends as a close that cannot ask. Unsaved edits stay in
  // the journal, to be offered at the next start; the lock goes, and the
  // closing backups are made.
  void NativeWindowLost();
  void mnuFileExitClick();
  QString VersionText();
  void mnuHelpAboutClick();

  // Loading and saving.
  void LoadStrings(const QString& RowFile);
  // Runs a load of the session (of RowFile) with the wait window and the rows
  // shown as they are built, then reports its failures.
  void RunLoad(const std::function<TSessionErrors(const TBuildProgress&)>& Load,
               const QString& RowFile);
  QString FindRowId(int32_t StartRow);
  void SaveStrings(const QString& FileName);
  // Before a save of the open file: true when it may be written, because it
  // holds what this window last loaded or saved, or it is gone; or because
  // another program changed it meanwhile and the user, asked, agreed to
  // replace that version, of which a backup copy was then made.
  bool AskSaveOverOtherChanges();

  // Empties the string table; a selected row first loses its selection, and
  // text typed into it and not applied is dropped.
  void ClearStringRows();

  // Editing panel, apply and undo, find.
  void lvStringsSelectItem(int Index, bool Selected);
  void EnableEditing(bool Enable);
  void memDefStringChange();
  void memOldStringChange();
  void memEditStringChange();
  void memEditStringEnter();
  void memEditStringExit();
  void lvStringsDblClick();
  void lvStringsResize();
  void btnApplyClick();
  void btnUndoClick();
  // Walk the history of the edits of the open file: the last step taken back,
  // or the step taken back done again.
  void mnuEditUndoClick();
  void mnuEditRedoClick();
  void WalkHistory(TSessionErrors (TTranslationSession::*Walk)());
  // Undo and Redo of the Edit menu are there while there is a step to walk.
  void EnableHistory();
  // Fills the edit box with the row's text, all of it selected.
  void ShowRowText(int Index);
  // Stores the edit box's text in the row as Apply does (the wrapping, the
  // count, the undo record, the journal, the unsaved state), without moving on.
  // Returns the row the selection goes on to after it.
  int ApplyEditToRow(int Index);
  // True while the edit box holds text typed and not applied; never while the
  // file is read-only.
  bool HasTypedText() const;
  // Applies the text typed into the edit box to its row, Index, as Apply does
  // but without moving on. Does nothing when nothing was typed.
  void ApplyTypedText(int Index);
  // Puts the selected row's text back into the edit box over the text typed
  // there; false, with nothing done, when nothing was typed.
  bool DiscardTypedText();
  // Salva is enabled while there is something to save.
  void EnableSave();
  void labedtSearchEnter();
  void btnFindClick();

  // Moving through the table and the checks of the texts.
  void mnuEditNextUntranslatedClick();
  void mnuEditPrevUntranslatedClick();
  void mnuEditNextProblemClick();
  void mnuEditPrevProblemClick();
  void mnuEditFindClick();
  void mnuEditFindNextClick();
  void mnuEditCheckFileClick();
  void ApplyAndNextUntranslated();
  void SelectPrevTranslatable();
  void SelectNextTranslatable();
  // Selects the row, shows it and puts the focus into the edit box.
  void GoToRow(int Index);
  // Shows the problems of the edited text against the reference text, and the
  // offer to double its apostrophes when the syntax check finds one single.
  void ShowEditProblems();
  void lnkDoubleApostrophesClick();
  // The list of the problems of the open file, shown beside the window by
  // "Verifica file" until the table is emptied or replaced.
  QPointer<TFormCheckFile> dlgCheckFile;

  // Language file list and file commands.
  void RefreshLangFiles();
  void OpenDefaultFile();
  int32_t ReadFileInfo(const QString& FileName);
  void lvLangFilesSelectItem(QTreeWidgetItem* Item, bool Selected);
  void btnOpenClick();
  void btnNewClick();
  void btnBackupClick();
  void btnDeleteClick();
  void btnSaveClick();
  // Copies a file into its backup folder under its next free backup name; with
  // ShowMessages, says how it went. Returns why the copy could not be made;
  // empty when it was made, or when there is no such file to copy.
  QString BackupFile(const QString& FileName, bool ShowMessages);
  // A silent backup copy of a file that is about to be deleted or replaced:
  // true when the copy was made.
  bool BackupBeforeReplacing(const QString& FileName);
  // Leaves the window with no file open: an empty table, the editing panel
  // cleared and disabled, the search off, "Nessun file aperto" and the other
  // status panels at "-", nothing to save and nothing to undo.
  void CloseLangFile();
  // Shows the size, strings and date of a file just written in its row of the
  // file list, and in the information panel when that row is selected.
  void UpdateLangFileRow(const QString& FileName);
  // A backup of every translation file of the language folder, silent unless
  // copies cannot be made: that is said once for them all.
  void BackupLangFiles();
  // Opens a translation file into the string table once the unsaved edits of
  // the open file have been dealt with: its lock is taken (or it opens
  // read-only, or unprotected), the edits of an interrupted session are
  // offered, and its journal begins. A caller that asked about the file's
  // journal under the file's lock, and had its restore agreed to, passes that
  // lock (AgreedRestoreLock): the file opens under it and the journal is
  // restored without another question. Without a default file nothing is
  // loaded, and the open file stays the one that the table shows.
  void LoadLangFile(const QString& Path, std::optional<TFileLock> AgreedRestoreLock = {});
  // True while the open file has edits not saved: edits applied, or text typed
  // into the edit box and not applied.
  bool HasUnsavedEdits() const;
  // The close guard's question when there are unsaved edits: true when the
  // caller may go on (saved, or the edits discarded).
  bool AskSaveChanges();
  // Shows the count of translated strings in the status bar.
  void ShowTranslatedCount();

  // Recovery journal and file lock.
  // Shows the failures of an operation of the session, each with the context
  // of its step.
  // RowFile: the file whose rows a failed load was reading.
  void ReportSessionErrors(const TSessionErrors& Errors, const QString& RowFile = QString());
  // Asks whether the edits of an interrupted session, left in the journal of
  // a file, are to be restored.
  bool AskRestoreJournal(const QString& FileName, const TJournalContent& Content);
  // Ends the journal of the open file, whose edits were saved or discarded,
  // and gives up its lock.
  void ReleaseLangFile();
  // Shows that the file just loaded is read-only, since another program, Owner,
  // holds its lock.
  void ShowReadOnly(const TLockOwner& Owner);
  // Tells what a restore of a journal could not restore.
  void ShowRestoreShortfall(const TRestoreShortfall& Shortfall);
  // False, with a warning, while the open file is read-only.
  bool CanSaveLangFile();
  // At start-up: offers the edits of interrupted sessions of the language
  // folder's files; the first one restored is opened.
  void RestoreInterruptedSessions();

  // The language folder: the program folder without a trailing separator. Blanks
  // at the ends of a folder's name are part of it, so they are kept.
  QString LangFolder() const;
  // The full path of a row of the language file list, in the language folder.
  QString LangFilePath(const QTreeWidgetItem* Item) const;

protected:
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool focusNextPrevChild(bool Next) override;

private:
  // The value of Id in the file as it is on disk now, for the editing panel; a
  // failure is reported and gives nothing.
  QString PanelLookup(TFileLookup& Lookup, const QString& FileName, const QString& Id);
  TFileLookup DefLookup;
  TFileLookup CurLookup;

  void CreateControls();
  void CreateMenu();
  void CreateEditMenu();
  void BindEditCommands();
  void LoadIcons();
  void BindEvents();
  void BindSession();
  void Splitter1Moved();
  bool Shown = false;
};

extern TFormMain* FormMain;
