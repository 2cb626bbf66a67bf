// The texts of the table kept as their bytes: made from a QString as the file
// will hold them, read back as the text they spell, compared, hashed and
// trimmed as the QString would be.

#include "core/ansi.h"
#include "core/ansitext.h"
#include "core/text.h"

#include <gtest/gtest.h>

namespace {

struct TTextCase {
  const char* Name;
  QString Typed;
  QByteArray Bytes; // as the file holds it
};

TEST(AnsiText, ATextIsKeptAsTheFileWillHoldItAndReadsBackAsItsCharacters) {
  const TTextCase Cases[] = {
      {"empty", QString(), ""},
      {"ascii", QStringLiteral("'Apri il file';"), "'Apri il file';"},
      {"code page", QString::fromUtf8("'città € “sì”';"), "'citt\xE0 \x80 \x93s\xEC\x94';"},
      {"undefined bytes", QString(QChar(0x81)) + QChar(0x9D), "\x81\x9D"},
      {"outside the code page", QString::fromUtf8("'中'"), "'?'"},
      {"beyond the basic plane, once", QString::fromUtf8("a\U0001F600b"), "a?b"},
      {"line ends", QStringLiteral("'a' +\r\n'b';"), "'a' +\r\n'b';"}};
  for (const auto& [Name, Typed, Bytes] : Cases) {
    const TAnsiText Text(Typed);
    EXPECT_EQ(Text.Bytes(), Bytes) << Name;
    EXPECT_EQ(Text.Text(), FitToAnsi(Typed)) << Name;
    EXPECT_EQ(Text.size(), Bytes.size()) << Name;
    EXPECT_EQ(Text == TAnsiText::OfBytes(Bytes), true) << Name;
    // Equal to the QString it reads as; to the one typed only when the code
    // page holds every character of it.
    EXPECT_TRUE(Text == Text.Text()) << Name;
    EXPECT_EQ(Text == Typed, FitToAnsi(Typed) == Typed) << Name;
    EXPECT_EQ(qHash(Text), qHash(TAnsiText::OfBytes(Bytes))) << Name;
    QString Buffer = QStringLiteral("un testo più lungo di ogni caso");
    Text.DecodeInto(Buffer);
    EXPECT_EQ(Buffer, Text.Text()) << Name;
    EXPECT_EQ(IsBlank(Text), IsBlank(Text.Text())) << Name;
  }
}

TEST(AnsiText, BlanksAreTheCharactersOfCode32OrLower) {
  for (const QByteArray& Bytes : {QByteArray(""), QByteArray(" \t\r\n\x01", 5), QByteArray("\xA0"),
                                  QByteArray(" x "), QByteArray("\x7F")})
    EXPECT_EQ(IsBlank(TAnsiText::OfBytes(Bytes)), IsBlank(DecodeAnsi(Bytes)))
        << Bytes.toHex().constData();
}

} // namespace
