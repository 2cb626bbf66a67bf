/*
 * Small helpers that create or restyle the widgets of the panes, so that these look alike; each
 * works on the widget it is given or returns a new one owned by its parent.
 */
#include "ui/panecontrols.h"

#include "ui/anchors.h"

#include <QIcon>

void LowerPanel(QFrame* Panel) {
  Panel->setFrameShape(QFrame::Panel);
  Panel->setFrameShadow(QFrame::Sunken);
  Panel->setLineWidth(1);
}

QFrame* NewWhitePanel(QWidget* Parent) {
  auto* Panel = new QFrame(Parent);
  // Without this the widget would not paint the white set in its palette.
  Panel->setAutoFillBackground(true);
  QPalette Palette = Panel->palette();
  Palette.setColor(QPalette::Window, Qt::white);
  Panel->setPalette(Palette);
  return Panel;
}

QLabel* NewLabel(QWidget* Parent, bool Bold) {
  auto* Label = new QLabel(Parent);
  // Text with markup in it is shown as written, not interpreted.
  Label->setTextFormat(Qt::PlainText);
  if (Bold) {
    QFont Font = Label->font();
    Font.setBold(true);
    Label->setFont(Font);
  }
  return Label;
}

QLabel* NewPicture(QWidget* Parent, const QString& Resource, int Left, int Top, int Anchors) {
  auto* Picture = new QLabel(Parent);
  Picture->setPixmap(QIcon(Resource).pixmap(16, 16));
  PlaceControl(Picture, Left, Top, 16, 16, Anchors);
  return Picture;
}

TButton* NewButton(QWidget* Parent, int Left, int Top, int Anchors) {
  auto* Button = new TButton(Parent);
  Button->setEnabled(false);
  Button->setAutoDefault(false);
  PlaceControl(Button, Left, Top, 75, 24, Anchors);
  return Button;
}

// The right edge stays put and the control never shrinks. At x 300 and width 75 the edge is 375; a
// hint of 95 asks for x 280, a Leftmost of 290 stops it there, and the width becomes 85.
void FitToCaption(QWidget* Control, int Leftmost) {
  const int Right = Control->x() + Control->width();
  const int Left = std::max(Leftmost, Right - Control->sizeHint().width());
  if (Left < Control->x())
    Control->setGeometry(Left, Control->y(), Right - Left, Control->height());
}

void KeepSelectionVisible(QWidget* List) {
  QPalette Palette = List->palette();
  // The inactive colours are copied from the active ones, so later changes of the active colours
  // need another call.
  for (auto Role : {QPalette::Highlight, QPalette::HighlightedText})
    Palette.setColor(QPalette::Inactive, Role, Palette.color(QPalette::Active, Role));
  List->setPalette(Palette);
}

void SetLabelColour(QLabel* Label, const QColor& Colour) {
  QPalette Palette = Label->palette();
  Palette.setColor(QPalette::WindowText, Colour);
  Label->setPalette(Palette);
}
