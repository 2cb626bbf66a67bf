// TVersionInfo on real and damaged files, and the line splitter that cuts the
// version into its parts.

#include "common/untAppVersion.h"
#include "common/untGlobal.h"
#include "common/untSpecialPaths.h"
#include "core/versionblock.h"
#include "support/TestSupport.h"
#include "support/VersionBlockSamples.h"

#include <gtest/gtest.h>

namespace {

// Puts 1000 filler bytes before the block and 77 after it, so the reader has to find the block
// inside other data and stop at its end. Returns what Folder.Write gives, which the tests pass on
// to TVersionInfo as the path.
QString WriteBlockFile(const TTempAppFolder& Folder, const QString& Name,
                       const TVersionBlockContents& C) {
  return Folder.Write(Name, QByteArray(1000, '\x90') + BuildVersionBlock(C) + QByteArray(77, 'z'));
}

// Shared by the two tests below, so both executables must carry identical version strings. The
// responder is created before Info so that a message shown during construction is caught as well.
void ExpectProgramVersion(const QString& Program) {
  TScriptedResponder Responder;
  const TVersionInfo Info(Program);
  EXPECT_TRUE(Info.blnValid);
  // Eight hex digits: language 0410 followed by code page 04E4.
  EXPECT_EQ(Info.strTranslation, QStringLiteral("041004E4"));
  EXPECT_EQ(Info.ValueByIndex(0), QStringLiteral("Quarnith di Dravelli"));
  EXPECT_EQ(Info.ValueByIndex(1), QStringLiteral("Traduttore per OrvaneInstaller Studio"));
  EXPECT_EQ(Info.ValueByIndex(2), QStringLiteral("2.2.0.181"));
  EXPECT_EQ(Info.ValueByIndex(7), QStringLiteral("OrvaneTranslator"));
  // These entries are missing from the block: a valid index without a value gives an empty string
  // and no message, unlike an index out of range, which gives "N/A".
  for (int Index : {3, 4, 5, 6, 8, 9})
    EXPECT_EQ(Info.ValueByIndex(Index), QString()) << Index;
  EXPECT_EQ(Info.MajorVersion(), QStringLiteral("2"));
  EXPECT_EQ(Info.MinorVersion(), QStringLiteral("2"));
  EXPECT_EQ(Info.ReleaseVersion(), QStringLiteral("0"));
  EXPECT_EQ(Info.BuildNumber(), QStringLiteral("181"));
  ASSERT_FALSE(Info.strVersionData.isEmpty());
  // The first word of the block is its own length; the data kept is that many bytes plus one
  // closing zero, so a length of 800 would give a size of 801.
  EXPECT_EQ(Info.strVersionData.size(), WordAt(Info.strVersionData, 0) + 1);
  EXPECT_EQ(Info.strVersionData.back(), '\0');
  EXPECT_TRUE(Responder.Shown.empty());
}

} // namespace

TEST(VersionInfo, TheBuiltProgramCarriesItsVersion) {
  ExpectProgramVersion(QStringLiteral(ORVANE_PROGRAM));
}

TEST(VersionInfo, TheRunningExecutableCarriesItsVersion) {
  // The process running here is the test executable, so it has to be built with the same version
  // block as the program.
  ExpectProgramVersion(TSpecialPaths::ExecutablePath());
}

TEST(VersionInfo, AFileWithoutABlockIsEmptyAndSilent) {
  TTempAppFolder Folder;
  // Overwrites four bytes with four zeros, so every later offset stays as built and only those
  // bytes can make the reader refuse the block. The explicit length is needed because a C string
  // of zeros would count as empty.
  const QByteArray Decoy = BuildVersionBlock(SampleContents()).replace(40, 4, "\0\0\0\0", 4);
  // FilePath only names missing.exe without writing it, and the last path is the folder itself, so
  // failures to open are covered along with unsuitable contents.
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
  QByteArray Block = BuildVersionBlock(SampleContents());
  const qsizetype Key = OffsetOfKey(Block, QStringLiteral("Translation"));
  // Changing a single byte leaves the block's lengths and offsets intact, so the lookup fails on
  // the name and not on a broken structure.
  Block[Key] = 'X'; // the entry is there under another name
  TScriptedResponder Responder;
  const TVersionInfo Info(Folder.Write(QStringLiteral("notrans.bin"), Block));
  EXPECT_FALSE(Info.blnValid);
  // The version strings are still in the block, but without a translation there is no table to
  // read them from.
  EXPECT_TRUE(Info.arrValues[2].isEmpty());
  EXPECT_EQ(Info.BuildNumber(), QString());
  EXPECT_TRUE(Responder.Shown.empty());
}

TEST(VersionInfo, ReadsTheTableOfTheFirstTranslation) {
  TTempAppFolder Folder;
  TVersionBlockContents English = SampleContents(QStringLiteral("3.1"));
  // Language and code page together name the string table: 0x0409 and 0x04B0 give "040904B0".
  English.Language = 0x0409;
  English.CodePage = 0x04B0;
  const TVersionInfo Info(WriteBlockFile(Folder, QStringLiteral("english.exe"), English));
  EXPECT_TRUE(Info.blnValid);
  EXPECT_EQ(Info.strTranslation, QStringLiteral("040904B0"));
  EXPECT_EQ(Info.QueryValue(QStringLiteral("FileVersion")), QStringLiteral("3.1"));
  EXPECT_EQ(Info.QueryValue(QStringLiteral("LegalCopyright")), QString());
  EXPECT_EQ(Info.arrValues[7], QStringLiteral("OrvaneTranslator"));
}

// Major, minor and release are the first three fields, while the build number is whatever follows
// the last dot. So "7" is both major and build, " 3 . 4 .5" gives 5 as release and build, and
// "1.2." has an empty build.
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
    TVersionBlockContents C = SampleContents();
    // Replaces all the sample strings, leaving FileVersion as the only entry.
    C.Strings = {{QStringLiteral("FileVersion"), Case.FileVersion}};
    TScriptedResponder Responder;
    const TVersionInfo Info(WriteBlockFile(Folder, QStringLiteral("v.exe"), C));
    // Holds for the empty FileVersion too: validity doesn't depend on that string having text.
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
  const TVersionInfo Info(WriteBlockFile(Folder, QStringLiteral("v.exe"), SampleContents()));
  // The nearest values on either side of the valid range, 0 to 9.
  for (int32_t Index : {-1, 10}) {
    TScriptedResponder Responder;
    EXPECT_EQ(Info.ValueByIndex(Index), QStringLiteral("N/A"));
    // Stops the test here if nothing was shown, since the lines below read Shown[0].
    ASSERT_EQ(Responder.Shown.size(), 1u);
    // Only the opening of the message is compared; the detail after it is left open.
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
  // Fields count from 1, and 0 or a negative number is taken as 1. Adjacent separators enclose an
  // empty field, so "b" is field 3 of "a..b". A number past the last field gives an empty string,
  // and a text without the separator is one whole field.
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
  // Joining folder, one slash and file name must rebuild the full path exactly.
  EXPECT_EQ(Folder + QLatin1Char('/') + FileNamePart(TSpecialPaths::ExecutablePath()),
            TSpecialPaths::ExecutablePath());
  EXPECT_FALSE(Folder.endsWith(QLatin1Char('/')));
  {
    // While Temp lives, AppFolder answers with its path; the inner block ends that life so the
    // last check can see the real folder restored.
    TTempAppFolder Temp;
    EXPECT_EQ(Global->SpecialPaths()->AppFolder(), Temp.Path());
  }
  EXPECT_EQ(Global->SpecialPaths()->AppFolder(), Folder);
}
