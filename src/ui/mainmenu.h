#pragma once
// The main window's menu: File, Edit, View and Help with their items and keys,
// and the keys of the edit box. The File menu holds the commands of the file
// list's buttons, the language folders, Save and Exit.

#include "ui/controls.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

// The menu's items, named as the window names them. The keys of the edit box:
// Ctrl+Enter applies and goes to the next row to translate; Ctrl+Up and
// Ctrl+Down go to the previous and next row that can be translated.
struct TMainMenuControls {
  QMenuBar* MainMenu1 = nullptr;
  QMenu* mnuFile = nullptr;
  QAction* mnuFileOpen = nullptr;
  QAction* mnuFileNew = nullptr;
  QAction* mnuFileBackup = nullptr;
  QAction* mnuFileDelete = nullptr;
  QAction* mnuFileOpenFolder = nullptr;
  QMenu* mnuFileRecentFolders = nullptr;
  QAction* mnuFileSave = nullptr;
  QAction* mnuFileExit = nullptr;
  QMenu* mnuEdit = nullptr;
  QAction* mnuEditUndo = nullptr;
  QAction* mnuEditRedo = nullptr;
  QAction* mnuEditCopyReference = nullptr;
  QAction* mnuEditNextUntranslated = nullptr;
  QAction* mnuEditPrevUntranslated = nullptr;
  QAction* mnuEditNextProblem = nullptr;
  QAction* mnuEditPrevProblem = nullptr;
  QAction* mnuEditFind = nullptr;
  QAction* mnuEditFindNext = nullptr;
  QAction* mnuEditReplace = nullptr;
  QAction* mnuEditFilter = nullptr;
  QAction* mnuEditCheckFile = nullptr;
  QAction* actApplyAndNextUntranslated = nullptr;
  QAction* actPrevTranslatable = nullptr;
  QAction* actNextTranslatable = nullptr;
  QMenu* mnuView = nullptr;
  QAction* mnuViewZoomIn = nullptr;
  QAction* mnuViewZoomOut = nullptr;
  QAction* mnuViewZoomReset = nullptr;
  QMenu* mnuHelp = nullptr;
  QAction* mnuHelpAbout = nullptr;
};

// Creates the menu in the window's menu bar, and the keys of EditBox. The
// captions of File, Exit, Help and About are the window's to set.
TMainMenuControls CreateMainMenu(QMainWindow* Window, TMemo* EditBox);
// Lists the folders in the menu of the recent folders, numbered from 1 in the
// order given, each item holding its folder as its data; the menu is disabled
// when there are none.
void ShowRecentFolders(QMenu* Menu, const QStringList& Folders);
