#pragma once
// Language files whose values are string expressions in every layout that a
// translator or an editor may give them: over one line or several, with line
// breaks before and after "+", comments after a "+", on lines of their own and
// after the ";", literals holding "+", ";", "//", "=" and doubled
// apostrophes, #nn character codes. For the tests of what a save keeps.

#include <QByteArray>
#include <cstdint>
#include <functional>

// Gives the next choice: any number, from a seeded generator or from the bytes
// of a fuzzer's input.
using TNextChoice = std::function<uint32_t()>;

struct TLanguageFiles {
  QByteArray Default;     // SMsg0 = 'Testo'; and so on, between structure lines
  QByteArray Translation; // the same identifiers, some left untranslated
  int Translated = 0;     // the identifiers the translation gives a value
};

// A default file and its translation of Count identifiers, with comment
// lines and blank lines between them; each choice comes from Next. No comment
// holds "==", which would make a line of its own a separator line.
TLanguageFiles WriteLanguageFiles(const TNextChoice& Next, int Count);
