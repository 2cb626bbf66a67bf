#pragma once
// How much text a string table holds, still to translate and translated: the
// words and characters of the reference texts of its rows, and the rows.

#include "core/stringtable.h"

#include <QStringView>
#include <cstdint>

struct TTextCount {
  int64_t Words = 0;
  int64_t Chars = 0;
  bool operator==(const TTextCount&) const = default;
};

// The words and characters of the literals of a value read as code: only what
// stands between the apostrophes of a literal counts, a doubled apostrophe as
// one character; character codes (#13#10), "+", blanks between the terms,
// comments and the final ";" never count. Every character of a literal counts,
// blanks included. A word is a run of letters and digits; a single apostrophe
// (' or U+2019) or hyphen between two letters or digits keeps the run one word
// ("dell'archivio", "e-mail"), while any other character and the end of the
// literal end it.
TTextCount CountLiteralText(QStringView Value);

struct TTableStatistics {
  int64_t RowsUntranslated = 0;
  int64_t RowsTranslated = 0;
  TTextCount Untranslated; // counted in the reference texts
  TTextCount Translated;   // counted in the reference texts too
  bool operator==(const TTableStatistics&) const = default;
};

// The statistics over the rows that can be translated, those with a reference
// text; a row is translated when it holds a text of its own, as the counters
// of the table say.
TTableStatistics StatisticsOf(const TStringTable& Table);
