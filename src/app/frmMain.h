#pragma once
// The main window: the language file list, the string table with its search,
// the editing panel, the menu and the status bar. Its controls, state fields and
// operations are public, as the fields of a form are. The operations are
// defined in the folder of their subsystem, one file per subject.

#include "app/frmCheckFile.h"
#include "common/untControls.h"
#include "common/untListView.h"
#include "common/untStringView.h"
#include "core/filelock.h"
#include "core/filestamp.h"
#include "core/journal.h"
#include "core/langlookup.h"
#include "core/stringtable.h"
#include "ui/editingpane.h"
#include "ui/langfilespane.h"
#include "ui/stringspane.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSplitter>
#include <cstdint>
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

  // The string table that lvStrings shows.
  TStringTable StringTable;
  TStringTableModel* StringTableModel;

  // State record. The counters, the alignment width and the undo record are
  // the string table's own.
  QString strCurFile;
  QString strDefFile;
  int64_t intFileStrings = 0;
  int64_t intSelFileLines = 0;
  int64_t& intTranslated = StringTable.intTranslated;
  int64_t& intTotal = StringTable.intTotal;
  int32_t& intMaxIdLen = StringTable.intMaxIdLen;
  QString& strUndo = StringTable.strUndo;
  int32_t& intUndoIndex = StringTable.intUndoIndex;
  bool blnSaved = false;
  bool& blnLastBlank = StringTable.blnLastBlank;
  // True while the open file is shown read-only, because another program holds
  // its lock: nothing can be applied to it or saved.
  bool blnReadOnly = false;
  // The text of the edit box that its row already holds: the row's text when
  // the panel was filled, or the text last applied from it. Anything else in
  // the edit box was typed and is not applied yet.
  QString strEditApplied;

  // The recovery journal and the lock of the open translation file.
  TJournal Journal;
  std::optional<TFileLock> FileLock;
  // The open translation file as this window last loaded or saved it.
  TFileStamp CurFileStamp;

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
  void AddBlankRows(uint32_t Count);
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
  // Fills the edit box with the row's text, all of it selected.
  void ShowRowText(int Index);
  // Stores the edit box's text in the row as Apply does (the wrapping, the
  // count, the undo record, the journal, the unsaved state), without moving on.
  void ApplyEditToRow(int Index);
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
  // How a file about to be opened is held: under its lock, which lets it be
  // edited and journaled; read-only, since another program holds its lock; or
  // unprotected, since its lock cannot be taken: it can be edited and saved,
  // but nothing journals its edits.
  enum class TLangFileHold { Locked, ReadOnly, Unprotected };
  // Takes the lock of a file about to be opened. Another program's lock is
  // told with a warning; a lock that cannot be taken is reported once, saying
  // that the edits of the file are not protected.
  TLangFileHold LockLangFile(const QString& FileName);
  // Ends the journal of the open file, whose edits were saved or discarded,
  // and gives up its lock.
  void ReleaseLangFile();
  // Asks whether the edits of an interrupted session, left in the journal of
  // a file, are to be restored. A journal not restored is kept aside as a
  // numbered copy.
  bool AskRestoreJournal(const QString& FileName);
  // Replays the journal on the file just loaded: the table shows its edits as
  // unsaved, with nothing to undo, and the journal goes on.
  void RestoreJournal();
  // Begins the journal of the file just loaded, or just saved, when its lock
  // is held.
  void BeginJournal();
  // Shows that the file just loaded is read-only.
  void ShowReadOnly();
  // Appends the row's text to the journal after an apply (or an undo).
  void JournalAppliedRow(int Index);
  // After a save of the open file: its journal ends and a new one begins.
  void RestartJournal();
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
  void Splitter1Moved();
  bool Shown = false;
};

extern TFormMain* FormMain;
