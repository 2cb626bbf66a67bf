// The version block (writer and reader), TVersionInfo on real and damaged
// files, and the line splitter that cuts the version into its parts.

#include "common/untAppVersion.h"
#include "common/untGlobal.h"
#include "common/untSpecialPaths.h"
#include "core/untVersionBlock.h"
#include "support/TestSupport.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

const QString TableName = QStringLiteral("041004E4");

QString StringPath(const QString& Name) {
  return QStringLiteral("\\StringFileInfo\\") + TableName + QStringLiteral("\\") + Name;
}

TVersionBlockContents Contents(const QString& FileVersion = QStringLiteral("2.2.0.181")) {
  TVersionBlockContents C;
  C.FileVersion = ParseFileVersion(FileVersion).value_or(TFileVersion{});
  C.Strings = {{QStringLiteral("CompanyName"), QStringLiteral("Quarnith di Dravelli")},
               {QStringLiteral("FileVersion"), FileVersion},
               {QStringLiteral("Comments"), QString()},
               {QStringLiteral("ProductName"), QStringLiteral("OrvaneTranslator")}};
  return C;
}

uint16_t WordAt(const QByteArray& Bytes, qsizetype Offset) {
  return qFromLittleEndian<uint16_t>(Bytes.constData() + Offset);
}

void SetWord(QByteArray& Bytes, qsizetype Offset, uint16_t Value) {
  qToLittleEndian<uint16_t>(Value, Bytes.data() + Offset);
}

// Offset of the UTF-16LE text (with its terminator) inside the bytes.
qsizetype OffsetOfKey(const QByteArray& Bytes, const QString& Key) {
  QByteArray Utf16;
  for (QChar C : Key)
    Utf16 += QByteArray(1, char(C.unicode() & 0xFF)) + QByteArray(1, char(C.unicode() >> 8));
  return Bytes.indexOf(Utf16 + QByteArray(2, '\0'));
}

// The offset of the node whose key is Key.
qsizetype NodeOffset(const QByteArray& Block, const QString& Key) {
  return OffsetOfKey(Block, Key) - 6;
}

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
  for (const QString& Path :
       {StringPath(QStringLiteral("CompanyName")), StringPath(QStringLiteral("FileVersion")),
        StringPath(QStringLiteral("Comments")), StringPath(QStringLiteral("ProductName")),
        QStringLiteral("\\StringFileInfo\\") + TableName, QStringLiteral("\\"),
        QStringLiteral("\\VarFileInfo\\Translation")})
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

// ------------------------------------------------------------------ writer and reader

TEST(VersionBlock, RoundTripAnswersEveryQuery) {
  const QByteArray Block = BuildVersionBlock(Contents());
  // Odd junk in front: the block's own boundaries count from its start.
  const QByteArray Bytes = QByteArray("\x7f"
                                      "ELF junk",
                                      9) +
                           Block + QByteArray("tail", 4);
  const QByteArrayView Found = FindVersionBlock(Bytes);
  ASSERT_EQ(Found.size(), Block.size());
  EXPECT_EQ(Found.data(), Bytes.constData() + 9);

  EXPECT_EQ(QueryVersionTranslation(Found), std::optional<uint32_t>(0x04E40410));
  EXPECT_EQ(QueryVersionString(Found, StringPath(QStringLiteral("CompanyName"))),
            QStringLiteral("Quarnith di Dravelli"));
  EXPECT_EQ(QueryVersionString(Found, StringPath(QStringLiteral("FileVersion"))),
            QStringLiteral("2.2.0.181"));
  EXPECT_EQ(QueryVersionString(Found, StringPath(QStringLiteral("ProductName"))),
            QStringLiteral("OrvaneTranslator"));
  EXPECT_EQ(QueryVersionString(Found, StringPath(QStringLiteral("Comments"))), QString());
  // Names match without regard to case, as the platform's query does.
  EXPECT_EQ(QueryVersionString(Found, QStringLiteral("\\stringfileinfo\\041004e4\\productname")),
            QStringLiteral("OrvaneTranslator"));
  EXPECT_EQ(QueryVersionString(Found, StringPath(QStringLiteral("InternalName"))), std::nullopt);
  EXPECT_EQ(QueryVersionString(Found, QStringLiteral("\\StringFileInfo\\040904B0\\FileVersion")),
            std::nullopt);
}

