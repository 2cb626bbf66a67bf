#pragma once
// The main window: the language file list, the string table with its search,
// the editing panel, the menu and the status bar. Its controls, state fields and
// operations are public, as the fields of a form are. The operations are
// defined in the folder of their subsystem, one file per subject.

#include "app/frmCheckFile.h"
#include "common/untControls.h"
#include "common/untListView.h"
#include "common/untStringView.h"
#include "core/langlookup.h"
#include "core/stringtable.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSplitter>
#include <cstdint>

class TFormMain : public QMainWindow {
  Q_OBJECT
public:
  explicit TFormMain(QWidget* Parent = nullptr);

  // Controls.
  QFrame* pnlMainCont;
  QSplitter* Splitter2; // between the upper pane and the editing panel
  QFrame* pnlMain;
  QFrame* pnlEditing;
  QSplitter* Splitter1; // between the file list and the string table
  QFrame* pnlLangFiles;
  QFrame* pnlStrings;
  QFrame* Shape1;
  QLabel* labLangFilesTitle;
  TListView* lvLangFiles;
  QFrame* pnlSelFileInfo;
  QLabel* labSelLangFile;
  QLabel* labFileSize;
  QLabel* labNumStrings;
  QLabel* labDateTime;
  TButton* btnBackup;
  TButton* btnDelete;
  TButton* btnNew;
  TButton* btnOpen;
  TStringView* lvStrings;
  TLabeledEdit* labedtSearch;
  TButton* btnFind;
  QLabel* Image4;
  QFrame* pnlEditingMemos;
  QLabel* labDefString;
  QLabel* labOldString;
  QLabel* labEditString;
  TMemo* memDefString;
  TMemo* memOldString;
  TMemo* memEditString;
  TButton* btnApply;
  TButton* btnUndo;
  TButton* btnSave;
  QLabel* Image2;
  QLabel* Image3;
  QLabel* Image5;
  QCheckBox* chkCheckSintax;
  // The problems of the edited text, between Save and the check box, with the
  // offer to double the apostrophes of the text.
  QFrame* pnlEditProblems;
  QLabel* labEditProblems;
  QLabel* lnkDoubleApostrophes;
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
  // be translated, without applying.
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

  // Window.
  void FormCreate();
  void FormShow();
  void FormResize();
  void FormCloseQuery(bool& CanClose);
  void FormClose();
  void mnuFileExitClick();
  QString VersionText();
  void mnuHelpAboutClick();

  // Loading and saving.
  void LoadStrings(const QString& RowFile);
  void AddBlankRows(uint32_t Count);
  QString FindRowId(int32_t StartRow);
  void SaveStrings(const QString& FileName);

  // Empties the string table; a selected row first loses its selection.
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
  void BackupFile(const QString& FileName, bool ShowMessages);
  // Leaves the window with no file open: an empty table, the editing panel
  // cleared and disabled, the search off, "Nessun file aperto" and the other
  // status panels at "-", nothing to save and nothing to undo.
  void CloseLangFile();
  // Shows the size, strings and date of a file just written in its row of the
  // file list, and in the information panel when that row is selected.
  void UpdateLangFileRow(const QString& FileName);
  // A silent backup of every translation file of the language folder.
  void BackupLangFiles();
  // The close guard's question when there are unsaved edits: true when the
  // caller may go on (saved, or the edits discarded).
  bool AskSaveChanges();

  // The language folder, without a trailing separator.
  QString LangFolder() const;
  // The full path of a row of the language file list.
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
  void CreateEditProblems();
  void CreateEditMenu();
  void BindEditCommands();
  void LoadIcons();
  void BindEvents();
  void Splitter1Moved();
  bool Shown = false;
};

extern TFormMain* FormMain;
