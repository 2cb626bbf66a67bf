// Loading a translation file beside the default file into the string table.

#include "app/frmMain.h"
#include "app/langfile/findstring.h"
#include "core/ansi.h"
#include "core/langlookup.h"
#include "core/tablebuilder.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"
#include "ui/frmWait.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Loads pairs of default and translation files into the main window and checks what the user would
// then see. LoadingTest writes or copies the two files into the folder of its window fixture and
// passes their paths to LoadPair, or calls LoadStrings on the form directly. RowsOf then takes a
// snapshot of the string table as plain values, so that one load can be compared with another or
// with expected rows. The responder shared by the tests records each dialog shown, which tells a
// silent outcome from a reported one.
std::vector<TRow> RowsOf(const TFormMain& Form) {
  std::vector<TRow> Rows;
  for (int I = 0; I < Form.lvStrings->RowCount(); ++I) {
    Rows.push_back({Form.lvStrings->Caption(I), Form.lvStrings->SubItem(I, 0),
                    Form.lvStrings->SubItem(I, 1), Form.lvStrings->ImageIndex(I)});
  }
  return Rows;
}

// LineEnd goes after the last line too, so a file that ends without one has to be written as raw
// bytes.
QByteArray Joined(const QStringList& Lines, const QByteArray& LineEnd) {
  QByteArray Bytes;
  for (const QString& Line : Lines)
    Bytes += EncodeAnsi(Line) + LineEnd;
  return Bytes;
}

class LoadingTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The responder is cleared after the window is shown, so that Shown counts only the dialogs a
    // test causes itself.
    Window.Show();
    Window.Responder.Clear();
  }
  TFormMain& Form() { return *Window.Form(); }
  QString Write(const QString& Name, const QStringList& Lines, const QByteArray& LineEnd = "\r\n") {
    return Window.Folder.Write(Name, Joined(Lines, LineEnd));
  }
  void Load(const QString& DefFile, const QString& CurFile) { LoadPair(&Form(), DefFile, CurFile); }
  void LoadFixtures(const QString& Base) {
    // The copies get fixed names whatever Base is, so a second call replaces the first pair, and
    // the status bar can be expected to show Italiano.paslng.
    Load(Window.Folder.CopyFixture(Base + ".deflng", "Lingua.deflng"),
         Window.Folder.CopyFixture(Base + ".paslng", "Italiano.paslng"));
  }
  // Googletest builds a new fixture object for each test, so state that outlasts a load, such as
  // intMaxIdLen, does not pass from one test to the next.
  TWindowFixture Window;
};

TEST_F(LoadingTest, TheElevenLineExampleGivesItsRowsCountersAndStatusBar) {
  // The load leaves this count alone and the status bar only formats it, so a large value shows
  // the grouping: 1234567 becomes 1.234.567.
  Form().intSelFileLines = 1234567;
  LoadFixtures("lang_example");
  EXPECT_EQ(RowsOf(Form()), ExampleRows());
  EXPECT_EQ(Form().intTranslated, 2);
  EXPECT_EQ(Form().intTotal, 2);
  // The width is that of SMsgHello, 9 characters. The caption "unit Lingua;" has 12 but is no
  // identifier.
  EXPECT_EQ(Form().intMaxIdLen, 9);
  EXPECT_EQ(Form().sbStatus->PanelText(0), "Italiano.paslng");
  EXPECT_EQ(Form().sbStatus->PanelText(1), "Totali: 1.234.567");
  EXPECT_EQ(Form().sbStatus->PanelText(2), "Corrente: -");
  EXPECT_EQ(Form().sbStatus->PanelText(3), "Tradotte: 2 / 2");
  EXPECT_TRUE(Form().lvStrings->isEnabled());
  EXPECT_TRUE(Form().pnlLangFiles->isEnabled());
  EXPECT_TRUE(Form().labedtSearch->isEnabled());
  EXPECT_TRUE(Form().btnFind->isEnabled());
  EXPECT_TRUE(Form().lvStrings->updatesEnabled());
  EXPECT_FALSE(FormWait->isVisible());
  EXPECT_EQ(FormWait->pbProgress->value(), 100);
  // The table holds what the files hold: nothing to save.
  EXPECT_TRUE(Form().blnSaved);
  EXPECT_FALSE(Form().btnSave->isEnabled());
  EXPECT_TRUE(Window.Responder.Shown.empty());
}

