// The version block: the writer, and the reader on sound, cut and damaged
// blocks.

#include "core/versionblock.h"
#include "support/VersionBlockSamples.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

// Every answer of the reader on some bytes. The bytes lie in a larger buffer
// followed by "Z" characters without a terminator, so a read beyond the view
// would show as a "Z" in an answer.
struct TAnswers {
  bool Found = false;
  std::optional<uint32_t> Translation;
  std::vector<std::optional<QString>> Strings;
};

TAnswers AskEverything(const QByteArray& Bytes) {
  // "Z" as UTF-16LE at every even offset from the end of the bytes on.
  QByteArray Guarded = Bytes + QByteArray(Bytes.size() % 2, 'Z');
  for (int I = 0; I < 32; ++I)
    Guarded += QByteArray("Z\0", 2);
  const QByteArrayView View(Guarded.constData(), Bytes.size());
  TAnswers Answers;
  Answers.Found = !FindVersionBlock(View).isEmpty();
  Answers.Translation = QueryVersionTranslation(View);
  for (const QString& Path : {SampleStringPath(QStringLiteral("CompanyName")),
                              SampleStringPath(QStringLiteral("FileVersion")),
                              SampleStringPath(QStringLiteral("Comments")),
                              SampleStringPath(QStringLiteral("ProductName")),
                              QStringLiteral("\\StringFileInfo\\") + SampleTableName,
                              QStringLiteral("\\"), QStringLiteral("\\VarFileInfo\\Translation")})
    Answers.Strings.push_back(QueryVersionString(View, Path));
  return Answers;
}

void ExpectNoReadBeyond(const TAnswers& Answers, const std::string& Where) {
  for (const std::optional<QString>& S : Answers.Strings) {
    if (S) {
      EXPECT_FALSE(S->contains(QLatin1Char('Z'))) << Where << ": " << S->toStdString();
    }
  }
}

} // namespace

TEST(VersionBlock, RoundTripAnswersEveryQuery) {
  const QByteArray Block = BuildVersionBlock(SampleContents());
  // Odd junk in front: the block's own boundaries count from its start.
  const QByteArray Bytes = QByteArray("\x7f"
                                      "ELF junk",
                                      9) +
                           Block + QByteArray("tail", 4);
  const QByteArrayView Found = FindVersionBlock(Bytes);
  ASSERT_EQ(Found.size(), Block.size());
  EXPECT_EQ(Found.data(), Bytes.constData() + 9);

  EXPECT_EQ(QueryVersionTranslation(Found), std::optional<uint32_t>(0x04E40410));
  EXPECT_EQ(QueryVersionString(Found, SampleStringPath(QStringLiteral("CompanyName"))),
            QStringLiteral("Quarnith di Dravelli"));
  EXPECT_EQ(QueryVersionString(Found, SampleStringPath(QStringLiteral("FileVersion"))),
            QStringLiteral("2.2.0.181"));
  EXPECT_EQ(QueryVersionString(Found, SampleStringPath(QStringLiteral("ProductName"))),
            QStringLiteral("OrvaneTranslator"));
  EXPECT_EQ(QueryVersionString(Found, SampleStringPath(QStringLiteral("Comments"))), QString());
  // Names match without regard to case, as the platform's query does.
  EXPECT_EQ(QueryVersionString(Found, QStringLiteral("\\stringfileinfo\\041004e4\\productname")),
            QStringLiteral("OrvaneTranslator"));
  EXPECT_EQ(QueryVersionString(Found, SampleStringPath(QStringLiteral("InternalName"))),
            std::nullopt);
  EXPECT_EQ(QueryVersionString(Found, QStringLiteral("\\StringFileInfo\\040904B0\\FileVersion")),
            std::nullopt);
}

