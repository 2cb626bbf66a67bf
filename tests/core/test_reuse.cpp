// Reusing the translations of a file: the words and the likeness of reference
// texts, the suggestions for a row by level, the rule that equal reference
// texts agree, and the application of one translation to the rows with the
// same reference text as one step of the history, with the index following
// the session.

#include "core/consistency.h"
#include "core/navigation.h"
#include "core/suggestions.h"
#include "session/sessionreferences.h"
#include "support/CoreSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Nearness, LiteralAndFoldedTexts) {
  struct TCase {
    const char* Value;
    const char* Literal;
    const char* Folded;
  };
  const TCase Cases[] = {
      {"'Apri file';", "Apri file", "apri file"},
      {"'D''accordo';", "D'accordo", "d'accordo"},
      {"'Riga'#13#10'due';", "Rigadue", "rigadue"},
      {"'  Attendere...  ';", "  Attendere...  ", "attendere"},
      {"'Apri   FILE!';", "Apri   FILE!", "apri file"},
      {"'Fine:';", "Fine:", "fine"},
      {"'Fine\u2026';", "Fine\u2026", "fine"},
      {"'Perché?!';", "Perché?!", "perché"},
      {"SCostante;", "SCostante;", "scostante"},
      {"'';", "", ""},
  };
  for (const TCase& Case : Cases) {
    const QString Literal = LiteralText(QString::fromUtf8(Case.Value));
    EXPECT_EQ(Literal, QString::fromUtf8(Case.Literal)) << Case.Value;
    EXPECT_EQ(FoldedText(Literal), QString::fromUtf8(Case.Folded)) << Case.Value;
  }
}

TEST(Nearness, LikenessCountsTheCharactersOfTheWordsSharedInOrder) {
  struct TCase {
    const char* Text;
    const char* Other;
    int Percent;
    QStringList Differing;
  };
  const TCase Cases[] = {
      // 19 characters shared of 29 and 25.
      {"Impossibile creare la cartella %s", "Impossibile creare il file %s", 70, {"il", "file"}},
      {"Impossibile creare la cartella %s", "Impossibile creare la cartella %s.", 98, {"."}},
      {"Impossibile aprire la cartella %s", "Impossibile creare la cartella %s", 79, {"creare"}},
      {"Apri FILE", "apri file", 100, {}},
      // Words shared out of order count once.
      {"uno due", "due uno", 50, {"uno"}},
      {"Apri file", "Chiudi", 0, {"Chiudi"}},
      {"", "", 100, {}},
  };
  for (const TCase& Case : Cases) {
    const QString Other = QString::fromUtf8(Case.Other);
    const TLikeness Likeness = LikenessOf(WordsOf(QString::fromUtf8(Case.Text)), WordsOf(Other));
    EXPECT_EQ(Likeness.Percent, Case.Percent) << Case.Text << " / " << Case.Other;
    QStringList Differing;
    for (const TWord& Word : Likeness.Differing)
      Differing.append(Other.mid(Word.Start, Word.Length));
    EXPECT_EQ(Differing, Case.Differing) << Case.Text << " / " << Case.Other;
  }
}

// A table from (reference, translation) pairs, the reference without quotes;
// a pair of empty texts is a separator row.
TStringTable TableOf(const std::vector<std::pair<const char*, const char*>>& Rows) {
  TStringTable Table;
  int N = 0;
  const auto Quoted = [](const char* Text) {
    return *Text ? QStringLiteral("'%1';").arg(QString::fromUtf8(Text)) : QString();
  };
  for (const auto& [Reference, Translation] : Rows)
    Table.AppendRow({*Reference ? QStringLiteral("SId%1").arg(N++) : QString(), Quoted(Reference),
                     Quoted(Translation), StatusOf(Quoted(Reference), Quoted(Translation))});
  return Table;
}

