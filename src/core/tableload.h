#pragma once
// Loading a translation file beside the default file into the string table.

#include "core/error.h"
#include "core/filestamp.h"
#include "core/langlookup.h"
#include "core/tablebuilder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Builds the table from the lines of RowFile (the default file, as a rule),
// reading it, the default file and the translation file once each and answering
// every lookup from an index of what was read. A missing translation file gives
// no current strings. Fails naming the file that cannot be read; the table is
// then empty and counts nothing.
TResult<> LoadStringTable(TStringTable& Table, const QString& RowFile, const QString& DefFile,
                          const QString& CurFile, const TBuildProgress& Progress = {});
// The same, giving the stamp of the translation file as the load read it (that
// of a missing file when there is none), worked out beside the build.
TResult<TFileStamp>
LoadStringTableReading(TStringTable& Table, const QString& RowFile, const QString& DefFile,
                       const QString& CurFile, const TBuildProgress& Progress = {});
// The same with the default file as RowFile.
TResult<> LoadStringTable(TStringTable& Table, const QString& DefFile, const QString& CurFile,
                          const TBuildProgress& Progress = {});

// The same load from what was read already: the lines of the default file and
// the indexes of the default and the translation file, which the caller can ask
// more (the line of a definition). Nothing is read, so nothing can fail.
void LoadStringTable(TStringTable& Table, const QStringList& DefLines, const TLookupIndex& Defaults,
                     const TLookupIndex& Current, const TBuildProgress& Progress = {});

// The lines of a language file as a load reads them. Fails naming the file when
// it cannot be read.
TResult<QStringList> ReadLanguageFileLines(const QString& FileName);
