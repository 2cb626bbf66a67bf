#pragma once
// Loading the string table, with a choice of how the values are looked up.

#include <QString>

class TFormMain;

// How a load finds the default and the current string of each identifier: from
// an index built from one reading of each file (what LoadStrings does), or with
// FindStringById, one reading of the file on disk per lookup (the baseline that
// the index must match, and that the benchmark compares it with).
enum class TLookupMode { Index, ReadPerLookup };

// LoadStrings with the lookups of Mode.
void LoadStringsWith(TFormMain& Form, const QString& RowFile, TLookupMode Mode);