TEST(VersionBlock, WritesTheStandardLayout) {
  const QByteArray Block = BuildVersionBlock(Contents());
  EXPECT_EQ(WordAt(Block, 0), Block.size());
  EXPECT_EQ(WordAt(Block, 2), 52); // fixed file info
  EXPECT_EQ(OffsetOfKey(Block, QStringLiteral("VS_VERSION_INFO")), 6);
  EXPECT_EQ(qFromLittleEndian<uint32_t>(Block.constData() + 40), 0xFEEF04BDu);
  EXPECT_EQ(qFromLittleEndian<uint32_t>(Block.constData() + 48), 0x00020002u); // 2.2
  EXPECT_EQ(qFromLittleEndian<uint32_t>(Block.constData() + 52), 0x000000B5u); // 0.181
  for (const QString& Key :
       {QStringLiteral("StringFileInfo"), TableName, QStringLiteral("CompanyName"),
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
  TVersionBlockContents Long = Contents();
  Long.Strings.push_back({QStringLiteral("Comments"), QString(40000, QLatin1Char('x'))});
  EXPECT_THROW(BuildVersionBlock(Long), std::length_error);
}

TEST(VersionBlock, SkipsInvalidOccurrencesAndFindsTheValidOne) {
  const QByteArray Block = BuildVersionBlock(Contents());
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
  const QByteArray Block = BuildVersionBlock(Contents());
  for (qsizetype Size = 0; Size < Block.size(); ++Size) {
    const TAnswers Answers = AskEverything(Block.left(Size));
    EXPECT_FALSE(Answers.Found) << Size;
    ExpectNoReadBeyond(Answers, "truncated to " + std::to_string(Size));
  }
}

TEST(VersionBlock, LengthsThatLieAreReadWithinTheirBytes) {
  const QByteArray Block = BuildVersionBlock(Contents());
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
  const QByteArray Block = BuildVersionBlock(Contents());
  const qsizetype Version = NodeOffset(Block, QStringLiteral("FileVersion"));
  const qsizetype Translation = NodeOffset(Block, QStringLiteral("Translation"));
  const qsizetype Strings = NodeOffset(Block, QStringLiteral("StringFileInfo"));

  // A string without its terminator ends with its value.
  QByteArray NoTerminator = Block;
  SetWord(NoTerminator, Version + 2, 3);
  EXPECT_EQ(QueryVersionString(NoTerminator, StringPath(QStringLiteral("FileVersion"))),
            QStringLiteral("2.2"));

  // A value length beyond its node stops at the node's end: the value, no more.
  QByteArray LongValue = Block;
  SetWord(LongValue, Version + 2, 0xFFFF);
  SetWord(LongValue, Version + WordAt(Block, Version) - 2, 'Q');
  EXPECT_EQ(QueryVersionString(LongValue, StringPath(QStringLiteral("FileVersion"))),
            QStringLiteral("2.2.0.181Q"));

  // A child of length zero ends the walk of its parent.
  QByteArray ZeroChild = Block;
  SetWord(ZeroChild, NodeOffset(Block, QStringLiteral("CompanyName")), 0);
  EXPECT_EQ(QueryVersionString(ZeroChild, StringPath(QStringLiteral("ProductName"))), std::nullopt);
  EXPECT_EQ(QueryVersionTranslation(ZeroChild), std::optional<uint32_t>(0x04E40410));

  // A StringFileInfo that claims the whole block still lets the walk end.
  QByteArray GreedyChild = Block;
  SetWord(GreedyChild, Strings, 0xFFFF);
  EXPECT_EQ(QueryVersionString(GreedyChild, StringPath(QStringLiteral("ProductName"))),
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

// ------------------------------------------------------------------ TVersionInfo

namespace {

QString WriteBlockFile(const TTempAppFolder& Folder, const QString& Name,
                       const TVersionBlockContents& C) {
  return Folder.Write(Name, QByteArray(1000, '\x90') + BuildVersionBlock(C) + QByteArray(77, 'z'));
}

void ExpectProgramVersion(const QString& Program) {
  TScriptedResponder Responder;
  const TVersionInfo Info(Program);
  EXPECT_TRUE(Info.blnValid);
  EXPECT_EQ(Info.strTranslation, QStringLiteral("041004E4"));
  EXPECT_EQ(Info.ValueByIndex(0), QStringLiteral("Quarnith di Dravelli"));
  EXPECT_EQ(Info.ValueByIndex(1), QStringLiteral("Traduttore per OrvaneInstaller Studio"));
  EXPECT_EQ(Info.ValueByIndex(2), QStringLiteral("2.2.0.181"));
  EXPECT_EQ(Info.ValueByIndex(7), QStringLiteral("OrvaneTranslator"));
  for (int Index : {3, 4, 5, 6, 8, 9})
    EXPECT_EQ(Info.ValueByIndex(Index), QString()) << Index;
  EXPECT_EQ(Info.MajorVersion(), QStringLiteral("2"));
  EXPECT_EQ(Info.MinorVersion(), QStringLiteral("2"));
  EXPECT_EQ(Info.ReleaseVersion(), QStringLiteral("0"));
  EXPECT_EQ(Info.BuildNumber(), QStringLiteral("181"));
  ASSERT_FALSE(Info.strVersionData.isEmpty());
  EXPECT_EQ(Info.strVersionData.size(), WordAt(Info.strVersionData, 0) + 1);
  EXPECT_EQ(Info.strVersionData.back(), '\0');
  EXPECT_TRUE(Responder.Shown.empty());
}

} // namespace

TEST(VersionInfo, TheBuiltProgramCarriesItsVersion) {
  ExpectProgramVersion(QStringLiteral(ORVANE_PROGRAM));
}

TEST(VersionInfo, TheRunningExecutableCarriesItsVersion) {
  ExpectProgramVersion(TSpecialPaths::ExecutablePath());
}

TEST(VersionInfo, AFileWithoutABlockIsEmptyAndSilent) {
  TTempAppFolder Folder;
  const QByteArray Decoy = BuildVersionBlock(Contents()).replace(40, 4, "\0\0\0\0", 4);
  for (const QString& Path : {Folder.Write(QStringLiteral("plain.txt"), "nessuna versione\r\n"),
                              Folder.Write(QStringLiteral("empty.bin"), QByteArray()),
                              Folder.Write(QStringLiteral("decoy.bin"), Decoy),
                              Folder.FilePath(QStringLiteral("missing.exe")), Folder.Path()}) {
    TScriptedResponder Responder;
    const TVersionInfo Info(Path);
    EXPECT_FALSE(Info.blnValid) << Path.toStdString();
    EXPECT_TRUE(Info.strTranslation.isEmpty());
    for (const QString& Value : Info.arrValues)
      EXPECT_TRUE(Value.isEmpty());
    EXPECT_EQ(Info.MajorVersion(), QString());
    EXPECT_EQ(Info.MinorVersion(), QString());
    EXPECT_EQ(Info.ReleaseVersion(), QString());
    EXPECT_EQ(Info.BuildNumber(), QString());
    EXPECT_TRUE(Responder.Shown.empty()) << Path.toStdString();
  }
}

TEST(VersionInfo, ABlockWithoutTranslationIsNotValid) {
  TTempAppFolder Folder;
  QByteArray Block = BuildVersionBlock(Contents());
  const qsizetype Key = OffsetOfKey(Block, QStringLiteral("Translation"));
  Block[Key] = 'X'; // the entry is there under another name
  TScriptedResponder Responder;
  const TVersionInfo Info(Folder.Write(QStringLiteral("notrans.bin"), Block));
  EXPECT_FALSE(Info.blnValid);
  EXPECT_TRUE(Info.arrValues[2].isEmpty());
  EXPECT_EQ(Info.BuildNumber(), QString());
  EXPECT_TRUE(Responder.Shown.empty());
}

TEST(VersionInfo, ReadsTheTableOfTheFirstTranslation) {
  TTempAppFolder Folder;
  TVersionBlockContents English = Contents(QStringLiteral("3.1"));
  English.Language = 0x0409;
  English.CodePage = 0x04B0;
  const TVersionInfo Info(WriteBlockFile(Folder, QStringLiteral("english.exe"), English));
  EXPECT_TRUE(Info.blnValid);
  EXPECT_EQ(Info.strTranslation, QStringLiteral("040904B0"));
  EXPECT_EQ(Info.QueryValue(QStringLiteral("FileVersion")), QStringLiteral("3.1"));
  EXPECT_EQ(Info.QueryValue(QStringLiteral("LegalCopyright")), QString());
  EXPECT_EQ(Info.arrValues[7], QStringLiteral("OrvaneTranslator"));
}

TEST(VersionInfo, SplitsTheFileVersionIntoItsParts) {
  struct TCase {
    QString FileVersion, Major, Minor, Release, Build;
  };
  const std::vector<TCase> Cases = {
      {QStringLiteral("2.2.0.181"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0"),
       QStringLiteral("181")},
      {QStringLiteral("7"), QStringLiteral("7"), QString(), QString(), QStringLiteral("7")},
      {QStringLiteral("1.2."), QStringLiteral("1"), QStringLiteral("2"), QString(), QString()},
      {QStringLiteral(" 3 . 4 .5"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
       QStringLiteral("5")},
      {QString(), QString(), QString(), QString(), QString()},
  };
  TTempAppFolder Folder;
  for (const TCase& Case : Cases) {
    TVersionBlockContents C = Contents();
    C.Strings = {{QStringLiteral("FileVersion"), Case.FileVersion}};
    TScriptedResponder Responder;
    const TVersionInfo Info(WriteBlockFile(Folder, QStringLiteral("v.exe"), C));
    ASSERT_TRUE(Info.blnValid);
    EXPECT_EQ(Info.MajorVersion(), Case.Major) << Case.FileVersion.toStdString();
    EXPECT_EQ(Info.MinorVersion(), Case.Minor) << Case.FileVersion.toStdString();
    EXPECT_EQ(Info.ReleaseVersion(), Case.Release) << Case.FileVersion.toStdString();
    EXPECT_EQ(Info.BuildNumber(), Case.Build) << Case.FileVersion.toStdString();
    EXPECT_TRUE(Responder.Shown.empty());
  }
}

TEST(VersionInfo, AnIndexOutOfRangeIsReported) {
  TTempAppFolder Folder;
  const TVersionInfo Info(WriteBlockFile(Folder, QStringLiteral("v.exe"), Contents()));
  for (int32_t Index : {-1, 10}) {
    TScriptedResponder Responder;
    EXPECT_EQ(Info.ValueByIndex(Index), QStringLiteral("N/A"));
    ASSERT_EQ(Responder.Shown.size(), 1u);
    EXPECT_TRUE(Responder.Shown[0].Text.startsWith(
        QStringLiteral("Si è verificato il seguente errore durante la ricerca delle informazioni "
                       "sulla versione dell'applicazione:\r\n")))
        << Responder.Shown[0].Text.toStdString();
    EXPECT_EQ(Responder.Shown[0].Caption, QStringLiteral("OrvaneTranslator - Errore critico"));
  }
}

// ------------------------------------------------------------------ SplitLine

TEST(SplitLine, CutsTheNthField) {
  struct TCase {
    QString Text;
    int32_t N;
    QChar Separator;
    bool Trim;
    QString Expected;
  };
  const QChar Dot = QLatin1Char('.');
  const std::vector<TCase> Cases = {
      {QStringLiteral("2.2.0.181"), 1, Dot, true, QStringLiteral("2")},
      {QStringLiteral("2.2.0.181"), 3, Dot, true, QStringLiteral("0")},
      {QStringLiteral("2.2.0.181"), 4, Dot, true, QStringLiteral("181")},
      {QStringLiteral("2.2.0.181"), 5, Dot, true, QString()},
      {QStringLiteral("a..b"), 2, Dot, true, QString()},
      {QStringLiteral("a..b"), 3, Dot, true, QStringLiteral("b")},
      {QStringLiteral(" 1 . 2"), 1, Dot, true, QStringLiteral("1")},
      {QStringLiteral(" 1 . 2"), 1, Dot, false, QStringLiteral(" 1 ")},
      {QStringLiteral("\t1\r\n.2"), 1, Dot, true, QStringLiteral("1")},
      {QStringLiteral("x.y"), 0, Dot, true, QStringLiteral("x")},
      {QStringLiteral("x.y"), -5, Dot, true, QStringLiteral("x")},
      {QStringLiteral("x.y."), 3, Dot, true, QString()},
      {QStringLiteral("x.y."), 4, Dot, true, QString()},
      {QString(), 1, Dot, true, QString()},
      {QString(), 2, Dot, true, QString()},
      {QStringLiteral("a;b;c"), 2, QLatin1Char(';'), true, QStringLiteral("b")},
      {QStringLiteral("a;b;c"), 2, Dot, true, QString()},
      {QStringLiteral("a;b;c"), 1, Dot, true, QStringLiteral("a;b;c")},
  };
  TScriptedResponder Responder;
  for (const TCase& Case : Cases)
    EXPECT_EQ(Global->SplitLine(Case.Text, Case.N, Case.Separator, Case.Trim), Case.Expected)
        << '"' << Case.Text.toStdString() << "\" field " << Case.N;
  EXPECT_TRUE(Responder.Shown.empty());
}

// ------------------------------------------------------------------ AppFolder

TEST(AppFolder, IsTheFolderOfTheRunningExecutableWithoutTrailingSeparator) {
  const QString Folder = Global->SpecialPaths()->AppFolder();
  EXPECT_EQ(Folder + QLatin1Char('/') + FileNamePart(TSpecialPaths::ExecutablePath()),
            TSpecialPaths::ExecutablePath());
  EXPECT_FALSE(Folder.endsWith(QLatin1Char('/')));
  {
    TTempAppFolder Temp;
    EXPECT_EQ(Global->SpecialPaths()->AppFolder(), Temp.Path());
  }
  EXPECT_EQ(Global->SpecialPaths()->AppFolder(), Folder);
}
