#pragma once
// A frame in the highlight colour around a list while it has the focus, so that
// the focus shows even when no row is current.

class QAbstractScrollArea;

void ShowFocusFrame(QAbstractScrollArea* View);
