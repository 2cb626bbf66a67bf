/*
 * Looks for a text in code-page bytes without decoding them: the constructor folds both the byte
 * table and the wanted text by the same rule, and FoundIn then compares and skips through those
 * tables.
 */
#include "core/ansimatcher.h"

#include "core/ansi.h"

#include <algorithm>

TAnsiMatcher::TAnsiMatcher(QStringView Text, Qt::CaseSensitivity Case) {
  const auto Compared = [Case](QChar C) {
    return Case == Qt::CaseInsensitive ? C.toCaseFolded().unicode() : C.unicode();
  };
  for (int Byte = 0; Byte < 256; ++Byte)
    CharOf[size_t(Byte)] = Compared(DecodeAnsiByte(char(Byte)));
  Wanted.reserve(size_t(Text.size()));
  for (const QChar C : Text) {
    Wanted.push_back(Compared(C));
    // A half of a pair, or a character of no byte, is in no decoded text.
    Impossible =
        Impossible || std::find(CharOf.begin(), CharOf.end(), Wanted.back()) == CharOf.end();
  }
  const auto Length = qsizetype(Wanted.size());
  for (int Byte = 0; Byte < 256; ++Byte) {
    qsizetype Shift = Length;
    // The last character is left out, so no shift is 0 and the search moves on; a later match
    // overwrites an earlier one, keeping the smallest shift. For "abca", a gives 3, b 2, c 1 and
    // other bytes 4.
    for (qsizetype I = 0; I + 1 < Length; ++I)
      if (Wanted[size_t(I)] == CharOf[size_t(Byte)])
        Shift = Length - 1 - I;
    Skip[size_t(Byte)] = Shift;
  }
}

bool TAnsiMatcher::FoundIn(QByteArrayView Text) const {
  const auto Length = qsizetype(Wanted.size());
  // Must precede the loop, which with length 0 would read the byte before At.
  if (Length == 0)
    return true;
  if (Impossible)
    return false;
  const auto* const Bytes = reinterpret_cast<const unsigned char*>(Text.data());
  // Horspool's search: the last character first, then the rest backwards.
  for (qsizetype At = 0; At + Length <= Text.size(); At += Skip[Bytes[At + Length - 1]]) {
    qsizetype I = Length - 1;
    while (I >= 0 && CharOf[Bytes[At + I]] == Wanted[size_t(I)])
      --I;
    if (I < 0)
      return true;
  }
  return false;
}
