// What a save keeps: every value of a translation file that is a string
// expression, over one line or several, with comments anywhere between its
// tokens, still spells the same string after a load and a save, and after a
// second load and save.

#include "core/ansi.h"
#include "core/safesave.h"
#include "core/stringtable.h"
#include "core/tableload.h"
#include "core/tablewriter.h"
#include "support/CoreSupport.h"
#include "support/StringExpression.h"
#include "support/ValueWriter.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Loads the translation file beside the default file and writes the table
// into Saved, as the window's open and save do.
void LoadAndSave(const QString& DefFile, const QString& CurFile, const QString& Saved) {
  TStringTable Table;
  EXPECT_TRUE(Succeeds(LoadStringTable(Table, DefFile, CurFile)));
  EXPECT_TRUE(Succeeds(WriteFileSafely(Saved, LanguageFileBytes(StringTableText(Table)))));
}

TEST(SaveKeeps, EveryStringOfGeneratedFilesThroughTwoSaves) {
  TTempFolder Folder;
  int Checked = 0;
  for (uint32_t Seed = 1; Seed <= 60; ++Seed) {
    std::mt19937 Random(Seed);
    const TLanguageFiles Files = WriteLanguageFiles([&Random] { return Random(); }, 40);
    const QString DefFile = Folder.Write("Lingua.deflng", Files.Default);
    const QString CurFile = Folder.Write("Italiano.paslng", Files.Translation);
    const QString First = Folder.FilePath("Primo.paslng");
    const QString Second = Folder.FilePath("Secondo.paslng");
    LoadAndSave(DefFile, CurFile, First);
    LoadAndSave(DefFile, First, Second);
    const QStringList Input = VALUE_OF(ReadTextFileLines(CurFile));
    for (const QString& Saved : {First, Second}) {
      const TKeptStrings Kept = CompareStrings(Input, VALUE_OF(ReadTextFileLines(Saved)));
      EXPECT_EQ(Kept.Checked, Files.Translated) << "seed " << Seed; // each one spells a string
      EXPECT_EQ(Kept.Broken + Kept.Changed, 0)
          << "seed " << Seed << "\n"
          << qPrintable(Kept.Faults.join('\n')) << "\ninput:\n"
          << qPrintable(Input.join('\n')) << "\nsaved:\n"
          << qPrintable(VALUE_OF(ReadTextFileLines(Saved)).join('\n'));
      Checked += Kept.Checked;
    }
    if (::testing::Test::HasFailure())
      return;
  }
  EXPECT_GT(Checked, 3000); // about four in five of 40 identifiers, in 60 files, twice
}

} // namespace