TStringTable Sample() {
  return TableOf({
      {"Annulla", "Cancel"},                                            // 0
      {"Annulla", "Cancel"},                                            // 1
      {"Annulla", "Abort"},                                             // 2
      {"Annulla", ""},                                                  // 3
      {"annulla.", "Cancel."},                                          // 4
      {"ANNULLA", "Cancel"},                                            // 5
      {"", ""},                                                         // 6
      {"Impossibile creare la cartella %s", "Cannot create folder %s"}, // 7
      {"Impossibile creare la cartella %s.", ""},                       // 8
      {"Impossibile aprire la cartella %s", ""},                        // 9
      {"Impossibile creare il file %s", ""},                            // 10
      {"Salva", ""},                                                    // 11
  });
}

struct TShown {
  QString Text;
  int Uses;
  TSuggestionLevel Level;
  int Percent;
  bool operator==(const TShown&) const = default;
};
void PrintTo(const TShown& Shown, std::ostream* Out) {
  *Out << qPrintable(Shown.Text) << " x" << Shown.Uses << " level " << int(Shown.Level) << " "
       << Shown.Percent << "%";
}

std::vector<TShown> Shown(const std::vector<TSuggestion>& Suggestions) {
  std::vector<TShown> Result;
  for (const TSuggestion& Suggestion : Suggestions)
    Result.push_back({Suggestion.Text, Suggestion.Uses, Suggestion.Level, Suggestion.Percent});
  return Result;
}

