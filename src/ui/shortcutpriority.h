#pragma once
// The window's shortcuts before the editing keys of its fields: a key that an
// enabled item of the window binds is never taken by a field as an editing key
// of its own (a line edit's Ctrl+U that empties it, a text box's undo).

class QWidget;

// Gives the window's shortcuts priority in every text field of Window.
void GiveShortcutsPriority(QWidget* Window);