// What the window looks like while a load processes pending messages.
struct TDuringLoad {
  // Each default is the opposite of what the test expects, so a snapshot that was never taken
  // cannot pass.
  bool Seen = false;
  bool TableEnabled = true;
  bool FilePanelEnabled = true;
  bool SearchEnabled = true;
  bool FindEnabled = true;
  bool WaitVisible = false;
  QString WaitCaption;
  QString WaitActivity;
  bool Hourglass = false;
};

TEST_F(LoadingTest, DuringALoadTheControlsAreDisabledAndTheWaitWindowShows) {
  TDuringLoad During;
  // A zero timer fires only when events are processed. The load runs synchronously, so the
  // snapshot is taken inside it, when it processes pending messages.
  QTimer::singleShot(0, &Form(), [&] {
    // The values are matched to the fields by position, so both orders must change together. The
    // cursor is tested for null before its shape is read, because Qt returns null when no override
    // is set.
    During = {true,
              Form().lvStrings->isEnabled(),
              Form().pnlLangFiles->isEnabled(),
              Form().labedtSearch->isEnabled(),
              Form().btnFind->isEnabled(),
              FormWait->isVisible(),
              FormWait->windowTitle(),
              FormWait->labActivity->text(),
              QApplication::overrideCursor() &&
                  QApplication::overrideCursor()->shape() == Qt::WaitCursor};
  });
  LoadFixtures("lang_example");
  ASSERT_TRUE(During.Seen);
  EXPECT_FALSE(During.TableEnabled);
  EXPECT_FALSE(During.FilePanelEnabled);
  EXPECT_FALSE(During.SearchEnabled);
  EXPECT_FALSE(During.FindEnabled);
  EXPECT_TRUE(During.WaitVisible);
  EXPECT_EQ(During.WaitCaption, "Traduttore per OrvaneInstaller Studio");
  EXPECT_EQ(During.WaitActivity, "Lettura stringhe e confronto linguaggio in corso...");
  EXPECT_TRUE(During.Hourglass);
  // Qt stacks override cursors, so null here means that the load took back each one it had set.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LoadingTest, ADefaultFileOfBlankLinesGivesAnEmptyTable) {
  // Rows come from the default file alone: the definition of S in the translation adds none. Find
  // is still enabled, unlike after a failed load.
  Load(Write("Lingua.deflng", {"", "   ", "\t"}), Write("Italiano.paslng", {"  S = 'x';"}));
  EXPECT_EQ(Form().lvStrings->RowCount(), 0);
  EXPECT_EQ(Form().sbStatus->PanelText(3), "Tradotte: 0 / 0");
  EXPECT_TRUE(Form().btnFind->isEnabled());
}

TEST_F(LoadingTest, AnotherLoadReplacesTheRowsAndNeverLowersTheWidth) {
  Load(Write("Lunga.deflng", {"  SLunghissimo = 'a';", "  SMsg = 'b';"}), QString());
  // SLunghissimo has 12 characters. The next load has only S, of length 1, and the width must stay
  // at 12.
  EXPECT_EQ(Form().intMaxIdLen, 12);
  Load(Write("Corta.deflng", {"  S = 'a';"}), QString());
  EXPECT_EQ(RowsOf(Form()), std::vector<TRow>({{"S", "'a';", "", 3}}));
  EXPECT_EQ(Form().intMaxIdLen, 12);
}

