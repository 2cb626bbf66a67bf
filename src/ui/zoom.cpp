/*
 * Scales the fonts of a set of controls from their window's font. The stepping and the reset go
 * through SetPercent, which refuses a value not in Steps before it stores it and has Apply set the
 * fonts.
 */
#include "ui/zoom.h"

#include <algorithm>
#include <iterator>

TZoom::TZoom(QWidget* ZoomedWindow, const std::vector<QWidget*>& Targets)
    : QObject(ZoomedWindow), Window(ZoomedWindow), Zoomed(Targets) {}

bool TZoom::SetPercent(int Percent) {
  if (std::find(std::begin(Steps), std::end(Steps), Percent) == std::end(Steps))
    return false;
  Current = Percent;
  Apply();
  return true;
}

void TZoom::ZoomIn() {
  const auto Next = std::upper_bound(std::begin(Steps), std::end(Steps), Current);
  if (Next != std::end(Steps))
    SetPercent(*Next);
}

void TZoom::ZoomOut() {
  const auto Smaller = std::lower_bound(std::begin(Steps), std::end(Steps), Current);
  if (Smaller != std::begin(Steps))
    SetPercent(*std::prev(Smaller));
}

void TZoom::Reset() {
  SetPercent(NormalPercent);
}

// Each control takes the window's font at the zoomed size; the rows of a table
// grow and shrink with it.
void TZoom::Apply() {
  // Starts from the window's font, so repeated zooming piles up no rounding errors. Adding 50
  // rounds to the nearest pixel: 13 at 110 percent gives 1480 / 100 = 14.
  QFont Font = Window->font();
  if (Font.pixelSize() > 0)
    Font.setPixelSize(std::max(1, (Font.pixelSize() * Current + 50) / 100));
  else
    Font.setPointSizeF(Font.pointSizeF() * Current / 100);
  for (QWidget* Control : Zoomed)
    Control->setFont(Font);
}
