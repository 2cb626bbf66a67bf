#pragma once
// Drags with the left mouse button as the user does: press, move, release.

#include <QPoint>

class QHeaderView;
class QSplitter;
class QWidget;

// Drags from From to To, both in the coordinates of Widget.
void DragMouse(QWidget* Widget, const QPoint& From, const QPoint& To);
// Drags the handle between the first two panes of the splitter by Delta pixels
// (down or to the right when positive).
void DragSplitter(QSplitter* Splitter, int Delta);
// Drags the right edge of a header's section by Delta pixels.
void DragSectionEdge(QHeaderView* Header, int Section, int Delta);
