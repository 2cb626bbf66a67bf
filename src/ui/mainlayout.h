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

class TKeptPaneSize;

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
// The other languages pane's width when there is room for it; the editing
// panel takes the rest and never goes under its design width, so the other
// languages fold away in a window at its start size.
constexpr int OtherLangsStartWidth = 170;
constexpr int OtherLangsMinWidth = 100;
constexpr int EditingDesignWidth = 672;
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
  // The editing panel's height, and the other languages' width.
  TKeptPaneSize* PaneHeights = nullptr;
  TKeptPaneSize* OtherLangsWidth = nullptr;
};

// Creates the panes in the window at their design sizes.
TMainLayoutControls CreateMainLayout(QMainWindow* Window);

// The sizes of the two panes of a splitter. The second pane keeps its natural
// size: the one it was given, or the one the user gave it by dragging the
// splitter. The first pane takes the rest, never less than its minimum size, so
// that a bigger window gives its spare room to the first pane and a smaller one
// takes it from the second; the second folds away (size 0) when less than its
// own minimum is left for it. Splitter2 keeps so the editing panel's height
// (the string table takes the spare height), Splitter3 the other languages'
// width.
class TKeptPaneSize : public QObject {
public:
  TKeptPaneSize(QSplitter* Splitter, int NaturalSize, int FirstMinSize, int SecondMinSize = 0);

  int NaturalSize() const { return Natural; }
  // The second pane's natural size becomes Size, and the panes follow.
  void SetNaturalSize(int Size);
  // Gives the panes their sizes for the splitter's present size; done again
  // whenever the splitter is resized.
  void Arrange();
  // The size the two panes share.
  int PanesSize() const;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  QSplitter* Splitter;
  int Natural;
  int FirstMin;
  int SecondMin;
};

// The first-run layout: the window at its minimum size, which is also its start
// size, both outer sizes (frame included), with the file list at its minimum
// width and the upper pane at the file panel's minimum height.
void SetStartSize(QMainWindow* Window, const TMainLayoutControls& Layout);
// A file list dragged to its minimum width or under folds away.
void FoldNarrowFileList(QSplitter* Splitter1);