TEST_F(LoadingTest, OnlyIdLinesCountForTheWidth) {
  Load(Write("Lingua.deflng",
             {"unit LinguaMoltoLunga;", "  SMsg Con Spazi = 'y';", "  SUnoDue = 'a';"}),
       QString());
  // Only SUnoDue counts, with 7 characters. The unit line has 22 and "SMsg Con Spazi" has 14, but
  // both contain spaces.
  EXPECT_EQ(Form().intMaxIdLen, 7);
}

TEST_F(LoadingTest, AMissingRowFileChangesNothing) {
  LoadFixtures("lang_example");
  const std::vector<TRow> Before = RowsOf(Form());
  // A path where nothing exists is passed over silently and the old rows stay. A path that exists
  // but cannot be read empties the table instead.
  Form().LoadStrings(Window.Folder.FilePath("nessuno.deflng"));
  EXPECT_EQ(RowsOf(Form()), Before);
  EXPECT_EQ(Form().intTranslated, 2);
  EXPECT_TRUE(Form().lvStrings->updatesEnabled());
  EXPECT_TRUE(Window.Responder.Shown.empty());
}

TEST_F(LoadingTest, AMissingTranslationFileLeavesEveryIdUntranslated) {
  Load(Window.Folder.CopyFixture("lang_example.deflng", "Lingua.deflng"),
       Window.Folder.FilePath("Sparito.paslng"));
  // A missing translation file counts as one without strings, not as a failure: the rows are still
  // built and Total stays 2.
  EXPECT_EQ(Form().intTranslated, 0);
  EXPECT_EQ(Form().intTotal, 2);
  for (const TRow& Row : RowsOf(Form())) {
    EXPECT_EQ(Row.Cur, "");
    // Image 3 marks a row that has a default but no translation, image 4 a row without a default.
    EXPECT_EQ(Row.Image, Row.Def.isEmpty() ? 4 : 3);
  }
  EXPECT_TRUE(Window.Responder.Shown.empty());
}

// What a load that failed leaves: the window as it is with no file open.
void ExpectNoFileOpen(TFormMain& Form) {
  EXPECT_EQ(Form.lvStrings->RowCount(), 0);
  EXPECT_TRUE(Form.strCurFile.isEmpty());
  EXPECT_EQ(Form.intTranslated, 0);
  EXPECT_EQ(Form.intTotal, 0);
  EXPECT_EQ(Form.sbStatus->PanelText(0), "Nessun file aperto");
  EXPECT_EQ(Form.sbStatus->PanelText(1), "Totali: -");
  EXPECT_EQ(Form.sbStatus->PanelText(3), "Tradotte: -");
  // The table and the file panel are usable again, while search and Find stay disabled as they are
  // before any load.
  EXPECT_TRUE(Form.lvStrings->isEnabled());
  EXPECT_TRUE(Form.pnlLangFiles->isEnabled());
  EXPECT_FALSE(Form.labedtSearch->isEnabled());
  EXPECT_FALSE(Form.btnFind->isEnabled());
  EXPECT_FALSE(FormWait->isVisible());
  // Updates must be switched on again on the failure path too, or the table would stop repainting.
  EXPECT_TRUE(Form.lvStrings->updatesEnabled());
  EXPECT_TRUE(Form.blnSaved);
  EXPECT_FALSE(Form.btnSave->isEnabled());
}

