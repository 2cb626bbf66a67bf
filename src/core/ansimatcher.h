#pragma once
// A plain text looked for in texts kept as their bytes (ansitext.h), as
// QStringMatcher looks for it in the texts they decode to: each byte is compared
// as the character it decodes to, folded as QChar folds it when the case does
// not count. The bytes are searched as they are, with a skip table built once,
// so that a filter over a million rows decodes none of them.

#include <QByteArrayView>
#include <QStringView>
#include <array>
#include <vector>

class TAnsiMatcher {
public:
  TAnsiMatcher() = default;
  TAnsiMatcher(QStringView Text, Qt::CaseSensitivity Case);
  // True when Text holds the text looked for; an empty one is in every text.
  bool FoundIn(QByteArrayView Text) const;

private:
  // The character each byte is compared as.
  std::array<char16_t, 256> CharOf{};
  // The characters looked for, folded as the bytes are.
  std::vector<char16_t> Wanted;
  // How far the search moves on when the byte under the last character of the
  // text looked for is this one.
  std::array<qsizetype, 256> Skip{};
  // A character looked for that no byte decodes to: no text holds it.
  bool Impossible = false;
};
