#pragma once
// Loading a translation file beside the default file into the string table.

#include "core/tablebuilder.h"

#include <QString>

// Builds the table from the lines of RowFile (the default file, as a rule),
// reading it, the default file and the translation file once each and answering
// every lookup from an index of what was read. A missing translation file gives
// no current strings. Throws EFileError naming the file that cannot be read; the
// table is then empty and counts nothing.
void LoadStringTable(TStringTable& Table, const QString& RowFile, const QString& DefFile,
                     const QString& CurFile, const TBuildProgress& Progress = {});
// The same with the default file as RowFile.
void LoadStringTable(TStringTable& Table, const QString& DefFile, const QString& CurFile,
                     const TBuildProgress& Progress = {});
