#include "ui/mainlayout.h"

#include <QMenuBar>
#include <QVBoxLayout>
#include <QWindow>

using namespace MainLayout;

namespace {

QSplitter* NewSplitter(Qt::Orientation Orientation, QWidget* Parent) {
  auto* Splitter = new QSplitter(Orientation, Parent);
  Splitter->setHandleWidth(6);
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
  L.pnlEditing = new TEditingPane(L.Splitter2);

  L.Splitter2->addWidget(L.pnlEditing);
  for (QWidget* Pane : {static_cast<QWidget*>(L.pnlMain), static_cast<QWidget*>(L.pnlEditing)})
    Pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  L.Splitter2->setStretchFactor(1, 1);
  LimitSplitterDrag(L.Splitter2, {{L.pnlMain, LangFilesMinHeight}, {L.pnlEditing, PaneMinHeight}});
  L.Splitter1->addWidget(L.pnlLangFiles);
  L.Splitter1->addWidget(L.pnlStrings);
  L.pnlLangFiles->setMinimumHeight(LangFilesMinHeight);
  L.pnlLangFiles->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  L.pnlStrings->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  L.Splitter1->setStretchFactor(1, 1);
  L.Splitter1->setCollapsible(0, true);
  L.Splitter1->setCollapsible(1, false);
  LimitSplitterDrag(L.Splitter1, {{L.pnlStrings, LangFilesMinWidth}});

  Window->resize(672, 466 + Window->menuBar()->sizeHint().height());
  L.Splitter2->setSizes({273, 168});
  L.Splitter1->setSizes({210, 456});
  return L;
}

void SetStartSize(QMainWindow* Window, QSplitter* Splitter1) {
  const QWindow* Native = Window->windowHandle();
  const QMargins Frame = Native ? Native->frameMargins() : QMargins();
  const QSize Client(MinOuterWidth - Frame.left() - Frame.right(),
                     MinOuterHeight - Frame.top() - Frame.bottom());
  Window->setMinimumSize(Client);
  Window->resize(Client);
  Splitter1->setSizes({LangFilesMinWidth, Splitter1->width() - LangFilesMinWidth});
}

void ArrangeUpperPane(QMainWindow* Window, QSplitter* Splitter2) {
  const QWindow* Native = Window->windowHandle();
  const int OuterHeight =
      Window->height() +
      (Native ? Native->frameMargins().top() + Native->frameMargins().bottom() : 0);
  const int UpperHeight = std::max(OuterHeight > 600 ? 450 : PaneMinHeight, LangFilesMinHeight);
  const int Total = Splitter2->height() - Splitter2->handleWidth();
  Splitter2->setSizes({UpperHeight, std::max(0, Total - UpperHeight)});
}

void FoldNarrowFileList(QSplitter* Splitter1) {
  const int Width = Splitter1->sizes().value(0);
  if (Width > 0 && Width <= LangFilesMinWidth)
    Splitter1->setSizes({0, Splitter1->width()});
}
