#pragma once
// The text of a translation file written from the string table: one line per
// row, the identifier padded to the alignment width, "= " and the current
// string where both are present.

#include "core/stringtable.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Told after every row written: the rows written so far and the row count.
using TWriteProgress = std::function<void(qsizetype Rows, qsizetype RowCount)>;

QString StringTableText(const TStringTable& Table);
// The bytes of that text as a language file holds it (LanguageFileBytes),
// written from the rows one after the other.
QByteArray StringTableBytes(const TStringTable& Table, const TWriteProgress& Progress = {});
