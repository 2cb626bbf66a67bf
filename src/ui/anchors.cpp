#include "ui/anchors.h"

#include <QEvent>
#include <QHash>
#include <QWidget>
#include <algorithm>

namespace {

// One anchored control: the parent edges it follows, and its geometry as last
// placed together with the parent size it was placed in.
struct TAnchored {
  int Anchors;
  QRect Placed;
  QSize ParentSize;
};

// Watches one parent and keeps its anchored children in place.
class TAnchorKeeper : public QObject {
public:
  explicit TAnchorKeeper(QWidget* Watched) : QObject(Watched), Parent(Watched) {
    Watched->installEventFilter(this);
  }

  void Anchor(QWidget* Control, int Anchors) {
    Controls.insert(Control, {Anchors, Control->geometry(), Parent->size()});
    LastSize = Parent->size();
  }

  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched == Parent && Event->type() == QEvent::Resize)
      Arrange();
    return false;
  }

private:
  // The extent and position on one axis: anchored to both edges the control
  // stretches, to one edge it keeps that distance, to neither it keeps its
  // centre in proportion.
  static void Axis(bool Near, bool Far, int OldSize, int NewSize, int Pos, int Length, int& NewPos,
                   int& NewLength) {
    const int FarGap = OldSize - Pos - Length;
    NewLength = Near && Far ? std::max(0, NewSize - Pos - FarGap) : Length;
    if (Near)
      NewPos = Pos;
    else if (Far)
      NewPos = NewSize - FarGap - NewLength;
    else
      NewPos = OldSize > 0 ? int((Pos + Length / 2.0) * NewSize / OldSize - NewLength / 2.0) : Pos;
  }

  void Arrange() {
    const QSize Size = Parent->size();
    for (auto It = Controls.begin(); It != Controls.end(); ++It) {
      QWidget* Control = It.key();
      TAnchored& A = It.value();
      // A control that the program moved or sized keeps its distances from
      // where it was put, in the parent size of that moment.
      const QRect From = Control->geometry();
      const QSize FromParent = From == A.Placed ? A.ParentSize : LastSize;
      int X, Y, W, H;
      Axis(A.Anchors & akLeft, A.Anchors & akRight, FromParent.width(), Size.width(), From.x(),
           From.width(), X, W);
      Axis(A.Anchors & akTop, A.Anchors & akBottom, FromParent.height(), Size.height(), From.y(),
           From.height(), Y, H);
      Control->setGeometry(X, Y, W, H);
      A.Placed = Control->geometry();
      A.ParentSize = Size;
    }
    LastSize = Size;
  }

  QWidget* Parent;
  QHash<QWidget*, TAnchored> Controls;
  QSize LastSize; // the parent size when the controls were last arranged or anchored
};

TAnchorKeeper* KeeperOf(QWidget* Parent) {
  for (QObject* Child : Parent->children())
    if (auto* Keeper = dynamic_cast<TAnchorKeeper*>(Child))
      return Keeper;
  return new TAnchorKeeper(Parent);
}

} // namespace

void PlaceControl(QWidget* Control, int Left, int Top, int Width, int Height, int Anchors) {
  Control->setGeometry(Left, Top, Width, Height);
  if (QWidget* Parent = Control->parentWidget())
    KeeperOf(Parent)->Anchor(Control, Anchors);
}
