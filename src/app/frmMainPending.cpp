// Handlers of subsystems still being built; each goes as its subsystem lands.

#include "app/frmMain.h"
#include "common/untGlobal.h"

