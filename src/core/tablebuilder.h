#pragma once
// Building the string table from the lines of the default file: one row per
// line with an identifier, with its default and current strings and its status,
// separator rows around the rows without a default string, three before the
// "implementation" row; the counters and the alignment width.

#include "core/langlookup.h"
#include "core/stringtable.h"

#include <QStringList>
#include <functional>

// The value of an identifier in one language file.
using TValueOf = std::function<QString(const QString& Id)>;
// Told every few hundred lines and after the last: the non-blank lines read so
// far and the line count.
using TBuildProgress = std::function<void(int64_t NonBlankLines, int64_t LineCount)>;

// Empties the table and builds it from RowLines. The counters start again from
// zero; the alignment width only ever grows. What the lookups or Progress throw
// goes through.
void BuildStringTable(TStringTable& Table, const QStringList& RowLines, const TValueOf& DefaultOf,
                      const TValueOf& CurrentOf, const TBuildProgress& Progress = {});

// The same from the lines of an index of the row file, every default string
// answered by Defaults (from the line itself when Rows is Defaults) and every
// current string by Current, without a string made of any line.
void BuildStringTable(TStringTable& Table, const TLookupIndex& Rows, const TLookupIndex& Defaults,
                      const TLookupIndex& Current, const TBuildProgress& Progress = {});