TEST(VersionBlock, WritesTheStandardLayout) {
  const QByteArray Block = BuildVersionBlock(SampleContents());
  EXPECT_EQ(WordAt(Block, 0), Block.size());
  EXPECT_EQ(WordAt(Block, 2), 52); // fixed file info
  EXPECT_EQ(OffsetOfKey(Block, QStringLiteral("VS_VERSION_INFO")), 6);
  EXPECT_EQ(qFromLittleEndian<uint32_t>(Block.constData() + 40), 0xFEEF04BDu);
  EXPECT_EQ(qFromLittleEndian<uint32_t>(Block.constData() + 48), 0x00020002u); // 2.2
  EXPECT_EQ(qFromLittleEndian<uint32_t>(Block.constData() + 52), 0x000000B5u); // 0.181
  for (const QString& Key :
       {QStringLiteral("StringFileInfo"), SampleTableName, QStringLiteral("CompanyName"),
        QStringLiteral("FileVersion"), QStringLiteral("Comments"), QStringLiteral("ProductName"),
        QStringLiteral("VarFileInfo"), QStringLiteral("Translation")}) {
    const qsizetype Node = NodeOffset(Block, Key);
    ASSERT_GT(Node, 0) << Key.toStdString();
    EXPECT_EQ(Node % 4, 0) << Key.toStdString() << " starts on a 32-bit boundary";
    EXPECT_LE(Node + WordAt(Block, Node), Block.size()) << Key.toStdString();
  }
  // A text value counts its characters with the terminator.
  EXPECT_EQ(WordAt(Block, NodeOffset(Block, QStringLiteral("FileVersion")) + 2), 10);
  EXPECT_EQ(WordAt(Block, NodeOffset(Block, QStringLiteral("FileVersion")) + 4), 1);
  const qsizetype Translation = NodeOffset(Block, QStringLiteral("Translation"));
  EXPECT_EQ(WordAt(Block, Translation + 2), 4);
  EXPECT_EQ(WordAt(Block, Translation + 4), 0);
}

TEST(VersionBlock, ParsesFileVersions) {
  const std::vector<std::pair<QString, std::optional<TFileVersion>>> Cases = {
      {QStringLiteral("2.2.0.181"), TFileVersion{2, 2, 0, 181}},
      {QStringLiteral("7"), TFileVersion{7, 0, 0, 0}},
      {QStringLiteral("65535.0.1"), TFileVersion{65535, 0, 1, 0}},
      {QStringLiteral("1.2.3.4.5"), std::nullopt},
      {QStringLiteral("65536"), std::nullopt},
      {QStringLiteral(""), std::nullopt},
      {QStringLiteral("1..2"), std::nullopt},
      {QStringLiteral("1.2."), std::nullopt},
      {QStringLiteral("+1"), std::nullopt},
      {QStringLiteral(" 1"), std::nullopt},
      {QStringLiteral("1.x"), std::nullopt},
  };
  for (const auto& [Text, Expected] : Cases)
    EXPECT_EQ(ParseFileVersion(Text), Expected) << Text.toStdString();
}

TEST(VersionBlock, RefusesABlockThatDoesNotFitItsLengths) {
  TVersionBlockContents Long = SampleContents();
  Long.Strings.push_back({QStringLiteral("Comments"), QString(40000, QLatin1Char('x'))});
  EXPECT_THROW(BuildVersionBlock(Long), std::length_error);
}

TEST(VersionBlock, SkipsInvalidOccurrencesAndFindsTheValidOne) {
  const QByteArray Block = BuildVersionBlock(SampleContents());
  QByteArray WrongSignature = Block;
  WrongSignature[40] = 0;
  QByteArray TooLong = Block;
  SetWord(TooLong, 0, 0xFFFF);
  QByteArray Bytes = Block.mid(6, 40); // the key at the very start: no room for a header
  Bytes += WrongSignature;
  Bytes += QByteArray(2, '\0');
  Bytes += TooLong.left(200); // its length runs past the next block, which is cut short
  Bytes += QByteArray(3, 'x');
  const qsizetype ValidAt = Bytes.size();
  Bytes += Block;
  const QByteArrayView Found = FindVersionBlock(Bytes);
  ASSERT_EQ(Found.size(), Block.size());
  EXPECT_EQ(Found.data(), Bytes.constData() + ValidAt);

  // With no valid occurrence there is no block.
  EXPECT_TRUE(FindVersionBlock(WrongSignature).isEmpty());
  EXPECT_TRUE(FindVersionBlock(Block.left(Block.size() - 1)).isEmpty());
  EXPECT_TRUE(FindVersionBlock(QByteArray()).isEmpty());
}

