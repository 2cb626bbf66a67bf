#pragma once
// The text of a translation file written from the string table: one line per
// row, the identifier padded to the alignment width, "= " and the current
// string where both are present.

#include "core/stringtable.h"

#include <QString>

QString StringTableText(const TStringTable& Table);
