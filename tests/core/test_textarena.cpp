// The texts of an arena: each one a text of its own, valid after the arena is
// gone and ended by a null byte.

#include "core/ansi.h"
#include "core/textarena.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

TEST(TextArena, TextsOutliveTheArenaAndEndWithANull) {
  std::vector<TAnsiText> Texts;
  {
    std::optional<TTextArena> Arena(std::in_place);
    for (const char* Bytes : {"SApri", "'Apri il file';", "", "\xE8\x80\x9F"})
      Texts.push_back(Arena->Kept(Bytes));
    // A text encoded as the file will hold it: what the code page cannot hold
    // is "?", a character beyond the basic plane once.
    Texts.push_back(Arena->Encoded(u"copiata \u00e8 \u20ac \u4e2d \U0001F600."));
    // A moved arena goes on in a block of its own.
    TTextArena Moved(std::move(*Arena));
    Texts.push_back(Moved.Kept("dopo"));
    Texts.push_back(Arena->Kept("prima"));
  }
  const std::vector<QByteArray> Expected = {
      "SApri", "'Apri il file';", "", "\xE8\x80\x9F", "copiata \xE8 \x80 ? ?.", "dopo", "prima"};
  ASSERT_EQ(Texts.size(), Expected.size());
  for (size_t I = 0; I < Texts.size(); ++I) {
    EXPECT_EQ(Texts[I].Bytes(), Expected[I]) << I;
    if (!Texts[I].isEmpty()) {
      EXPECT_EQ(Texts[I].Bytes().data()[Texts[I].size()], '\0') << I;
    }
  }
  EXPECT_EQ(Texts[4].Text(), QStringLiteral("copiata \u00e8 \u20ac ? ?."));
}

// Kept and encoded texts one after the other.
TEST(TextArena, ManyAndLongTextsFillBlocksAndStayWhole) {
  TTextArena Arena;
  const QByteArray Long(100'000, 'x');
  std::vector<TAnsiText> Texts;
  for (int I = 0; I < 300'000; ++I) {
    const QByteArray Bytes = I % 1001 == 0 ? Long : QByteArray::number(I);
    Texts.push_back(I % 2 ? Arena.Encoded(QString::fromLatin1(Bytes)) : Arena.Kept(Bytes));
  }
  for (int I = 0; I < 300'000; ++I)
    ASSERT_EQ(Texts[size_t(I)].Bytes(), I % 1001 == 0 ? Long : QByteArray::number(I));
}

} // namespace
