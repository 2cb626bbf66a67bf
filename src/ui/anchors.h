#pragma once
// Anchors: a child keeps its distances to the parent edges it is anchored to when
// the parent is resized. Anchored to both opposite edges, it stretches; anchored
// to neither, it keeps its place in proportion. Moving or sizing the child from
// code sets new distances, measured in the parent size of that moment.

class QWidget;

enum TAnchor : int { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
constexpr int akAll = akLeft | akTop | akRight | akBottom;

// Places the child at its design geometry inside its parent and anchors it.
void PlaceControl(QWidget* Control, int Left, int Top, int Width, int Height, int Anchors);
