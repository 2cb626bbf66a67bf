#pragma once
// The main window's menu: File, Edit, View and Help with their items and keys,
// and the keys of the edit box.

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
  QAction* mnuFileSave = nullptr;
  QAction* mnuFileExit = nullptr;
  QMenu* mnuEdit = nullptr;
  QAction* mnuEditUndo = nullptr;
  QAction* mnuEditRedo = nullptr;
  QAction* mnuEditNextUntranslated = nullptr;
  QAction* mnuEditPrevUntranslated = nullptr;
  QAction* mnuEditNextProblem = nullptr;
  QAction* mnuEditPrevProblem = nullptr;
  QAction* mnuEditFind = nullptr;
  QAction* mnuEditFindNext = nullptr;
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
