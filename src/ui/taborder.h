#pragma once
// The order in which Tab goes through the controls of the main window's panes.

#include "ui/editingpane.h"
#include "ui/langfilespane.h"
#include "ui/stringspane.h"

// The file list and its buttons in the order of the File menu, the string table
// with its search, then the editing panel from the edit box to the check box
// and the offer to double the apostrophes; Tab passes by what is disabled or
// hidden.
void SetMainTabOrder(const TLangFilesControls& Files, const TStringsControls& Strings,
                     const TEditingControls& Editing);
