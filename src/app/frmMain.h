#pragma once
// The main window: the language file list, the string table with its search,
// the editing panel, the menu and the status bar. Its controls, state fields and
// operations are public, as the fields of a form are. The operations are
// defined in the folder of their subsystem, one file per subject.

#include "core/filelock.h"
#include "core/langlookup.h"
#include "session/translationsession.h"
#include "ui/frmCheckFile.h"
#include "ui/mainlayout.h"
#include "ui/mainmenu.h"
#include "ui/stringview.h"

#include <QPointer>
#include <cstdint>
#include <functional>
#include <optional>

class TFormMain : public QMainWindow,
                  public TMainLayoutControls,
                  public TMainMenuControls,
                  public TLangFilesControls,
                  public TStringsControls,
                  public TEditingControls {
  Q_OBJECT
public:
  explicit TFormMain(QWidget* Parent = nullptr);

  TImageList ilIcons;
  // The translation session of the open file; lvStrings shows its table.
  TTranslationSession Session;
  const TStringTable& StringTable = Session.Table();
  TStringTableModel* StringTableModel;

  // State record. The open file, the counters, the alignment width, the undo
  // record and the saved and read-only state are the session's own; while the
  // file is read-only (another program holds its lock) nothing is applied or saved.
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
  const bool& blnReadOnly = Session.ReadOnly();
  // The text of the edit box that its row already holds: the row's text when
  // the panel was filled, or the text last applied from it. Anything else in
  // the edit box was typed and is not applied yet.
  QString strEditApplied;

  // Window. A native window that the window system destroyed ends the program
  // as a close that cannot ask: unsaved edits stay in the journal.
  void FormCreate();
  void FormShow();
  void FormResize();
  void FormCloseQuery(bool& CanClose);
  void FormClose();
  void NativeWindowLost();
  void mnuFileExitClick();
  QString VersionText();
  void mnuHelpAboutClick();

  // Loading and saving. RunLoad runs a load of the session (of RowFile) with the
  // wait window and the rows shown as they are built, then reports its failures.
  void LoadStrings(const QString& RowFile);
  void RunLoad(const std::function<TSessionErrors(const TBuildProgress&)>& Load,
               const QString& RowFile);
  QString FindRowId(int32_t StartRow);
  void SaveStrings(const QString& FileName);
  // Empties the string table, dropping text typed and not applied.
  void ClearStringRows();
  void ShowTranslatedCount();

  // Editing panel, apply and undo, the history of the edits, find.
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
  void mnuEditUndoClick();
  void mnuEditRedoClick();
  void WalkHistory(TSessionErrors (TTranslationSession::*Walk)());
  void EnableHistory();
  void EnableSave();
  void labedtSearchEnter();
  void btnFindClick();
  // Text typed into the edit box and not applied: its row's text in the edit
  // box, all of it selected (ShowRowText); applied as Apply does without moving
  // on, returning the row the selection goes on to (ApplyEditToRow), only when
  // typed (ApplyTypedText); thrown away (DiscardTypedText, false when none).
  void ShowRowText(int Index);
  int ApplyEditToRow(int Index);
  bool HasTypedText() const;
  void ApplyTypedText(int Index);
  bool DiscardTypedText();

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
  void ShowEditProblems();
  void lnkDoubleApostrophesClick();
  // The problems of the open file beside the window, until the table changes.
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
  QString BackupFile(const QString& FileName, bool ShowMessages);
  // Leaves the window with no file open and nothing to save or undo.
  void CloseLangFile();
  // Shows the size, strings and date of a file just written in the file list.
  void UpdateLangFileRow(const QString& FileName);
  // Opens a translation file once the unsaved edits are dealt with: under its
  // lock (or read-only, or unprotected), with the edits of an interrupted
  // session offered, or restored without a question under AgreedRestoreLock,
  // the lock a caller held while the restore was agreed to. Without a default
  // file nothing is loaded.
  void LoadLangFile(const QString& Path, std::optional<TFileLock> AgreedRestoreLock = {});
  // Edits applied and not saved, or text typed and not applied.
  bool HasUnsavedEdits() const;
  // True when the caller may go on: the edits saved, or discarded.
  bool AskSaveChanges();

  // Recovery journal and file lock.
  void ReleaseLangFile();
  void ShowReadOnly(const TLockOwner& Owner);
  // False, with a warning, while the open file is read-only.
  bool CanSaveLangFile();
  // Offers the edits of the interrupted sessions of the language folder's
  // files; the first one restored is opened.
  void RestoreInterruptedSessions();

  // The language folder (without a trailing separator, blanks at the ends kept),
  // and the full path of a row of the file list in it.
  QString LangFolder() const;
  QString LangFilePath(const QTreeWidgetItem* Item) const;

protected:
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool focusNextPrevChild(bool Next) override;

private:
  TFileLookup DefLookup;
  TFileLookup CurLookup;
  void ShowRowTexts(int Index);
  void ShowLoadedFile();
  void ShowCheckFile(const std::vector<TFormCheckFile::TEntry>& Entries);
  void BindEvents();
  void BindEditCommands();
  void BindSession();
  void Splitter1Moved();
  bool Shown = false;
};

extern TFormMain* FormMain;
