// Counting the lines of a file in pieces gives what reading it whole gives.

#include "core/ansi.h"
#include "core/linecount.h"
#include "core/text.h"
#include "support/CoreSupport.h"

#include <QDir>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

namespace {

// The count that reading the whole file gives.
TLineCount WholeCount(const QString& Path) {
  TLineCount Count;
  for (const QString& Line : VALUE_OF(ReadTextFileLines(Path))) {
    ++Count.Lines;
    if (!IsBlank(Line))
      ++Count.NonBlankLines;
  }
  return Count;
}

// Bytes only serve the message and may be cut short by the caller; hex keeps line ends and blanks
// visible in it. The file at Path must already hold the content.
void ExpectSameCount(const QString& Path, const QByteArray& Bytes) {
  const TLineCount Pieces = VALUE_OF(CountFileLines(Path));
  const TLineCount Whole = WholeCount(Path);
  EXPECT_EQ(Pieces.Lines, Whole.Lines) << Bytes.left(80).toHex().constData();
  EXPECT_EQ(Pieces.NonBlankLines, Whole.NonBlankLines) << Bytes.left(80).toHex().constData();
}

TEST(CountFileLines, CountsAsReadingTheWholeFile) {
  TTempFolder Folder;
  // The cases mix the three line ends: "\r\r\n\n\r" holds four of them, because the CR LF in the
  // middle is one. Some end without a line end.
  const QByteArray Cases[] = {"",
                              "\r\n",
                              "a",
                              "a\r\nb\r\n",
                              "a\nb\rc\r\n\r\n  \t\r\n",
                              "\r\r\n\n\r",
                              "  SMsg = 'x';\r\n   \r\nfine",
                              "\x80\x81\xa0\r\n\x1f\x20\r\n"};
  for (const QByteArray& Bytes : Cases)
    ExpectSameCount(Folder.Write("Caso.paslng", Bytes), Bytes);
}

TEST(CountFileLines, ALineEndSplitBetweenTwoPiecesCountsOnce) {
  TTempFolder Folder;
  // Pieces are 256 KB: a CR LF, a CR alone and blanks across the boundary.
  for (const qsizetype At : {256 * 1024 - 1, 256 * 1024, 256 * 1024 + 1}) {
    // At 256 * 1024 - 1 the CR is the last byte of the first piece and the LF the first of the
    // second. The 300 KB of blanks cross the next boundary, so whether a line is blank has to be
    // carried from piece to piece. Each file has four lines, two of them not blank.
    QByteArray Bytes(At, 'x');
    Bytes += "\r\n   \r";
    Bytes += QByteArray(300 * 1024, ' ') + "\ny";
    ExpectSameCount(Folder.Write("Grande.paslng", Bytes), Bytes.left(16));
  }
}

TEST(CountFileLines, RandomBytesCountAsReadingTheWholeFile) {
  TTempFolder Folder;
  // A fixed seed gives the same 200 files in every run, so a failure can be repeated.
  std::mt19937 Random(11);
  const char Alphabet[] = {'\r', '\n', ' ', '\t', 'a', '\'', char(0x80), char(0xff)};
  for (int File = 0; File < 200; ++File) {
    QByteArray Bytes;
    for (int I = int(Random() % 200); I > 0; --I)
      Bytes += Alphabet[Random() % sizeof(Alphabet)];
    ExpectSameCount(Folder.Write("Caso.paslng", Bytes), Bytes);
  }
}

TEST(CountFileLines, RunsTheCallbackBeforeEveryPieceAndRefusesWhatIsNoFile) {
  TTempFolder Folder;
  const QString Path = Folder.Write("Grande.paslng", QByteArray(600 * 1024, 'x'));
  int Pieces = 0;
  EXPECT_EQ(VALUE_OF(CountFileLines(Path, [&Pieces] { ++Pieces; })).Lines, 1);
  EXPECT_EQ(Pieces, 4); // three pieces and the read that finds the end
  const QString Pipe = Folder.FilePath("Tubo.paslng");
  // A plain open for reading would wait here for a writer, so the pipe has to be refused before
  // that.
  ASSERT_EQ(mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
  EXPECT_FALSE(CountFileLines(Pipe));
  EXPECT_FALSE(CountFileLines(Folder.FilePath("Manca.paslng")));
  EXPECT_FALSE(CountFileLines(Folder.Path()));
}

} // namespace
