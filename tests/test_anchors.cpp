// Anchored controls keep their distances to the parent edges they follow.

#include "ui/anchors.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct TAnchorCase {
  int Anchors;
  QRect Expected; // in a parent grown from 200 x 100 to 300 x 150
};

TEST(AnchorsTest, ControlsFollowTheEdgesTheyAreAnchoredTo) {
  const std::vector<TAnchorCase> Cases = {
      {akLeft | akTop, QRect(10, 20, 50, 30)},
      {akRight | akBottom, QRect(110, 70, 50, 30)},
      {akAll, QRect(10, 20, 150, 80)},
      {akLeft | akTop | akBottom, QRect(10, 20, 50, 80)},
      {akTop | akRight, QRect(110, 20, 50, 30)},
      {0, QRect(27, 37, 50, 30)}, // the centre keeps its proportion
  };
  for (const TAnchorCase& Case : Cases) {
    QWidget Parent;
    Parent.resize(200, 100);
    QWidget Child(&Parent);
    PlaceControl(&Child, 10, 20, 50, 30, Case.Anchors);
    Parent.show();
    Parent.resize(300, 150);
    QApplication::processEvents();
    EXPECT_EQ(Child.geometry(), Case.Expected) << Case.Anchors;
  }
}

TEST(AnchorsTest, AControlMovedByTheProgramKeepsItsNewDistances) {
  QWidget Parent;
  Parent.resize(200, 100);
  QWidget Child(&Parent);
  PlaceControl(&Child, 100, 10, 50, 30, akTop | akRight);
  // Widened to the left before the parent is ever shown, as a caption that needs room.
  Child.setGeometry(80, 10, 70, 30);
  Parent.show();
  Parent.resize(260, 100);
  QApplication::processEvents();
  EXPECT_EQ(Child.geometry(), QRect(140, 10, 70, 30));
}

} // namespace
