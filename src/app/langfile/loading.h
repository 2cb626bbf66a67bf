#pragma once
// The context of a failed load, as the window reports it.

#include "core/error.h"

#include <QString>

// The reading of the row file; for a default or translation file that cannot
// be read, the lookup in it of the first identifier that the row file defines,
// as that lookup would report it, or the reading of that file when the row file
// defines none.
QString FailedLoadContext(const QString& RowFile, const TError& Failure);