TEST(Suggestions, SameThenFoldedThenNearBestFirstEachTextOnce) {
  using enum TSuggestionLevel;
  const TStringTable Table = Sample();
  const TReferenceIndex Index(Table);
  struct TCase {
    qsizetype Row;
    qsizetype Limit;
    std::vector<TShown> Expected;
  };
  const TCase Cases[] = {
      // The same reference first, the more used first; then the folded ones,
      // whose "Cancel" is already there.
      {3,
       5,
       {{"'Cancel';", 2, Same, 100}, {"'Abort';", 1, Same, 100}, {"'Cancel.';", 1, Folded, 100}}},
      {3, 2, {{"'Cancel';", 2, Same, 100}, {"'Abort';", 1, Same, 100}}},
      // The row's own translation counts only through the other rows.
      {0,
       5,
       {{"'Abort';", 1, Same, 100}, {"'Cancel';", 1, Same, 100}, {"'Cancel.';", 1, Folded, 100}}},
      {4, 5, {{"'Cancel';", 3, Folded, 100}, {"'Abort';", 1, Folded, 100}}},
      {8, 5, {{"'Cannot create folder %s';", 1, Folded, 100}}},
      {9, 5, {{"'Cannot create folder %s';", 1, Near, 79}}},
      // 70% alike is not near enough.
      {10, 5, {}},
      {11, 5, {}},
      {6, 5, {}},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(Shown(SuggestionsFor(Index, Case.Row, Case.Limit)), Case.Expected) << Case.Row;
}

TEST(Suggestions, ANearSuggestionMarksTheWordsOfItsReferenceThatDiffer) {
  const TStringTable Table = Sample();
  const std::vector<TSuggestion> Found = SuggestionsFor(TReferenceIndex(Table), 9, 5);
  ASSERT_EQ(Found.size(), 1u);
  EXPECT_EQ(Found[0].Reference, "Impossibile creare la cartella %s");
  ASSERT_EQ(Found[0].Differing.size(), 1u);
  EXPECT_EQ(Found[0].Reference.mid(Found[0].Differing[0].Start, Found[0].Differing[0].Length),
            "creare");
}

// The folded texts and the words are made when suggestions are first asked
// for: rows appended after that are found at the next question, at every level.
TEST(Suggestions, RowsAppendedAfterAQuestionAreFoundAtTheNext) {
  using enum TSuggestionLevel;
  TStringTable Table = TableOf({{"Impossibile aprire la cartella %s", ""}, {"Annulla", ""}});
  TReferenceIndex Index(Table);
  EXPECT_EQ(Shown(SuggestionsFor(Index, 0, 5)), std::vector<TShown>());
  EXPECT_EQ(Shown(SuggestionsFor(Index, 1, 5)), std::vector<TShown>());
  const TStringTable More =
      TableOf({{"annulla.", "Cancel."},
               {"Annulla", "Abort"},
               {"Impossibile creare la cartella %s", "Cannot create folder %s"}});
  for (qsizetype Row = 0; Row < More.RowCount(); ++Row)
    Table.AppendRow(More.Row(Row));
  Index.AddAppendedRows();
  EXPECT_EQ(Shown(SuggestionsFor(Index, 0, 5)),
            (std::vector<TShown>{{"'Cannot create folder %s';", 1, Near, 79}}));
  EXPECT_EQ(Shown(SuggestionsFor(Index, 1, 5)),
            (std::vector<TShown>{{"'Abort';", 1, Same, 100}, {"'Cancel.';", 1, Folded, 100}}));
  // Emptied and filled again, the index answers for the new rows only.
  Table.Clear();
  Index.Clear();
  for (qsizetype Row = 0; Row < More.RowCount(); ++Row)
    Table.AppendRow(More.Row(Row));
  Index.AddAppendedRows();
  EXPECT_EQ(Shown(SuggestionsFor(Index, 0, 5)),
            (std::vector<TShown>{{"'Abort';", 1, Folded, 100}}));
}

// Many texts that share all their words: the work stays bounded, and a text
// alike enough among the first looked at is still found.
TEST(Suggestions, CommonWordsBoundTheCandidatesAndStillFindNearTexts) {
  std::vector<std::string> Texts;
  std::vector<std::pair<const char*, const char*>> Rows;
  for (int I = 0; I < 3 * int(TReferenceIndex::MaxLookedAt); ++I)
    Texts.push_back("copia del file numero " + std::to_string(I));
  for (const std::string& Text : Texts)
    Rows.push_back({Text.c_str(), ""});
  Rows[1].second = "Copie du fichier";
  const TStringTable Table = TableOf(Rows);
  const TReferenceIndex Index(Table);
  const std::vector<TSuggestion> Found = SuggestionsFor(Index, 0, 5);
  ASSERT_EQ(Found.size(), 1u);
  EXPECT_EQ(Found[0].Text, "'Copie du fichier';");
  EXPECT_EQ(Found[0].Level, TSuggestionLevel::Near);
}

TEST(Consistency, EqualReferencesTranslatedTwoWaysAreAProblemOfTheTranslatedRows) {
  TStringTable Table = Sample();
  TReferenceIndex Index(Table);
  std::vector<qsizetype> WithProblem;
  for (const TRowProblem& Found : TableProblems(Index))
    if (Found.Problem.Kind == TCheckKind::SameReference) {
      WithProblem.push_back(Found.Row);
      EXPECT_EQ(Found.Problem.Message, "stesso riferimento, traduzioni diverse");
    }
  // Row 3 is untranslated; rows 4 and 5 fold alike but are other texts.
  EXPECT_EQ(WithProblem, (std::vector<qsizetype>{0, 1, 2}));
  // Once they agree, none has it: the index counts the translations again.
  Table.SetCurrent(2, QStringLiteral("'Cancel';"));
  Index.RowChanged(2);
  for (const qsizetype Row : {0, 1, 2})
    EXPECT_FALSE(CheckSameReference(Index, Row)) << Row;
  EXPECT_EQ(UntranslatedAlike(Index, 0), std::vector<qsizetype>{3});
  EXPECT_EQ(UntranslatedAlike(Index, 3), std::vector<qsizetype>{});
  EXPECT_EQ(UntranslatedAlike(Index, 6), std::vector<qsizetype>{});
}

// A session over a pair of files, with its index following it.
class SessionReuse : public ::testing::Test {
protected:
  void SetUp() override {
    const QString Def =
        Folder.Write("Lingua.deflng", AnsiLines({"const", "  SNo = 'Annulla';",
                                                 "  SEsc = 'Annulla';", "  SStop = 'Annulla';",
                                                 "  SEnd = 'Annulla.';", "  SSave = 'Salva';"}));
    const QString Cur = Folder.Write(
        "Francese.paslng", AnsiLines({"const", "  SNo", "  SEsc", "  SStop", "  SEnd = 'Annuler.';",
                                      "  SSave = 'Enregistrer';"}));
    const TTranslationSession::TOpenOutcome Opened = Session.Open({Cur, Def, std::nullopt, {}, {}});
    ASSERT_TRUE(Opened.Opened);
    for (qsizetype Row = 0; Row < Session.Table().RowCount(); ++Row)
      RowOf[Session.Table().Row(Row).Id] = Row;
  }
  std::vector<QString> Texts(const std::vector<TSuggestion>& Suggestions) const {
    std::vector<QString> Result;
    for (const TSuggestion& Suggestion : Suggestions)
      Result.push_back(Suggestion.Text);
    return Result;
  }

  TTempFolder Folder;
  TTranslationSession Session;
  TSessionReferences References{Session};
  QHash<QString, qsizetype> RowOf;
};

TEST_F(SessionReuse, SuggestionsFollowAppliesAndUndo) {
  const TReferenceIndex& Index = References.Index();
  const qsizetype No = RowOf["SNo"], Esc = RowOf["SEsc"];
  EXPECT_EQ(Texts(SuggestionsFor(Index, Esc, 5)), std::vector<QString>{"'Annuler.';"});
  ASSERT_TRUE(Session.Apply(No, QStringLiteral("Annuler"), true).Errors.empty());
  EXPECT_EQ(Texts(SuggestionsFor(Index, Esc, 5)),
            (std::vector<QString>{"'Annuler';", "'Annuler.';"}));
  ASSERT_TRUE(Session.Undo().Errors.empty());
  EXPECT_EQ(Texts(SuggestionsFor(Index, Esc, 5)), std::vector<QString>{"'Annuler.';"});
  ASSERT_TRUE(Session.Redo().Errors.empty());
  EXPECT_EQ(SuggestionsFor(Index, Esc, 5).front().Uses, 1);
  // Emptied and loaded again, the index holds the new rows alone.
  ASSERT_TRUE(Session.Close().empty());
  EXPECT_EQ(Index.GroupOf(Esc), -1);
}

TEST_F(SessionReuse, ApplyingToTheRowsWithTheSameReferenceIsOneStepOfTheHistory) {
  const TReferenceIndex& Index = References.Index();
  const qsizetype No = RowOf["SNo"];
  ASSERT_TRUE(Session.Apply(No, QStringLiteral("Annuler"), true).Errors.empty());
  const std::vector<qsizetype> Alike = UntranslatedAlike(Index, No);
  ASSERT_EQ(Alike, (std::vector<qsizetype>{RowOf["SEsc"], RowOf["SStop"]}));
  std::vector<TRowReplacement> Rows;
  for (const qsizetype Row : Alike)
    Rows.push_back({Row, Session.Table().Row(No).Current});
  ASSERT_TRUE(Session.ApplyMany(Rows).empty());
  for (const qsizetype Row : Alike) {
    EXPECT_EQ(Session.Table().Row(Row).Current, "'Annuler';");
    EXPECT_FALSE(CheckSameReference(Index, Row));
  }
  EXPECT_TRUE(UntranslatedAlike(Index, No).empty());
  // One undo takes every row back, and the first apply stays.
  ASSERT_TRUE(Session.Undo().Errors.empty());
  EXPECT_EQ(UntranslatedAlike(Index, No), Alike);
  EXPECT_EQ(Session.Table().Row(No).Current, "'Annuler';");
  // The journal holds the rows applied alike: a session that restores it has them.
  ASSERT_TRUE(Session.Redo().Errors.empty());
  Session.Abandon();
  TTranslationSession Restored;
  ASSERT_TRUE(Restored
                  .Open({Session.FileName(),
                         Folder.FilePath("Lingua.deflng"),
                         std::nullopt,
                         [](const QString&, const TJournalContent&) { return true; },
                         {}})
                  .Opened);
  for (const qsizetype Row : Alike)
    EXPECT_EQ(Restored.Table().Row(Row).Current, "'Annuler';");
}

} // namespace
