/*
 * Draws a highlight border over a scroll area while that area has the focus. A child widget
 * filters the area's events to follow its size and to repaint on focus changes; paintEvent then
 * asks the area itself whether to draw. The area, as parent, owns the widget.
 */
#include "ui/focusframe.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>

namespace {

// Lies over the whole view, above its viewport and scroll bars, lets the mouse
// through and paints nothing but the frame.
class TFocusFrame : public QWidget {
public:
  explicit TFocusFrame(QAbstractScrollArea* View) : QWidget(View), Framed(View) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    View->installEventFilter(this);
    setGeometry(View->rect());
  }

  bool eventFilter(QObject*, QEvent* Event) override {
    switch (Event->type()) {
    case QEvent::Resize:
      setGeometry(Framed->rect());
      break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      raise();
      update();
      break;
    default:
      break;
    }
    return false;
  }

protected:
  void paintEvent(QPaintEvent*) override {
    if (!Framed->hasFocus())
      return;
    constexpr int Width = 2;
    QPainter Painter(this);
    Painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), Width));
    // The pen is centred on the outline, so each side moves in by 2 / 2 = 1 pixel to keep the
    // whole line inside.
    Painter.drawRect(rect().adjusted(Width / 2, Width / 2, -Width / 2, -Width / 2));
  }

private:
  QAbstractScrollArea* Framed;
};

} // namespace

void ShowFocusFrame(QAbstractScrollArea* View) {
  new TFocusFrame(View);
}