// Damaged blocks: the reader answers something or nothing, always within the
// bytes it was given, and every walk ends.
TEST(VersionBlock, TruncatedBlocksAreReadWithinTheirBytes) {
  const QByteArray Block = BuildVersionBlock(SampleContents());
  for (qsizetype Size = 0; Size < Block.size(); ++Size) {
    const TAnswers Answers = AskEverything(Block.left(Size));
    EXPECT_FALSE(Answers.Found) << Size;
    ExpectNoReadBeyond(Answers, "truncated to " + std::to_string(Size));
  }
}

TEST(VersionBlock, LengthsThatLieAreReadWithinTheirBytes) {
  const QByteArray Block = BuildVersionBlock(SampleContents());
  for (qsizetype Offset = 0; Offset + 2 <= Block.size(); Offset += 2)
    for (uint16_t Value :
         {uint16_t(0), uint16_t(1), uint16_t(6), uint16_t(0x7FFF), uint16_t(0xFFFF)}) {
      QByteArray Damaged = Block;
      SetWord(Damaged, Offset, Value);
      ExpectNoReadBeyond(AskEverything(Damaged),
                         "word " + std::to_string(Offset) + " = " + std::to_string(Value));
    }
}

TEST(VersionBlock, NamedDamagesGiveTheSoundAnswer) {
  const QByteArray Block = BuildVersionBlock(SampleContents());
  const qsizetype Version = NodeOffset(Block, QStringLiteral("FileVersion"));
  const qsizetype Translation = NodeOffset(Block, QStringLiteral("Translation"));
  const qsizetype Strings = NodeOffset(Block, QStringLiteral("StringFileInfo"));

  // A string without its terminator ends with its value.
  QByteArray NoTerminator = Block;
  SetWord(NoTerminator, Version + 2, 3);
  EXPECT_EQ(QueryVersionString(NoTerminator, SampleStringPath(QStringLiteral("FileVersion"))),
            QStringLiteral("2.2"));

  // A value length beyond its node stops at the node's end: the value, no more.
  QByteArray LongValue = Block;
  SetWord(LongValue, Version + 2, 0xFFFF);
  SetWord(LongValue, Version + WordAt(Block, Version) - 2, 'Q');
  EXPECT_EQ(QueryVersionString(LongValue, SampleStringPath(QStringLiteral("FileVersion"))),
            QStringLiteral("2.2.0.181Q"));

  // A child of length zero ends the walk of its parent.
  QByteArray ZeroChild = Block;
  SetWord(ZeroChild, NodeOffset(Block, QStringLiteral("CompanyName")), 0);
  EXPECT_EQ(QueryVersionString(ZeroChild, SampleStringPath(QStringLiteral("ProductName"))),
            std::nullopt);
  EXPECT_EQ(QueryVersionTranslation(ZeroChild), std::optional<uint32_t>(0x04E40410));

  // A StringFileInfo that claims the whole block still lets the walk end.
  QByteArray GreedyChild = Block;
  SetWord(GreedyChild, Strings, 0xFFFF);
  EXPECT_EQ(QueryVersionString(GreedyChild, SampleStringPath(QStringLiteral("ProductName"))),
            QStringLiteral("OrvaneTranslator"));
  EXPECT_EQ(QueryVersionTranslation(GreedyChild), std::nullopt);

  // A translation shorter than one entry is no translation.
  QByteArray ShortTranslation = Block;
  SetWord(ShortTranslation, Translation + 2, 2);
  EXPECT_EQ(QueryVersionTranslation(ShortTranslation), std::nullopt);

  // A key without its terminator is no node.
  QByteArray OpenKey = Block.left(Translation + 6 + 2 * 11);
  const qsizetype VarFileInfo = NodeOffset(Block, QStringLiteral("VarFileInfo"));
  SetWord(OpenKey, 0, OpenKey.size());
  SetWord(OpenKey, VarFileInfo, OpenKey.size() - VarFileInfo);
  EXPECT_EQ(QueryVersionTranslation(OpenKey), std::nullopt);
}
