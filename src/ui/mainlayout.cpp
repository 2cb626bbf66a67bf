/*
 * Builds the nested splitters and panes of a main window and keeps their sizes as the window
 * changes. CreateMainLayout makes the controls from the outside in and ties a TKeptPaneSize to two
 * of the splitters, which shares the space again on each resize from the natural size it
 * remembers. SetStartSize works on the finished layout: it sizes the window first and derives the
 * panes' sizes from the room that results.
 */
#include "ui/mainlayout.h"

#include <QEvent>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

using namespace MainLayout;

namespace {

QSplitter* NewSplitter(Qt::Orientation Orientation, QWidget* Parent) {
  auto* Splitter = new QSplitter(Orientation, Parent);
  Splitter->setHandleWidth(6);
  // The panes change when the handle is released, not while it moves, so splitterMoved and the
  // work tied to it come once per mouse drag.
  Splitter->setOpaqueResize(false);
  return Splitter;
}

// A frame whose one child fills it.
QVBoxLayout* FillingLayout(QFrame* Frame) {
  auto* Layout = new QVBoxLayout(Frame);
  Layout->setContentsMargins(0, 0, 0, 0);
  return Layout;
}

} // namespace

TMainLayoutControls CreateMainLayout(QMainWindow* Window) {
  TMainLayoutControls L;
  L.sbStatus = new TStatusBar({160, 100, 100, 160, 50}, Window);
  L.sbStatus->setFixedHeight(19);
  Window->setStatusBar(L.sbStatus);

  L.pnlMainCont = new QFrame(Window);
  Window->setCentralWidget(L.pnlMainCont);
  L.Splitter2 = NewSplitter(Qt::Vertical, L.pnlMainCont);
  L.Splitter2->setChildrenCollapsible(false);
  FillingLayout(L.pnlMainCont)->addWidget(L.Splitter2);

  L.pnlMain = new QFrame(L.Splitter2);
  L.Splitter2->addWidget(L.pnlMain);
  L.Splitter1 = NewSplitter(Qt::Horizontal, L.pnlMain);
  FillingLayout(L.pnlMain)->addWidget(L.Splitter1);
  // The panes are made in the order that Tab goes through their controls.
  L.pnlLangFiles = new TLangFilesPane(L.Splitter1);
  L.pnlStrings = new TStringsPane(L.Splitter1);
  L.Splitter3 = NewSplitter(Qt::Horizontal, L.Splitter2);
  L.pnlEditing = new TEditingPane(L.Splitter3);
  L.pnlOtherLangs = new TOtherLangsPane(L.Splitter3);

  L.Splitter2->addWidget(L.Splitter3);
  for (QWidget* Pane : {static_cast<QWidget*>(L.pnlMain), static_cast<QWidget*>(L.Splitter3),
                        static_cast<QWidget*>(L.pnlEditing)})
    Pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  L.Splitter2->setStretchFactor(0, 1);
  LimitSplitterDrag(L.Splitter2, {{L.pnlMain, LangFilesMinHeight}, {L.Splitter3, PaneMinHeight}});
  // The editing panel takes the width the window gains; the other languages
  // fold away when dragged to the edge.
  L.Splitter3->addWidget(L.pnlEditing);
  L.Splitter3->addWidget(L.pnlOtherLangs);
  L.Splitter3->setStretchFactor(0, 1);
  L.Splitter3->setCollapsible(0, false);
  L.pnlOtherLangs->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  QObject::connect(L.Splitter3, &QSplitter::splitterMoved, L.pnlEditing,
                   &TEditingPane::ArrangeMemos);
  L.Splitter1->addWidget(L.pnlLangFiles);
  L.Splitter1->addWidget(L.pnlStrings);
  L.pnlLangFiles->setMinimumHeight(LangFilesMinHeight);
  L.pnlLangFiles->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  L.pnlStrings->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  L.Splitter1->setStretchFactor(1, 1);
  L.Splitter1->setCollapsible(0, true);
  L.Splitter1->setCollapsible(1, false);
  LimitSplitterDrag(L.Splitter1, {{L.pnlStrings, LangFilesMinWidth}});

  // The design sizes add up with the 6-pixel handles: 466 less the status bar's 19 leaves 447,
  // which is 273 + 6 + 168, and 210 + 6 + 456 is 672. The menu bar's height comes on top, so that
  // it takes nothing from the panes.
  Window->resize(672, 466 + Window->menuBar()->sizeHint().height());
  L.Splitter2->setSizes({273, EditingDesignHeight});
  L.Splitter1->setSizes({210, 456});
  L.Splitter3->setSizes({672 - OtherLangsStartWidth, OtherLangsStartWidth});
  L.PaneHeights = new TKeptPaneSize(L.Splitter2, EditingDesignHeight, LangFilesMinHeight);
  // The other languages appear from a splitter width of 778 (672 + 100 + 6 for the handle) and
  // reach their full 170 at 848.
  L.OtherLangsWidth =
      new TKeptPaneSize(L.Splitter3, OtherLangsStartWidth, EditingDesignWidth, OtherLangsMinWidth);
  return L;
}

