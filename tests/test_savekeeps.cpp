// What a save keeps: a translation file opened and saved twice in a row through
// the window, with no edit, still spells the same string in every value that
// was a string expression, whatever shape its lines had.

#include "app/frmMain.h"
#include "bench/languagepair.h"
#include "core/ansi.h"
#include "support/StringExpression.h"
#include "support/TestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

class SaveKeepsTest : public ::testing::Test {
protected:
  // Opens the translation file beside the default file and saves it, twice;
  // after each save, checks that the saved file keeps every string of the file
  // first opened and tells the counts. Checked is the number of values that
  // were string expressions.
  void ExpectOpenAndSaveTwiceKeep(const char* Name, const QByteArray& Default,
                                  const QByteArray& Translation, int Checked) {
    Window.Folder.Write("Lingua.deflng", Default);
    const QString Path = Window.Folder.Write("Italiano.paslng", Translation);
    Window.Show();
    for (int Save = 1; Save <= 2; ++Save) {
      Window.Form()->LoadLangFile(Path);
      Window.Form()->btnSaveClick();
      const TKeptStrings Kept = CompareStrings(SplitTextLines(DecodeAnsi(Translation)),
                                               VALUE_OF(ReadTextFileLines(Path)));
      std::printf("%s, save %d: %d values checked, %d broken, %d changed\n", Name, Save,
                  Kept.Checked, Kept.Broken, Kept.Changed);
      EXPECT_EQ(Kept.Checked, Checked);
      EXPECT_EQ(Kept.Broken + Kept.Changed, 0) << "save " << Save << ":\n"
                                               << qPrintable(Kept.Faults.mid(0, 20).join('\n'));
    }
    EXPECT_TRUE(Window.Responder.Shown.empty()) << qPrintable(Window.Responder.LastText());
  }

  TWindowFixture Window;
};

TEST_F(SaveKeepsTest, EveryShapeOfAValueKeepsItsString) {
  ExpectOpenAndSaveTwiceKeep("multiline fixture",
                             ReadBytes(QStringLiteral(ORVANE_FIXTURES "/multiline.deflng")),
                             ReadBytes(QStringLiteral(ORVANE_FIXTURES "/multiline.paslng")),
                             19); // every definition of the fixture
}

TEST_F(SaveKeepsTest, ThePairOfTheBenchmarkKeepsEveryString) {
  const TLanguagePair Pair = GenerateLanguagePair(20000);
  // Every translated identifier of the pair.
  ExpectOpenAndSaveTwiceKeep("20,000-line pair", Pair.Default, Pair.Translation, 10330);
}

} // namespace
