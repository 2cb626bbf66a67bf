#pragma once
// The lookup of a row's value in a file for the editing panel.

#include "core/langlookup.h"

#include <QString>
#include <optional>

// The value of Id in the file FileName as it is on disk now: Known when the
// table holds it (Lookup then lets go of what it read), otherwise through
// Lookup, which is moved on to that file when it reads another; a failure is
// reported and gives nothing.
QString LookupForPanel(TFileLookup& Lookup, const QString& FileName, const QString& Id,
                       const std::optional<QString>& Known);