// The splitter is the parent and so deletes this object. setSizes does not emit splitterMoved, so
// Arrange leaves Natural alone, and a pane folded for lack of room comes back at its old size.
TKeptPaneSize::TKeptPaneSize(QSplitter* PaneSplitter, int NaturalSize, int FirstMinSize,
                             int SecondMinSize)
    : QObject(PaneSplitter), Splitter(PaneSplitter), Natural(NaturalSize), FirstMin(FirstMinSize),
      SecondMin(SecondMinSize) {
  // A drag of the splitter gives the second pane a new natural size.
  connect(PaneSplitter, &QSplitter::splitterMoved, this,
          [this] { Natural = Splitter->sizes().value(1); });
  PaneSplitter->installEventFilter(this);
}

bool TKeptPaneSize::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == Splitter && Event->type() == QEvent::Resize)
    Arrange();
  return false;
}

// While the splitter is hidden Arrange changes nothing, but the size is kept for its next call.
void TKeptPaneSize::SetNaturalSize(int Size) {
  Natural = Size;
  Arrange();
}

void TKeptPaneSize::Arrange() {
  // A splitter not yet shown has no size of its own to share.
  if (!Splitter->isVisible())
    return;
  const int Total = PanesSize();
  const int Room = Total - FirstMin;
  // For the other languages at a splitter width of 800, Total is 794 and Room 122, so they get 122
  // instead of 170; at 672 Room is -6, under their minimum, and they get 0.
  const int Second = Room < SecondMin ? 0 : std::max(0, std::min(Natural, Room));
  Splitter->setSizes({Total - Second, Second});
}

int TKeptPaneSize::PanesSize() const {
  const int Size =
      Splitter->orientation() == Qt::Horizontal ? Splitter->width() : Splitter->height();
  return Size - Splitter->handleWidth();
}

void SetStartSize(QMainWindow* Window, const TMainLayoutControls& Layout) {
  const QWindow* Native = Window->windowHandle();
  // Without a native window yet, the frame counts as 0 and the client area gets the full 680 x
  // 520. Margins of 8, 8, 31 at the top and 8 at the bottom would make it 664 x 481.
  const QMargins Frame = Native ? Native->frameMargins() : QMargins();
  const QSize Client(MinOuterWidth - Frame.left() - Frame.right(),
                     MinOuterHeight - Frame.top() - Frame.bottom());
  Window->setMinimumSize(Client);
  Window->resize(Client);
  Layout.Splitter1->setSizes({LangFilesMinWidth, Layout.Splitter1->width() - LangFilesMinWidth});
  // This must follow the resize, since PanesSize reads the present height: with 449 to share, the
  // editing panel's natural height becomes 200 and the upper pane gets 249.
  Layout.PaneHeights->SetNaturalSize(Layout.PaneHeights->PanesSize() - LangFilesMinHeight);
  Layout.OtherLangsWidth->Arrange();
}

void FoldNarrowFileList(QSplitter* Splitter1) {
  const int Width = Splitter1->sizes().value(0);
  // A width of 0 means the list is folded already. At 210 it folds, at 211 it stays.
  if (Width > 0 && Width <= LangFilesMinWidth)
    Splitter1->setSizes({0, Splitter1->width()});
}
