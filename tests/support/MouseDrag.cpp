/*
 * Turns a distance in pixels into mouse events: the splitter and header helpers find the widget
 * and the starting point, and DragMouse sends the events.
 */
#include "support/MouseDrag.h"

#include <QHeaderView>
#include <QSplitter>
#include <QTest>

void DragMouse(QWidget* Widget, const QPoint& From, const QPoint& To) {
  QTest::mousePress(Widget, Qt::LeftButton, Qt::NoModifier, From);
  QTest::mouseMove(Widget, (From + To) / 2);
  QTest::mouseMove(Widget, To);
  QTest::mouseRelease(Widget, Qt::LeftButton, Qt::NoModifier, To);
  // The drag's limits are lifted after the release.
  QTest::qWait(0);
}

void DragSplitter(QSplitter* Splitter, int Delta) {
  // Handle 1 lies between panes 0 and 1; Qt keeps handle 0 hidden.
  QWidget* Handle = Splitter->handle(1);
  const QPoint Middle = Handle->rect().center();
  const QPoint Step = Splitter->orientation() == Qt::Vertical ? QPoint(0, Delta) : QPoint(Delta, 0);
  DragMouse(Handle, Middle, Middle + Step);
}

void DragSectionEdge(QHeaderView* Header, int Section, int Delta) {
  // The last pixel inside the section: position 100 and size 50 give 149.
  const int Edge = Header->sectionViewportPosition(Section) + Header->sectionSize(Section) - 1;
  const QPoint From(Edge, Header->height() / 2);
  DragMouse(Header->viewport(), From, From + QPoint(Delta, 0));
}
