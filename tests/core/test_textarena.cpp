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
    // A copy shares the blocks of the decoded texts.
    Texts.append(Arena->Copied(u"copiata \u00e8 \u20ac"));
    // A moved arena goes on in a block of its own.
    TTextArena Moved(std::move(*Arena));
    Texts.append(Moved.Decoded("dopo"));
    Texts.append(Arena->Decoded("prima"));
  }
  const QStringList Expected = {QStringLiteral("SApri"),
                                QStringLiteral("'Apri il file';"),
                                QString(),
                                DecodeAnsi("\xE8\x80\x9F"),
                                QStringLiteral("copiata \u00e8 \u20ac"),
                                QStringLiteral("dopo"),
                                QStringLiteral("prima")};
  EXPECT_EQ(Texts, Expected);
  for (const QString& Text : Texts)
    EXPECT_EQ(Text.constData()[Text.size()], QChar(u'\0')) << qPrintable(Text);
  // A text changed in place does not write over the one after it.
  Texts[0].append(QStringLiteral(" esteso"));
  Texts[4].append(QStringLiteral(" esteso"));
  Texts[5].resize(2);
  EXPECT_EQ(Texts[0], QStringLiteral("SApri esteso"));
  EXPECT_EQ(Texts[1], QStringLiteral("'Apri il file';"));
  EXPECT_EQ(Texts[4], QStringLiteral("copiata \u00e8 \u20ac esteso"));
  EXPECT_EQ(Texts[5], QStringLiteral("do"));
  EXPECT_EQ(Texts[6], QStringLiteral("prima"));
}

// Decoded and copied texts one after the other.
TEST(TextArena, ManyAndLongTextsFillBlocksAndStayWhole) {
  TTextArena Arena;
  const QByteArray Long(100'000, 'x');
  std::vector<QString> Texts;
  for (int I = 0; I < 300'000; ++I) {
    const QByteArray Bytes = I % 1001 == 0 ? Long : QByteArray::number(I);
    Texts.push_back(I % 2 ? Arena.Copied(QString::fromLatin1(Bytes)) : Arena.Decoded(Bytes));
  }
  for (int I = 0; I < 300'000; ++I)
    ASSERT_EQ(Texts[size_t(I)], I % 1001 == 0 ? QString::fromLatin1(Long) : QString::number(I));
}

} // namespace
