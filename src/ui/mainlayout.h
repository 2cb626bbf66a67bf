#pragma once
// The main window's layout: the status bar at the bottom; above it the upper
// pane and the lower pane, divided by Splitter2; the upper pane divided by
// Splitter1 between the file list and the string table; the lower pane divided
// by Splitter3 between the editing panel and the other languages.

#include "ui/controls.h"
#include "ui/editingpane.h"
#include "ui/langfilespane.h"
#include "ui/otherlangspane.h"
#include "ui/stringspane.h"

#include <QMainWindow>
#include <QSplitter>

class TPaneHeights;

namespace MainLayout {
// The window's minimum and start size, frame included.
constexpr int MinOuterWidth = 680;
constexpr int MinOuterHeight = 520;
constexpr int LangFilesMinWidth = 210;
constexpr int PaneMinHeight = 200;
// The editing panel's height in the design, before the first-run layout.
constexpr int EditingDesignHeight = 168;
// The file panel's minimum height, under which the upper pane never goes, so
// that its four buttons always show whole.
constexpr int LangFilesMinHeight = 249;
// The other languages pane's width at the start; the editing panel takes the rest.
constexpr int OtherLangsStartWidth = 170;
} // namespace MainLayout

// The panes and their frames, named as the window names them.
struct TMainLayoutControls {
  QFrame* pnlMainCont = nullptr;
  QSplitter* Splitter2 = nullptr;
  QFrame* pnlMain = nullptr;
  QSplitter* Splitter3 = nullptr;
  TEditingPane* pnlEditing = nullptr;
  TOtherLangsPane* pnlOtherLangs = nullptr;
  QSplitter* Splitter1 = nullptr;
  TLangFilesPane* pnlLangFiles = nullptr;
  TStringsPane* pnlStrings = nullptr;
  TStatusBar* sbStatus = nullptr;
  TPaneHeights* PaneHeights = nullptr;
};

// Creates the panes in the window at their design sizes.
TMainLayoutControls CreateMainLayout(QMainWindow* Window);

// The heights of the two panes of Splitter2. The lower pane keeps its
// natural height: the one of the first-run layout, or the one the user gave it
// by dragging the splitter. The upper pane takes the rest, never less than the
// file panel's minimum height, so that a taller window gives its spare height
// to the string table.
class TPaneHeights : public QObject {
public:
  TPaneHeights(QSplitter* Splitter2, QWidget* EditingPane, int EditingHeight);

  int EditingHeight() const { return NaturalHeight; }
  // The editing panel's natural height becomes Height, and the panes follow.
  void SetEditingHeight(int Height);
  // The upper pane at the file panel's minimum height, the editing panel with
  // the rest as its natural height.
  void SetFirstRunHeights();
  // Gives the panes their heights for the splitter's present height.
  void Arrange();

private:
  // The height the two panes share.
  int PanesHeight() const;

  QSplitter* Splitter;
  QWidget* Editing;
  int NaturalHeight;
};

// The first-run layout: the window at its minimum size, which is also its start
// size, both outer sizes (frame included), with the file list at its minimum
// width and the upper pane at the file panel's minimum height.
void SetStartSize(QMainWindow* Window, const TMainLayoutControls& Layout);
// A file list dragged to its minimum width or under folds away.
void FoldNarrowFileList(QSplitter* Splitter1);
