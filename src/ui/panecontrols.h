#pragma once
// The controls of the main window's panes as the panes make them, each placed
// at its design geometry inside its parent and anchored to the parent's edges.

#include "ui/controls.h"

class QColor;

// Gives a panel the sunken edge of a lowered bevel.
void LowerPanel(QFrame* Panel);
// A panel that paints its background white.
QFrame* NewWhitePanel(QWidget* Parent);
// A label of plain text, bold or in the parent's font.
QLabel* NewLabel(QWidget* Parent, bool Bold = false);
// A 16 x 16 picture of a compiled-in icon.
QLabel* NewPicture(QWidget* Parent, const QString& Resource, int Left, int Top, int Anchors);
// A button of the design size, disabled; Tab stops at it once it is enabled.
TButton* NewButton(QWidget* Parent, int Left, int Top, int Anchors);
// Widens a control anchored on the right to its caption, so that a substitute
// font wider than the designed one does not cut the caption off. It grows to
// the left no further than Leftmost, so that it covers nothing beside it.
void FitToCaption(QWidget* Control, int Leftmost);
// The selection stays visible in the same colour when the list loses the focus.
void KeepSelectionVisible(QWidget* List);
void SetLabelColour(QLabel* Label, const QColor& Colour);
