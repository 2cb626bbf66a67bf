#pragma once
// The main window's layout: the status bar at the bottom; above it the upper
// pane and the editing panel, divided by Splitter2; the upper pane divided by
// Splitter1 between the file list and the string table.

#include "ui/controls.h"
#include "ui/editingpane.h"
#include "ui/langfilespane.h"
#include "ui/stringspane.h"

#include <QMainWindow>
#include <QSplitter>

namespace MainLayout {
// The window's minimum and start size, frame included.
constexpr int MinOuterWidth = 680;
constexpr int MinOuterHeight = 520;
constexpr int LangFilesMinWidth = 210;
constexpr int PaneMinHeight = 200;
// The file panel's minimum height, under which the upper pane never goes, so
// that its four buttons always show whole.
constexpr int LangFilesMinHeight = 249;
} // namespace MainLayout

// The panes and their frames, named as the window names them.
struct TMainLayoutControls {
  QFrame* pnlMainCont = nullptr;
  QSplitter* Splitter2 = nullptr;
  QFrame* pnlMain = nullptr;
  TEditingPane* pnlEditing = nullptr;
  QSplitter* Splitter1 = nullptr;
  TLangFilesPane* pnlLangFiles = nullptr;
  TStringsPane* pnlStrings = nullptr;
  TStatusBar* sbStatus = nullptr;
};

// Creates the panes in the window at their design sizes.
TMainLayoutControls CreateMainLayout(QMainWindow* Window);

// The window at its minimum size, which is also its start size, both outer
// sizes (frame included), with the file list at its minimum width.
void SetStartSize(QMainWindow* Window, QSplitter* Splitter1);
// The upper pane at its height for the window's outer height: taller in a
// tall window, never under the file panel's minimum.
void ArrangeUpperPane(QMainWindow* Window, QSplitter* Splitter2);
// A file list dragged to its minimum width or under folds away.
void FoldNarrowFileList(QSplitter* Splitter1);