// The report names the first identifier that the default file defines, as its
// lookup in the translation file would; without one, the reading of the file.
TEST_F(LoadingTest, AnUnreadableTranslationFileIsReportedOnceAndOpensNothing) {
  const QString CurFile = Window.Folder.FilePath("Cartella.paslng");
  // A folder with the name of the file exists but cannot be read as a file, which sets this case
  // apart from a missing one.
  ASSERT_TRUE(QDir().mkpath(CurFile));
  const QString Start = "Si è verificato il seguente errore durante ";
  // In the first case the unit line, the blank, the keywords and the comment are passed over and
  // SMsgHello is named. SMsgBye would fail as well but must not add a second report.
  const std::vector<std::pair<QStringList, QString>> Cases = {
      {{"unit Lingua;", "", "interface", "// nota", "const", "  SMsgHello = 'Ciao';",
        "  SMsgBye = 'Addio';", "end."},
       "la ricerca della stringa di ID \"SMsgHello\" nel file linguaggio " + CurFile},
      {{"unit Lingua;", "interface", "end."}, "la lettura del file " + CurFile}};
  for (const auto& [Lines, Context] : Cases) {
    // Without this the second case would also count the dialog of the first.
    Window.Responder.Clear();
    Load(Write("Lingua.deflng", Lines), CurFile);
    ASSERT_EQ(Window.Responder.Shown.size(), 1u);
    EXPECT_TRUE(Window.Responder.LastText().startsWith(Start + Context + ":\r\n"))
        << qPrintable(Window.Responder.LastText());
    ExpectNoFileOpen(Form());
  }
}

TEST_F(LoadingTest, AnUnreadableRowFileIsReportedAndOpensNothing) {
  LoadFixtures("lang_example");
  // The pending edit shows that a failed load drops it with the rows: blnSaved is false here and
  // must be true at the end.
  PutUnsavedEdit(&Form(), "SMsgHello", "'Salve';");
  ASSERT_FALSE(Form().blnSaved);
  const QString DefFile = Window.Folder.FilePath("Cartella.deflng");
  ASSERT_TRUE(QDir().mkpath(DefFile));
  // LoadStrings is called without LoadPair, so the test itself keeps the form's path in step with
  // the argument.
  Form().strDefFile = DefFile;
  Form().LoadStrings(DefFile);
  ASSERT_EQ(Window.Responder.Shown.size(), 1u);
  EXPECT_TRUE(Window.Responder.LastText().startsWith(
      "Si è verificato il seguente errore durante la lettura del file " + DefFile + ":\r\n"))
      << qPrintable(Window.Responder.LastText());
  ExpectNoFileOpen(Form());
}

TEST_F(LoadingTest, EveryRowHoldsWhatTheLookupsInTheFilesGive) {
  LoadFixtures("lang_tricky");
  int IdRows = 0;
  for (const TRow& Row : RowsOf(Form())) {
    if (Row.Caption.isEmpty())
      continue;
    ++IdRows;
    EXPECT_EQ(Row.Def, FindStringById(Form().strDefFile, Row.Caption)) << qPrintable(Row.Caption);
    EXPECT_EQ(Row.Cur, FindStringById(Form().strCurFile, Row.Caption)) << qPrintable(Row.Caption);
  }
  // Rows without a caption are skipped above, so the exact count keeps the loop from passing with
  // few or no comparisons.
  EXPECT_EQ(IdRows, 19);
  const std::vector<TRow> Rows = RowsOf(Form());
  // The default file defines SMsgHello twice. Both rows show the first definition, because a
  // lookup by identifier stops there.
  EXPECT_EQ(std::count(Rows.begin(), Rows.end(), TRow{"SMsgHello", "'Ciao';", "'Salve';", 2}), 2);
  EXPECT_TRUE(Window.Responder.Shown.empty());
}

