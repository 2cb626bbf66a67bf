// Cerca e sostituisci on the string table without a window: what is replaced
// in a value (only inside its literals unless asked, apostrophes kept valid),
// which rows are found, and a query that cannot run.

#include "core/replace.h"

#include <gtest/gtest.h>

namespace {

// Value and Expected hold the value as the language file spells it, with quotes, doubled
// apostrophes, line breaks, comments and the final semicolon, so a case also pins down everything
// around the literals.
struct TValueCase {
  const char* Name;
  QString Value;
  TReplaceQuery Query;
  QString Expected;
};

// The braces fill TReplaceQuery by position, so a change in the order of its fields breaks these
// helpers. fromUtf8 is needed because some cases hold accented letters, such as " più ".
TReplaceQuery Plain(const char* Find, const char* Replacement, bool CaseSensitive = false) {
  return {QString::fromUtf8(Find), QString::fromUtf8(Replacement), false, CaseSensitive, false};
}
// A regular expression here ignores case, since the fourth value stays false.
TReplaceQuery Regex(const char* Find, const char* Replacement) {
  return {QString::fromUtf8(Find), QString::fromUtf8(Replacement), true, false, false};
}
// Takes the query by value, so it can wrap the result of Plain or Regex and change only its own
// copy.
TReplaceQuery Outside(TReplaceQuery Query) {
  Query.OutsideLiterals = true;
  return Query;
}

TEST(Replace, ValuesChangeOnlyInsideTheirLiterals) {
  // Literals are searched in their decoded form: 'l''utente' reads as l'utente, so "l'u" matches
  // across the doubled pair, and an apostrophe left in the result is doubled again. Each literal
  // is searched alone, which is why "^" matches once in 'a' and once in 'b', while "Apri file" is
  // not found across two joined pieces. With Outside the search runs over the raw text and the
  // replacement goes in as typed, so "l'a" gives 'l'a' with no doubling.
  const std::vector<TValueCase> Cases = {
      {"plain", "'Apri file';", Plain("file", "documento"), "'Apri documento';"},
      {"every match", "'file, file';", Plain("file", "doc"), "'doc, doc';"},
      {"any case by default", "'Apri FILE';", Plain("file", "documento"), "'Apri documento';"},
      {"case asked", "'Apri FILE';", Plain("file", "documento", true), "'Apri FILE';"},
      {"captures", "'Apri file 12';", Regex("(\\w+) (\\d+)", "\\2 \\1"), "'Apri 12 file';"},
      {"plain text takes no captures", "'Apri file';", Plain("file", "\\1"), "'Apri \\1';"},
      {"apostrophe typed is doubled", "'Apri file';", Plain("Apri", "L'apri"), "'L''apri file';"},
      {"doubled apostrophe is one character", "'l''utente';", Plain("l'u", "gli u"),
       "'gli utente';"},
      {"never half of a doubled apostrophe", "'l''utente';", Plain("'", ""), "'lutente';"},
      {"captured apostrophe stays doubled", "'l''uomo';", Regex("l'(\\w+)", "\\1 l'"),
       "'uomo l''';"},
      {"character codes untouched", "'Riga 13'#13#10'Riga 10';", Plain("13", "XIII"),
       "'Riga XIII'#13#10'Riga 10';"},
      {"final semicolon untouched", "'a;b';", Plain(";", ","), "'a,b';"},
      {"plus untouched", "'1+1 ' +\r\n'2';", Plain("+", " più "), "'1 più 1 ' +\r\n'2';"},
      {"comment untouched", "'Uno ' + // Uno\r\n'Uno';", Plain("Uno", "Un"),
       "'Un ' + // Uno\r\n'Un';"},
      {"apostrophe in a comment starts no literal", "'a' + // l'a\r\n'a';", Plain("a", "b"),
       "'b' + // l'a\r\n'b';"},
      {"multi-line value", "'Uno ' +\r\n'due ' +\r\n'tre';", Plain("due", "deux"),
       "'Uno ' +\r\n'deux ' +\r\n'tre';"},
      {"each literal on its own", "'Apri ' +\r\n'file';", Plain("Apri file", "x"),
       "'Apri ' +\r\n'file';"},
      {"anchors per literal", "'a' + 'b';", Regex("^", ">"), "'>a' + '>b';"},
      {"empty matches change nothing", "'abc';", Regex("x*", ""), "'abc';"},
      {"constant name untouched", "SBase + ' file';", Plain("SBase", "SAltro"), "SBase + ' file';"},
      {"constant name when asked", "SBase + ' file';", Outside(Plain("SBase", "SAltro")),
       "SAltro + ' file';"},
      {"codes when asked", "'Riga'#13#10'fine';", Outside(Plain("#13#10", "#10")),
       "'Riga'#10'fine';"},
      {"typed as written when asked", "'a';", Outside(Plain("a", "l'a")), "'l'a';"},
      {"unterminated literal ends at its line", "'abc\r\n'abc';", Plain("abc", "x"), "'x\r\n'x';"},
  };
  for (const TValueCase& Case : Cases) {
    const TReplacer Replacer(Case.Query);
    // A failed ASSERT ends the whole test, so the cases after it do not run.
    ASSERT_TRUE(Replacer.Error().isEmpty()) << Case.Name;
    EXPECT_EQ(Replacer.ReplaceInValue(Case.Value), Case.Expected) << Case.Name;
  }
}

// Rows are found by their translation alone, in the rows asked for; an
// identifier or a reference that matches does not count, and a row without a
// translation is skipped even when the whole text is searched.
TEST(Replace, RowsAreFoundByTheirTranslation) {
  TStringTable Table;
  Table.AppendRow({"SFile", "'Open file';", "'Apri file';", StatusTranslated});
  // The identifier and the reference both contain "File" but the translation does not, so finding
  // this row would mean the wrong column was searched.
  Table.AppendRow({"SFileName", "'File name';", "'Nome';", StatusTranslated});
  Table.AppendRow({"SFileOnly", "'File';", "", StatusUntranslated});
  // The blank row takes index 3 and moves SFileSave to 4, the number both searches below expect.
  Table.AddBlankRows(1);
  Table.AppendRow({"SFileSave", "'Save file';", "'Salva file' +\r\n' ora';", StatusTranslated});

  // With no list of rows given, the whole table is searched.
  const TResult<std::vector<TRowReplacement>> All =
      FindReplacements(Table, Outside(Plain("file", "documento")));
  ASSERT_TRUE(All);
  EXPECT_EQ(*All, (std::vector<TRowReplacement>{{0, "'Apri documento';"},
                                                {4, "'Salva documento' +\r\n' ora';"}}));

  // Row 0 would match but is not listed; rows 1 and 2 are listed but have nothing to replace. Only
  // row 4 is left.
  const std::vector<qsizetype> Filtered = {4, 1, 2};
  const TResult<std::vector<TRowReplacement>> Some =
      FindReplacements(Table, Plain("file", "documento"), Filtered);
  ASSERT_TRUE(Some);
  // Must stop here on an empty result, because front() on an empty vector is undefined.
  ASSERT_EQ(Some->size(), 1u);
  // The number is the row's index in the table, not its position in Filtered, which would be 0.
  EXPECT_EQ(Some->front().Row, 4);
  EXPECT_EQ(Table.Row(4).Id, "SFileSave");
}

// A replacement the file would write as the text it replaces is none: a
// character the code page cannot hold is written as "?".
TEST(Replace, ARowWrittenAsBeforeIsNotFound) {
  TStringTable Table;
  Table.AppendRow({"SPrice", "'Price?';", "'Prezzo?';", StatusTranslated});
  Table.AppendRow({"SEuro", "'Euro';", "'Euro \u20AC';", StatusTranslated});

  // Row 0 would become 'Prezzoł?' without its "?", and ł is written as "?", which gives 'Prezzo?'
  // again. Row 1 has no "?" to match.
  const TResult<std::vector<TRowReplacement>> Found = FindReplacements(Table, Plain("?", "\u0142"));
  ASSERT_TRUE(Found);
  EXPECT_TRUE(Found->empty());

  const TResult<std::vector<TRowReplacement>> Changed =
      FindReplacements(Table, Plain("\u20AC", "\u0142"));
  ASSERT_TRUE(Changed);
  // The replacement already carries the "?" that the file will hold, not the ł that was typed.
  EXPECT_EQ(*Changed, (std::vector<TRowReplacement>{{1, "'Euro ?';"}}));
}

TEST(Replace, AQueryThatCannotRunSaysWhy) {
  TStringTable Table;
  Table.AppendRow({"SFile", "'Open file';", "'Apri file';", StatusTranslated});
  const struct {
    TReplaceQuery Query;
    // Only the start of the message is compared, so text that follows the reason does not matter.
    const char* Reason;
  } Cases[] = {
      {Plain("", "x"), "il testo da cercare è vuoto"},
      {Regex("(file", "x"), "espressione regolare non valida"},
      {Regex("[a-", "x"), "espressione regolare non valida"},
  };
  for (const auto& Case : Cases) {
    const TResult<std::vector<TRowReplacement>> Found = FindReplacements(Table, Case.Query);
    // Error() is read only once the result is known to be a failure.
    ASSERT_FALSE(Found) << Case.Reason;
    EXPECT_TRUE(Found.Error().Text.startsWith(QString::fromUtf8(Case.Reason)))
        << Found.Error().Text.toStdString();
  }
  // A plain text that looks like a broken expression is only a text.
  const TResult<std::vector<TRowReplacement>> Text = FindReplacements(Table, Plain("(file", "x"));
  // The search itself succeeds; it finds nothing because 'Apri file' contains no "(file".
  ASSERT_TRUE(Text);
  EXPECT_TRUE(Text->empty());
}

} // namespace
