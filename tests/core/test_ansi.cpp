// The 8-bit text of the language files: the bijective Windows-1252 table and
// the splitting of a text into lines.

#include "core/ansi.h"
#include "support/CoreSupport.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// The byte at index i has the value i, so the position of a decoded character tells which byte it
// came from.
QByteArray AllBytes() {
  QByteArray Bytes(256, '\0');
  for (int B = 0; B < 256; ++B)
    Bytes[B] = char(B);
  return Bytes;
}

} // namespace

// The distinct characters rule out two bytes sharing one, and the encoding back rules out a wrong
// pairing of the two directions; together they make the table reversible.
TEST(Ansi, EveryByteRoundTrips) {
  const QByteArray Bytes = AllBytes();
  const QString Text = DecodeAnsi(Bytes);
  ASSERT_EQ(Text.size(), 256);
  QSet<char16_t> Distinct;
  for (QChar C : Text)
    Distinct.insert(C.unicode());
  EXPECT_EQ(Distinct.size(), 256) << "each byte has its own character";
  EXPECT_EQ(EncodeAnsi(Text), Bytes);
  EXPECT_EQ(FitToAnsi(Text), Text);
  // Through a file and back.
  TTempFolder Folder;
  // The bytes include NUL, CR and LF, so a write or read that altered line ends or stopped at a
  // zero would show here.
  const QString Path = Folder.Write(QStringLiteral("tutti.bin"), Bytes);
  EXPECT_EQ(EncodeAnsi(DecodeAnsi(ReadBytes(Path))), Bytes);
}

TEST(Ansi, MapsTheCodePageCharacters) {
  // The cases 0x81, 0x8D, 0x8F, 0x90 and 0x9D give the control character of the same number, which
  // keeps them reversible, while 0x80 gives €, U+20AC. The cases from 0xA0 up keep their number:
  // 0xE0 is à, U+00E0.
  const std::vector<std::pair<int, char16_t>> Cases = {
      {0x00, 0x0000}, {0x41, u'A'},   {0x7F, 0x007F}, {0x80, u'€'}, {0x81, 0x0081}, {0x8A, u'Š'},
      {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x92, u'’'}, {0x96, u'–'},   {0x9D, 0x009D},
      {0x9F, u'Ÿ'},   {0xA0, 0x00A0}, {0xE0, u'à'},   {0xE8, u'è'}, {0xFF, u'ÿ'},
  };
  for (const auto& [Byte, Char] : Cases) {
    EXPECT_EQ(DecodeAnsi(QByteArray(1, char(Byte))), QString(QChar(Char))) << Byte;
    EXPECT_EQ(EncodeAnsi(QString(QChar(Char))), QByteArray(1, char(Byte))) << Byte;
  }
}

TEST(Ansi, UntypableCharactersBecomeOneQuestionMarkEach) {
  struct TCase {
    QString Text;
    QByteArray Bytes;
    QString Fitted;
  };
  // The text may shrink: a😀b is four UTF-16 units and fits as three characters. A lone surrogate,
  // high or low, becomes one question mark too.
  const std::vector<TCase> Cases = {
      {QStringLiteral("città € ok"), QByteArray("citt\xe0 \x80 ok"), QStringLiteral("città € ok")},
      {QStringLiteral("漢字"), QByteArray("??"), QStringLiteral("??")},
      {QStringLiteral("Ā→ł"), QByteArray("???"), QStringLiteral("???")},
      // The C1 control of a byte that the code page defines otherwise (0x91 is ‘).
      {QLatin1Char('a') + QChar(0x0091) + QLatin1Char('b'), QByteArray("a?b"),
       QStringLiteral("a?b")},
      // A character beyond the basic plane is one character: one "?".
      {QStringLiteral("a😀b"), QByteArray("a?b"), QStringLiteral("a?b")},
      {QStringLiteral("😀😀"), QByteArray("??"), QStringLiteral("??")},
      {QString(QChar(0xD800)) + QLatin1Char('x'), QByteArray("?x"), QStringLiteral("?x")},
      {QLatin1Char('x') + QString(QChar(0xDC00)), QByteArray("x?"), QStringLiteral("x?")},
      {QString(), QByteArray(), QString()},
  };
  for (const TCase& Case : Cases) {
    EXPECT_EQ(EncodeAnsi(Case.Text), Case.Bytes) << Case.Text.toStdString();
    EXPECT_EQ(FitToAnsi(Case.Text), Case.Fitted) << Case.Text.toStdString();
    // The fitted text is exactly what is written and read back.
    EXPECT_EQ(DecodeAnsi(EncodeAnsi(Case.Text)), Case.Fitted) << Case.Text.toStdString();
  }
}

TEST(Ansi, SplitsLinesAtCrLfLfAndLoneCr) {
  // A final line end closes the last line and opens no new one: a\r\nb\r\n and a\r\nb both give
  // two lines, and an empty text gives none. In \n\r the two ends enclose an empty line; in \r\r\n
  // the first CR stands alone and the rest is one end.
  const std::vector<std::pair<QString, QStringList>> Cases = {
      {QStringLiteral("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
      {QStringLiteral("a\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
      {QStringLiteral("a\nb\n"), {QStringLiteral("a"), QStringLiteral("b")}},
      {QStringLiteral("a\rb\r"), {QStringLiteral("a"), QStringLiteral("b")}},
      {QStringLiteral("a\r\n\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
      {QStringLiteral("a\n\rb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
      {QStringLiteral("a\r\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
      {QStringLiteral("\r\n"), {QString()}},
      {QStringLiteral("\n\n"), {QString(), QString()}},
      {QStringLiteral("solo"), {QStringLiteral("solo")}},
      {QStringLiteral(" a \t\r\n"), {QStringLiteral(" a \t")}},
      {QString(), {}},
  };
  // The copy is needed because replace works in place and Text is const here; visible \r and \n
  // keep a failure message readable.
  for (const auto& [Text, Lines] : Cases)
    EXPECT_EQ(SplitTextLines(Text), Lines) << QString(Text)
                                                  .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
                                                  .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
                                                  .toStdString();
}

TEST(Ansi, ReadsAFileAsLinesOfOneCharacterPerByte) {
  TTempFolder Folder;
  // CRLF, LF and a lone CR are mixed in one file, and the CR at the very end adds no fourth line.
  const QString Path =
      Folder.Write(QStringLiteral("Italiano.paslng"), QByteArray("  strA = 'citt\xe0';\r\n"
                                                                 "\x80\x81\n"
                                                                 "fine\r"));
  EXPECT_EQ(VALUE_OF(ReadTextFileLines(Path)),
            QStringList({QStringLiteral("  strA = 'città';"), QStringLiteral("€") + QChar(0x0081),
                         QStringLiteral("fine")}));
}

// The failure must show in the result itself, since an empty list of lines would read as an empty
// file.
TEST(Ansi, ReadingAMissingFileOrAFolderFails) {
  TTempFolder Folder;
  EXPECT_FALSE(ReadTextFileLines(Folder.FilePath(QStringLiteral("Manca.paslng"))));
  EXPECT_FALSE(ReadTextFileLines(Folder.Path()));
}
