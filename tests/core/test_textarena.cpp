// The texts of an arena: each one a QString of its own, valid after the arena
// is gone, ended by a null character, and copied out of its block when changed.

#include "core/ansi.h"
#include "core/textarena.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(TextArena, TextsOutliveTheArenaAndChangeAloneWhenChanged) {
  QStringList Texts;
  {
    std::optional<TTextArena> Arena(std::in_place);
    for (const char* Bytes : {"SApri", "'Apri il file';", "", "\xE8\x80\x9F"})
      Texts.append(Arena->Decoded(Bytes));
    // A moved arena goes on in a block of its own.
    TTextArena Moved(std::move(*Arena));
    Texts.append(Moved.Decoded("dopo"));
    Texts.append(Arena->Decoded("prima"));
  }
  const QStringList Expected = {QStringLiteral("SApri"),
                                QStringLiteral("'Apri il file';"),
                                QString(),
                                DecodeAnsi("\xE8\x80\x9F"),
                                QStringLiteral("dopo"),
                                QStringLiteral("prima")};
  EXPECT_EQ(Texts, Expected);
  for (const QString& Text : Texts)
    EXPECT_EQ(Text.constData()[Text.size()], QChar(u'\0')) << qPrintable(Text);
  // A text changed in place does not write over the one after it.
  Texts[0].append(QStringLiteral(" esteso"));
  Texts[4].resize(2);
  EXPECT_EQ(Texts[0], QStringLiteral("SApri esteso"));
  EXPECT_EQ(Texts[1], QStringLiteral("'Apri il file';"));
  EXPECT_EQ(Texts[4], QStringLiteral("do"));
  EXPECT_EQ(Texts[5], QStringLiteral("prima"));
}

TEST(TextArena, ManyAndLongTextsFillBlocksAndStayWhole) {
  TTextArena Arena;
  const QByteArray Long(100'000, 'x');
  std::vector<QString> Texts;
  for (int I = 0; I < 300'000; ++I)
    Texts.push_back(Arena.Decoded(I % 1000 == 0 ? Long : QByteArray::number(I)));
  for (int I = 0; I < 300'000; ++I)
    ASSERT_EQ(Texts[size_t(I)], I % 1000 == 0 ? QString::fromLatin1(Long) : QString::number(I));
}

} // namespace
