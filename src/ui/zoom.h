#pragma once
// The zoom of the controls that show texts to read and write (the tables and
// the edit boxes): their font grows or shrinks in steps from the window's font,
// while the rest of the window keeps it.

#include <QObject>
#include <QWidget>
#include <vector>

class TZoom : public QObject {
public:
  // The sizes the zoom steps through, in percent of the window's font.
  static constexpr int Steps[] = {70, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
  static constexpr int NormalPercent = 100;

  // Zooms Targets from the font of Window, at its normal size.
  TZoom(QWidget* Window, const std::vector<QWidget*>& Targets);

  int Percent() const { return Current; }
  // Takes Percent when it is one of the steps; false, and nothing changes,
  // otherwise.
  bool SetPercent(int Percent);
  // One step larger or smaller, no further than the first and last step.
  void ZoomIn();
  void ZoomOut();
  // Back to the normal size.
  void Reset();

private:
  void Apply();

  QWidget* Window;
  std::vector<QWidget*> Zoomed;
  int Current = NormalPercent;
};
