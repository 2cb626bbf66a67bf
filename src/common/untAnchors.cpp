/*
 * Keeps child controls in place relative to their parent's edges as it resizes. PlaceControl sets
 * a control's geometry and registers it with the single keeper of its parent, which records its
 * margins. A parent resize recomputes the geometry of the controls from those records, while a
 * control moved or resized by other code is measured anew.
 */
#include "common/untAnchors.h"

#include <QEvent>
#include <QHash>
#include <QWidget>
#include <algorithm>

namespace {

struct TMargins {
  int Anchors;
  int Left, Top, Right, Bottom; // distances to the parent edges
  int Width, Height;
  double CenterX, CenterY; // centre in proportion of the parent, for unanchored axes
};

// Watches one parent and its anchored children.
class TAnchorKeeper : public QObject {
public:
  explicit TAnchorKeeper(QWidget* Parent) : QObject(Parent), Parent(Parent) {
    Parent->installEventFilter(this);
  }

  void Anchor(QWidget* Control, int Anchors) {
    Controls.insert(Control, Measure(Control, Anchors));
    Control->installEventFilter(this);
  }

  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched == Parent && Event->type() == QEvent::Resize)
      Arrange();
    else if (Watched != Parent && !Arranging &&
             (Event->type() == QEvent::Move || Event->type() == QEvent::Resize)) {
      auto* Control = static_cast<QWidget*>(Watched);
      auto It = Controls.find(Control);
      if (It != Controls.end())
        *It = Measure(Control, It->Anchors);
    }
    // Returning false lets the event go on to the widget; the filter only observes.
    return false;
  }

private:
  TMargins Measure(QWidget* Control, int Anchors) const {
    const QRect R = Control->geometry();
    const int PW = Parent->width(), PH = Parent->height();
    return {Anchors,
            R.left(),
            R.top(),
            PW - R.right() - 1,
            PH - R.bottom() - 1,
            R.width(),
            R.height(),
            PW > 0 ? (R.left() + R.width() / 2.0) / PW : 0.0,
            PH > 0 ? (R.top() + R.height() / 2.0) / PH : 0.0};
  }

  // Solves one axis. For Size 200, gaps of 10 and Extent 80: both anchors give position 10, length
  // 180; far alone gives 110; neither, with Center 0.5, gives 60.
  static void Axis(bool Near, bool Far, int Size, int NearGap, int FarGap, int Extent,
                   double Center, int& Pos, int& Length) {
    Length = Near && Far ? std::max(0, Size - NearGap - FarGap) : Extent;
    if (Near)
      Pos = NearGap;
    else if (Far)
      Pos = Size - FarGap - Length;
    else
      Pos = int(Center * Size - Length / 2.0);
  }

  void Arrange() {
    // setGeometry triggers move and resize events on the controls; without this flag they would be
    // measured again, and a length clamped to 0 or a rounded centre would replace the recorded
    // values.
    Arranging = true;
    for (auto It = Controls.begin(); It != Controls.end(); ++It) {
      const TMargins& M = It.value();
      int X, Y, W, H;
      Axis(M.Anchors & akLeft, M.Anchors & akRight, Parent->width(), M.Left, M.Right, M.Width,
           M.CenterX, X, W);
      Axis(M.Anchors & akTop, M.Anchors & akBottom, Parent->height(), M.Top, M.Bottom, M.Height,
           M.CenterY, Y, H);
      It.key()->setGeometry(X, Y, W, H);
    }
    Arranging = false;
  }

  QWidget* Parent;
  QHash<QWidget*, TMargins> Controls;
  bool Arranging = false;
};

// The keeper is a QObject child of the parent, so it is found again among the children and deleted
// with it.
TAnchorKeeper* KeeperOf(QWidget* Parent) {
  for (QObject* Child : Parent->children())
    if (auto* Keeper = dynamic_cast<TAnchorKeeper*>(Child))
      return Keeper;
  return new TAnchorKeeper(Parent);
}

} // namespace

void PlaceControl(QWidget* Control, int Left, int Top, int Width, int Height, int Anchors) {
  // The geometry must be set before anchoring, because the margins are measured from it and from
  // the parent's size at this moment.
  Control->setGeometry(Left, Top, Width, Height);
  if (QWidget* Parent = Control->parentWidget())
    KeeperOf(Parent)->Anchor(Control, Anchors);
}
