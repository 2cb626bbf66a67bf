#pragma once
// The text of a translation file written from the string table: one line per
// row, the identifier padded to the alignment width, "= " and the current
// string where both are present.

#include "core/safesave.h"
#include "core/stringtable.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Told after every row written: the rows written so far and the row count.
using TWriteProgress = std::function<void(qsizetype Rows, qsizetype RowCount)>;

QString StringTableText(const TStringTable& Table);
// Gives the bytes of that text as a language file holds it (LanguageFileBytes)
// to Put a piece at a time, written from the rows one after the other: neither
// the text nor the bytes of the whole table stand in memory. False as soon as
// Put fails.
bool WriteStringTable(const TStringTable& Table, const TPieceSink& Put,
                      const TWriteProgress& Progress = {});