TEST_F(LoadingTest, TheIndexGivesTheTableOfTheLoadThatReadsTheFilePerLookup) {
  for (const QString Base : {"lang_example", "lang_tricky"}) {
    LoadFixtures(Base);
    const std::vector<TRow> Indexed = RowsOf(Form());
    TStringTable PerLookup;
    const QString DefFile = Form().strDefFile;
    const QString CurFile = Form().strCurFile;
    // The same table is built with lookups that read the file at each call. This slow path is the
    // reference for the rows, the order and the counters of the indexed load.
    BuildStringTable(
        PerLookup, *ReadTextFileLines(DefFile),
        [&](const QString& Id) { return FindStringById(DefFile, Id); },
        [&](const QString& Id) { return FindStringById(CurFile, Id); });
    // This has to stop the test on a mismatch, since the loop below uses the same index for both
    // tables.
    ASSERT_EQ(PerLookup.RowCount(), qsizetype(Indexed.size())) << qPrintable(Base);
    for (qsizetype Index = 0; Index < PerLookup.RowCount(); ++Index) {
      const TStringRow& Row = PerLookup.Row(Index);
      // The extra parentheses keep the macro from taking the commas inside the braces as
      // separators of its own arguments.
      EXPECT_EQ((TRow{Row.Id, Row.Default, Row.Current, Row.Status}), Indexed[size_t(Index)]);
    }
    EXPECT_EQ(PerLookup.Translated(), Form().intTranslated);
    EXPECT_EQ(PerLookup.Total(), Form().intTotal);
  }
  EXPECT_TRUE(Window.Responder.Shown.empty());
}

TEST_F(LoadingTest, CrLfLfCrAndMixedLineEndsLoadAlike) {
  const QStringList DefLines = {
      "unit Lingua;",   "", "const", "  SMsg = 'Uno ' +", "    'due';", "  SAltro = 'x';", "",
      "implementation", "", "end."};
  const QStringList CurLines = {"  SMsg = 'Uno, ' +", "    'due';", "  SAltro = 'y';"};
  Load(Write("Lingua.deflng", DefLines), Write("Italiano.paslng", CurLines));
  const std::vector<TRow> Expected = RowsOf(Form());
  // The CR LF load is the reference for the others, and the fixed size rules out that empty tables
  // are compared.
  ASSERT_EQ(Expected.size(), 13u);
  for (const QByteArray& LineEnd : {QByteArray("\n"), QByteArray("\r")}) {
    Load(Write("Lingua.deflng", DefLines, LineEnd), Write("Italiano.paslng", CurLines, LineEnd));
    EXPECT_EQ(RowsOf(Form()), Expected) << LineEnd.toHex().data();
  }
  // These are the same ten lines with mixed ends. "\n\r\n" must be read as LF and then CR LF,
  // giving one blank line, and "\r\r" as two ends. Neither last line has an end.
  Load(Window.Folder.Write("Lingua.deflng",
                           "unit Lingua;\n\r\nconst\r  SMsg = 'Uno ' +\n    'due';\r\n"
                           "  SAltro = 'x';\r\rimplementation\n\nend."),
       Window.Folder.Write("Italiano.paslng", "  SMsg = 'Uno, ' +\r    'due';\n  SAltro = 'y';"));
  EXPECT_EQ(RowsOf(Form()), Expected);
}

TEST_F(LoadingTest, FindRowIdWalksUpToTheNearestCaption) {
  LoadFixtures("lang_example");
  EXPECT_EQ(Form().FindRowId(0), "unit Lingua;");
  // Row 1 has no caption, so the walk goes up to row 0. Row -1, no row at all, gives an empty
  // string without a report.
  EXPECT_EQ(Form().FindRowId(1), "unit Lingua;");
  EXPECT_EQ(Form().FindRowId(10), "SMsgBye");
  EXPECT_EQ(Form().FindRowId(14), "end.");
  EXPECT_EQ(Form().FindRowId(-1), "");
  EXPECT_TRUE(Window.Responder.Shown.empty());
}

TEST_F(LoadingTest, FindRowIdOfARowPastTheEndIsReported) {
  LoadFixtures("lang_example");
  // The example has rows 0 to 14, so 15 is the first index past the end. The result is empty as
  // for -1, but here a dialog is shown.
  EXPECT_EQ(Form().FindRowId(15), "");
  ASSERT_EQ(Window.Responder.Shown.size(), 1u);
  EXPECT_TRUE(Window.Responder.LastText().startsWith(
      "Si è verificato il seguente errore durante la ricerca dell'identificativo univoco a "
      "partire dalla stringa selezionata nella lista:\r\n"));
}

} // namespace
