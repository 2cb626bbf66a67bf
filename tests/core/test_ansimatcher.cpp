// A plain text looked for in the bytes of a text finds it exactly where
// QStringMatcher finds it in the decoded text, with and without the case.

#include "core/ansi.h"
#include "core/ansimatcher.h"

#include <QStringMatcher>
#include <gtest/gtest.h>
#include <random>

namespace {

bool FoundAsDecoded(const QString& Wanted, const QByteArray& Bytes, Qt::CaseSensitivity Case) {
  return QStringMatcher(Wanted, Case).indexIn(DecodeAnsi(Bytes)) >= 0;
}

TEST(AnsiMatcher, FindsWhatQStringMatcherFindsInTheDecodedText) {
  const QString Needles[] = {QString(),
                             QStringLiteral("a"),
                             QString::fromUtf8("città"),
                             QString::fromUtf8("CITTÀ"),
                             QString::fromUtf8("€"),
                             QString::fromUtf8("ÿŸ"),
                             QString::fromUtf8("µ"),
                             QString::fromUtf8("ß"),
                             QString::fromUtf8("中"),
                             QString::fromUtf8("\U0001F600"),
                             QStringLiteral("''"),
                             QStringLiteral("aab"),
                             QString(QChar(0x81))};
  const QByteArray Texts[] = {"",         "a",        "'Citt\xE0 \x80 citt\xC0';",
                              "CITT\xC0", "\xFF\x9F", "\x9F\xFF",
                              "\xB5",     "\xDF SS",  "'l''utente'",
                              "aaab",     "\x81\x8D"};
  for (const Qt::CaseSensitivity Case : {Qt::CaseSensitive, Qt::CaseInsensitive})
    for (const QString& Needle : Needles) {
      const TAnsiMatcher Matcher(Needle, Case);
      for (const QByteArray& Text : Texts)
        EXPECT_EQ(Matcher.FoundIn(Text), FoundAsDecoded(Needle, Text, Case))
            << qPrintable(Needle) << " in " << Text.toHex().constData() << " case " << Case;
    }
}

// Random texts over every byte, and needles cut from them with their case
// changed, so that most are found and the skips are taken every way.
TEST(AnsiMatcher, AgreesWithTheDecodedTextOverRandomBytes) {
  std::mt19937 Random(2027);
  for (int Round = 0; Round < 2000; ++Round) {
    QByteArray Text(qsizetype(Random() % 40), Qt::Uninitialized);
    for (char& Byte : Text)
      Byte = char(Round % 2 ? Random() % 256 : "aAbB\xE0\xC0\x80 '"[Random() % 9]);
    QString Needle = DecodeAnsi(Text).mid(qsizetype(Random() % 8), qsizetype(Random() % 5));
    if (Random() % 2)
      Needle = Needle.toUpper();
    for (const Qt::CaseSensitivity Case : {Qt::CaseSensitive, Qt::CaseInsensitive})
      ASSERT_EQ(TAnsiMatcher(Needle, Case).FoundIn(Text), FoundAsDecoded(Needle, Text, Case))
          << qPrintable(Needle) << " in " << Text.toHex().constData() << " case " << Case;
  }
}

} // namespace
