#pragma once
// The main window: the language file list, the string table with its search,
// the editing panel, the menu and the status bar. Its controls, state fields and
// operations are public, as the fields of a form are. The operations are
// defined in the folder of their subsystem, one file per subject.

#include "app/editing/otherlanguagesreader.h"
#include "app/editing/spellchecking.h"
#include "app/files/workfolder.h"
#include "app/review/reviewcommands.h"
#include "core/filelock.h"
#include "core/langlookup.h"
#include "session/sessionreferences.h"
#include "session/translationsession.h"
#include "ui/frmCheckFile.h"
#include "ui/frmReplace.h"
#include "ui/mainlayout.h"
#include "ui/mainmenu.h"
#include "ui/stringview.h"
#include "ui/windowstate.h"
#include "ui/zoom.h"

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
  // The rows of the table by their reference text, for the suggestions and the
  // rule of equal references; it follows the session before anything else.
  TSessionReferences References{Session};
  TStringTableModel* StringTableModel;
  // The zoom of the tables and edit boxes, and what the window keeps between runs.
  TZoom* Zoom;
  TWindowState WindowState;
  // The review of the rows whose reference text changed: its menu items, the
  // count in the status bar, what changed in the editing panel.
  TReviewCommands* Review;

  // State record; most of it is the session's own.
  const QString& strCurFile = Session.FileName();
  QString strDefFile;
  int64_t intFileStrings = 0;
  int64_t intSelFileLines = 0;
  const int64_t& intTranslated = StringTable.Translated();
  const int64_t& intTotal = StringTable.Total();
  const int32_t& intMaxIdLen = StringTable.MaxIdLen();
  const TAnsiText& strUndo = StringTable.UndoText();
  const int32_t& intUndoIndex = StringTable.UndoIndex();
  const bool& blnSaved = Session.IsSaved();
  const bool& blnLastBlank = StringTable.LastBlank();
  const bool& blnReadOnly = Session.ReadOnly();
  // The edit box's text that its row holds; anything else there was typed.
  QString strEditApplied;

  // Window.
  void FormCreate();
  void FormShow();
  void FormResize();
  void FormCloseQuery(bool& CanClose);
  void FormClose();
  void NativeWindowLost();
  void mnuFileExitClick();
  QString VersionText();
  void mnuHelpAboutClick();

  // Loading and saving; RunLoad runs a load of the session with the wait window.
  void LoadStrings(const QString& RowFile);
  void RunLoad(const std::function<TSessionErrors(const TBuildProgress&)>& Load,
               const QString& RowFile);
  QString FindRowId(int32_t StartRow);
  void SaveStrings(const QString& FileName);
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
  void WalkHistory(TTranslationSession::TWalkOutcome (TTranslationSession::*Walk)());
  void EnableHistory();
  void EnableSave();
  void labedtSearchEnter();
  void btnFindClick();
  // The text typed into the edit box and not applied.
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
  void GoToRow(int Index);
  // The filter bar: Ctrl+L reaches it; the table shows what it lets through.
  void mnuEditFilterClick();
  void FilterRows(const TRowMatcher& Matcher);
  void ShowEditProblems();
  void lnkDoubleApostrophesClick();
  QPointer<TFormCheckFile> dlgCheckFile;
  // The spell check of the open file: the edit box, the table and its checks.
  TSpellChecking* Spelling;
  // Cerca e sostituisci over the table, applied as one step.
  void mnuEditReplaceClick();
  QPointer<TFormReplace> dlgReplace;
  // The other languages of the folder beside the row shown, read in the background.
  TOtherLanguagesReader* OtherLanguages;
  void ShowOtherLanguages(int Index);
  // Reuse: the reference copied, the suggestions, the offer to apply alike
  // (for the row intAlikeRow, -1 when none is offered).
  void mnuEditCopyReferenceClick();
  void TakeSuggestion(int Number);
  void ShowSuggestions();
  void OfferApplyAlike(int Index);
  void lnkApplyAlikeClick();
  void PutIntoEditBox(const QString& Text);
  int intAlikeRow = -1;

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
  void CloseLangFile();
  void UpdateLangFileRow(const QString& FileName);
  // A caller that had a restore agreed to under the file's lock passes the lock.
  void LoadLangFile(const QString& Path, std::optional<TFileLock> AgreedRestoreLock = {});
  bool HasUnsavedEdits() const;
  bool AskSaveChanges();

  // Recovery journal and file lock.
  void ReleaseLangFile();
  void ShowReadOnly(const TLockOwner& Owner);
  bool CanSaveLangFile();
  void RestoreInterruptedSessions();

  // Working on another language folder: the window fills for it as at start.
  void ShowLangFolder();
  void mnuFileOpenFolderClick();
  void SwitchLangFolder(const QString& Folder);

  // The language folder, and the path of a row of the file list in it.
  TWorkFolder WorkFolder;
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
  // Goes to the row found, or tells NoneText; SearchStart applies typed text.
  void GoToFoundRow(const QString& Context, const QString& NoneText,
                    const std::function<qsizetype()>& Find);
  qsizetype SearchStart();
  void ShowCheckFile(const std::vector<TFormCheckFile::TEntry>& Entries);
  void BindEvents();
  void BindEditCommands();
  void BindSession();
  bool Shown = false;
};

extern TFormMain* FormMain;
