// Writing the string table back into a translation file, and writing a text file.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "core/ansi.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

// Each test gets its own folder and a shown window. The usual path is LoadFixtures, then
// MarkUnsaved where the test needs pending edits, then SaveStrings, then a look at the bytes on
// disk, the saved flag and the boxes that the responder recorded.
class SavingTest : public ::testing::Test {
protected:
  void SetUp() override {
    Window.Show();
    // Boxes recorded while the window was shown are dropped, so the counts and indexes of Shown
    // start at what the test itself causes.
    Window.Responder.Clear();
  }
  TFormMain& Form() { return *Window.Form(); }
  // Whatever the Base, the copies get the same two names, which the failure tests rely on: they
  // look for Italiano.paslng in the folder. Saves write over these copies and leave the fixtures
  // alone.
  void LoadFixtures(const QString& Base) {
    LoadPair(&Form(), Window.Folder.CopyFixture(Base + ".deflng", "Lingua.deflng"),
             Window.Folder.CopyFixture(Base + ".paslng", "Italiano.paslng"));
  }
  // Applies to the first row with a text that same text: the table holds
  // unsaved edits, and its texts stay.
  void MarkUnsaved() {
    const TStringTable& Table = Form().StringTable;
    // Rows whose text is blank after trimming are passed over. If no row has a text, nothing is
    // applied and the assertion below fails.
    for (qsizetype Row = 0; Row < Table.RowCount(); ++Row)
      if (!Table.Row(Row).Current.Text().trimmed().isEmpty()) {
        (void)Form().Session.Apply(Row, Table.Row(Row).Current, false);
        break;
      }
    ASSERT_FALSE(Form().blnSaved);
  }
  // Gives the start of the message, up to its line break. The reason that follows is not compared,
  // so callers test with startsWith.
  QString SaveReport(const QString& Path) const {
    return "Si è verificato il seguente errore durante il salvataggio del file di testo " + Path +
           ":\r\n";
  }
  TWindowFixture Window;
};

TEST_F(SavingTest, TheExampleTableWritesTheFifteenLineFile) {
  LoadFixtures("lang_example");
  // Without a pending edit, the checks on blnSaved and btnSave after the save could pass although
  // the save changed neither.
  MarkUnsaved();
  Form().SaveStrings(Form().strCurFile);
  // The translation file had its own header, a comment and an extra ID: the
  // structure written is the default file's.
  const QByteArray Expected = AnsiLines(
      {"unit Lingua;", "          ", "interface ", "          ", "const     ", "          ",
       "SMsgHello = 'Salve';", "SMsgBye   = 'Arrivederci';", "          ", "          ",
       "          ", "implementation", "          ", "end.      ", "          "});
  // Trailing blanks count here. The longest ID, SMsgHello, has 9 characters, so the "=" follows a
  // field of 10; the structure lines are padded to that same 10, and longer ones such as
  // "implementation" stay as they are.
  EXPECT_EQ(ReadBytes(Form().strCurFile), Expected);
  EXPECT_TRUE(Form().blnSaved);
  EXPECT_FALSE(Form().btnSave->isEnabled());
  EXPECT_TRUE(Window.Responder.Shown.empty());
}

TEST_F(SavingTest, SavingTwiceWritesTheSameBytes) {
  LoadFixtures("lang_tricky");
  Form().SaveStrings(Form().strCurFile);
  const QByteArray First = ReadBytes(Form().strCurFile);
  Form().SaveStrings(Form().strCurFile);
  EXPECT_EQ(ReadBytes(Form().strCurFile), First);
  // Two empty results would also be equal, so the comparison above needs this check to mean
  // anything.
  EXPECT_FALSE(First.isEmpty());
}

TEST_F(SavingTest, AFileSavedAndLoadedAgainGivesTheSameTable) {
  LoadFixtures("lang_tricky");
  // Reads what the list shows, not the table behind it: the ID and the current text of each row,
  // joined by "|".
  auto CurrentStrings = [this] {
    QStringList Strings;
    for (int I = 0; I < Form().lvStrings->RowCount(); ++I)
      Strings.append(Form().lvStrings->Caption(I) + "|" + Form().lvStrings->SubItem(I, 1));
    return Strings;
  };
  // Taken before the save and the reload, because LoadStrings replaces the rows.
  QStringList Expected = CurrentStrings();
  Form().SaveStrings(Form().strCurFile);
  Form().LoadStrings(Form().strDefFile);
  // The line break after the "+" of the first line of a value over several lines
  // is not kept by reading, as for any file.
  const qsizetype Multi = Expected.indexOf("SMsgMulti|'Uno, ' +'due, ' +\r\n'tre';");
  // indexOf gives -1 when the entry is missing, and the next line would then index outside the
  // list.
  ASSERT_GE(Multi, 0);
  Expected[Multi] = "SMsgMulti|'Uno, ' +'due, ' +'tre';";
  EXPECT_EQ(CurrentStrings(), Expected);
}

TEST_F(SavingTest, EveryByteFrom128To255ComesBackUnchanged) {
  // Every line of this translation file has a row, so a load and a save give it
  // back byte for byte.
  std::vector<QString> DefLines = {"unit Lingua;", ""};
  // The blank line holds four spaces because a save pads to the longest ID plus one: S00 has 3
  // characters, so 4. Without them the bytes could not match after the save.
  QByteArray Translation = "unit Lingua;\r\n    \r\n";
  for (int Line = 0; Line < 8; ++Line) {
    // Two digits padded with zero, so the IDs run from S00 to S07 and have the same length, which
    // leaves one space before each "=".
    const QString Id = QStringLiteral("S%1").arg(Line, 2, 10, QLatin1Char('0'));
    DefLines.push_back("  " + Id + " = 'testo';");
    Translation += Id.toLatin1() + " = '";
    for (int B = 128 + Line * 16; B < 128 + (Line + 1) * 16; ++B)
      Translation += char(B);
    Translation += "';\r\n";
  }
  DefLines.insert(DefLines.end(), {"", "end."});
  Translation += "    \r\nend.\r\n    \r\n";
  LoadPair(&Form(), Window.Folder.Write("Lingua.deflng", AnsiLines(DefLines)),
           Window.Folder.Write("Italiano.paslng", Translation));
  // The default file has 'testo' in each of these rows, so eight translated rows show that the
  // texts came from the translation file.
  ASSERT_EQ(Form().intTranslated, 8);
  // Row 2 is S00, after the unit line and the blank one, and mid(1, 2) skips the opening quote.
  // Byte 128 is the euro sign in Windows-1252; byte 129 has no printable character there and is
  // read as U+0081, so that it can be written back.
  EXPECT_EQ(Form().lvStrings->SubItem(2, 1).mid(1, 2), QString::fromUtf8("€\u0081"));
  Form().SaveStrings(Form().strCurFile);
  EXPECT_EQ(ReadBytes(Form().strCurFile), Translation);
}

// Prepare is a plain function pointer, so the lambdas given for it must capture nothing.
struct TFailureCase {
  const char* Name;
  // Prepares the target in the folder and returns its path.
  QString (*Prepare)(const TTempAppFolder& Folder);
};

// GoogleTest finds this overload through the namespace of the type and prints the name in place of
// the raw bytes of the struct.
void PrintTo(const TFailureCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

// SavingTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SaveFailureTest : public SavingTest, public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(SaveFailureTest, IsReportedAndLeavesTheTableUnsaved) {
  LoadFixtures("lang_example");
  // Must come after LoadFixtures: the ReadOnlyFile case changes the permissions of the copy made
  // there.
  const QString Path = GetParam().Prepare(Window.Folder);
  const QByteArray Old = ReadBytes(Path);
  MarkUnsaved();
  Form().SaveStrings(Path);
  // Stops the test when the count is wrong, since the lines below read the first and the last box.
  ASSERT_EQ(Window.Responder.Shown.size(), 1u);
  EXPECT_TRUE(Window.Responder.LastText().startsWith(SaveReport(Path)))
      << qPrintable(Window.Responder.LastText());
  EXPECT_EQ(Window.Responder.Shown[0].Caption, "OrvaneTranslator - Errore critico");
  EXPECT_FALSE(Form().blnSaved);
  EXPECT_TRUE(Form().btnSave->isEnabled());
  EXPECT_EQ(ReadBytes(Path), Old);
  // The pattern also matches names with something added after the extension, and hidden files are
  // listed too. QDir::Files leaves out the directory Cartella.paslng, so the same list holds for
  // all three cases.
  EXPECT_EQ(QDir(Window.Folder.Path()).entryList({"*.paslng*"}, QDir::Files | QDir::Hidden),
            QStringList({"Italiano.paslng"}))
      << "no temporary file left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveFailureTest,
    ::testing::Values(TFailureCase{"MissingFolder",
                                   [](const TTempAppFolder& Folder) {
                                     // The folder Manca is never created, so no file can be opened
                                     // at this path.
                                     return Folder.FilePath("Manca/Italiano.paslng");
                                   }},
                      TFailureCase{"FolderInTheFilesPlace",
                                   [](const TTempAppFolder& Folder) {
                                     QDir().mkpath(Folder.FilePath("Cartella.paslng"));
                                     return Folder.FilePath("Cartella.paslng");
                                   }},
                      // Refused to every user, root included.
                      TFailureCase{"ReadOnlyFile",
                                   [](const TTempAppFolder& Folder) {
                                     const QString Path = Folder.FilePath("Italiano.paslng");
                                     QFile::setPermissions(Path,
                                                           QFile::ReadOwner | QFile::ReadGroup);
                                     return Path;
                                   }}),
    [](const ::testing::TestParamInfo<TFailureCase>& Info) {
      // The name becomes the last part of the test's name, so it must be unique and made of
      // letters, digits or underscores.
      return std::string(Info.param.Name);
    });

TEST_F(SavingTest, AFileKeepsItsPermissions) {
  LoadFixtures("lang_example");
  // This is mode 0640 on Unix. Qt reports the User flags beside the Owner flags when the current
  // user owns the file, so both sets must be here for the comparison to hold.
  const QFile::Permissions Mode =
      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(Form().strCurFile, Mode));
  // A save that put a new file in place of the old one without carrying the mode over would fail
  // the comparison below.
  Form().SaveStrings(Form().strCurFile);
  EXPECT_TRUE(Form().blnSaved);
  EXPECT_EQ(QFile::permissions(Form().strCurFile), Mode);
}

// Another program changes the open file on disk while it is edited here.

class OtherWriterTest : public ::testing::Test {
protected:
  // The folder is filled before the window shows and opens the file. The window is then activated
  // so that a widget can have the focus for PressCtrlS, and the responder is cleared last.
  void SetUp() override {
    WriteLangFolder(Window.Folder);
    Window.Show();
    OpenLangFile(Form(), "Tedesco.paslng");
    ActivateWindow(Form());
    Window.Responder.Clear();
  }
  TFormMain* Form() { return Window.Form(); }
  QString Path() const { return Window.Folder.FilePath("Tedesco.paslng"); }
  // Goes through the controls as a user would. The text is given without quotes and the apply adds
  // them: Tschau becomes 'Tschau'; in the table.
  void Apply(const QString& Id, const QString& Text) {
    Form()->lvStrings->SelectRow(RowOf(Form(), Id));
    Form()->memEditString->SetText(Text);
    Form()->btnApply->click();
    ASSERT_FALSE(Form()->blnSaved);
  }
  void PressCtrlS() {
    // The key goes where a real one would land. With no focused widget it is sent to the window
    // itself.
    QWidget* Focused = QApplication::focusWidget();
    QTest::keyClick(Focused ? Focused : static_cast<QWidget*>(Form()), Qt::Key_S,
                    Qt::ControlModifier);
  }
  // The other program writes the file anew, with another string changed.
  QByteArray WriteAsTheOtherProgram(const QString& Hello) {
    // The single space before "=" differs from the padded form this window writes, "SMsgBye   =",
    // so the two versions cannot have equal bytes.
    const QByteArray Bytes = AnsiLines({"unit Tedesco;", "const", "  SMsgHello = '" + Hello + "';",
                                        QString::fromUtf8("  SMsgBye = 'Tschüss';")});
    Window.Folder.Write("Tedesco.paslng", Bytes);
    return Bytes;
  }
  // The backups made since Before, with what they hold.
  std::map<QString, QByteArray> NewBackups(const QStringList& Before) const {
    // New copies are told by name alone, so Before must be listed ahead of the save under test.
    std::map<QString, QByteArray> Made;
    for (const QString& Name : BackupNames(Window.Folder))
      if (!Before.contains(Name))
        Made[Name] = ReadBytes(Window.Folder.FilePath("Backup/" + Name));
    return Made;
  }
  // Index counts the boxes since SetUp cleared the responder, over all the saves of a test.
  void ExpectAsked(size_t Index) const {
    ASSERT_GT(Window.Responder.Shown.size(), Index);
    const TShownDialog& Box = Window.Responder.Shown[Index];
    EXPECT_EQ(Box.Text,
              "Il file linguaggio \"Tedesco.paslng\" è stato modificato da un altro programma dopo "
              "che è stato aperto o salvato qui.\r\nSalvando, quelle modifiche vengono sostituite; "
              "il file com'è ora viene prima copiato nella cartella Backup.\r\nSalvare comunque?");
    EXPECT_EQ(Box.Caption, "OrvaneTranslator");
    EXPECT_EQ(Box.Flags, MB_ICONWARNING | MB_YESNO);
  }
  TWindowFixture Window;
};

TEST_F(OtherWriterTest, ASaveOverAnotherProgramsChangeAsksAndKeepsThatVersion) {
  Apply("SMsgBye", "Tschau");
  const QByteArray Theirs = WriteAsTheOtherProgram("Guten Tag");
  const QStringList Backups = BackupNames(Window.Folder);

  // No: nothing is written, and the edit stays to be saved.
  Window.Responder.AnswerMessage(IDNO);
  PressCtrlS();
  ASSERT_EQ(Window.Responder.Shown.size(), 1u);
  ExpectAsked(0);
  EXPECT_EQ(ReadBytes(Path()), Theirs);
  EXPECT_TRUE(NewBackups(Backups).empty());
  EXPECT_FALSE(Form()->blnSaved);
  EXPECT_TRUE(Form()->btnSave->isEnabled());
  EXPECT_EQ(CurrentString(Form(), "SMsgBye"), "'Tschau';");

  // Yes: their version goes to a backup copy first, then the table is written.
  Window.Responder.AnswerMessage(IDYES);
  PressCtrlS();
  ASSERT_EQ(Window.Responder.Shown.size(), 2u);
  ExpectAsked(1);
  const auto Made = NewBackups(Backups);
  // Exactly one copy: the save refused above made none, and this one made one.
  ASSERT_EQ(Made.size(), 1u);
  EXPECT_EQ(Made.begin()->second, Theirs);
  EXPECT_TRUE(Form()->blnSaved);
  const QString Saved = DecodeAnsi(ReadBytes(Path()));
  EXPECT_TRUE(Saved.contains("SMsgBye   = 'Tschau';")) << Saved.toStdString();
  // The table's own text comes back, not the "Guten Tag" of the other program: a save replaces the
  // whole file and merges nothing.
  EXPECT_TRUE(Saved.contains("SMsgHello = 'Hallo';")) << Saved.toStdString();

  // What this window wrote is no change of another program.
  Apply("SMsgHello", "Servus");
  PressCtrlS();
  // No answer was prepared for this save, and the count stays at 2: no question was asked.
  EXPECT_EQ(Window.Responder.Shown.size(), 2u);
  EXPECT_TRUE(Form()->blnSaved);
  EXPECT_TRUE(DecodeAnsi(ReadBytes(Path())).contains("SMsgHello = 'Servus';"));
}

TEST_F(OtherWriterTest, TheSaveOfTheCloseGuardAsksTheSame) {
  Apply("SMsgBye", "Tschau");
  const QByteArray Theirs = WriteAsTheOtherProgram("Moin");
  const QStringList Backups = BackupNames(Window.Folder);

  // Yes to saving, No to replacing their version: the window stays open.
  Window.Responder.AnswerMessage(IDYES);
  // The answers are used in the order given: the first for the question whether to save, the
  // second for the one about the other program's change.
  Window.Responder.AnswerMessage(IDNO);
  EXPECT_FALSE(Form()->close());
  ASSERT_EQ(Window.Responder.Shown.size(), 2u);
  ExpectAsked(1);
  EXPECT_EQ(ReadBytes(Path()), Theirs);
  EXPECT_FALSE(Form()->blnSaved);

  // Yes to both: their version is kept aside, the edit written, the window closed.
  Window.Responder.AnswerMessage(IDYES);
  Window.Responder.AnswerMessage(IDYES);
  EXPECT_TRUE(Form()->close());
  // Two boxes from the refused close and two from this one, so the question about their version is
  // at index 3.
  ASSERT_EQ(Window.Responder.Shown.size(), 4u);
  ExpectAsked(3);
  EXPECT_TRUE(DecodeAnsi(ReadBytes(Path())).contains("SMsgBye   = 'Tschau';"));
  // Any of the new copies may hold their version; how many copies the two attempts made is not
  // fixed here.
  bool TheirsKept = false;
  for (const auto& [Name, Bytes] : NewBackups(Backups))
    TheirsKept = TheirsKept || Bytes == Theirs;
  EXPECT_TRUE(TheirsKept) << "their version is in a backup copy";
}

// Without the backup copy of their version nothing is written. A file named
// Backup stands in the way of the backup folder, for root too.
TEST_F(OtherWriterTest, WithoutABackupCopyOfTheirVersionNothingIsWritten) {
  Apply("SMsgBye", "Tschau");
  const QByteArray Theirs = WriteAsTheOtherProgram("Guten Tag");
  // The folder has to go first, or a file could not take its name.
  ASSERT_TRUE(QDir(Window.Folder.FilePath("Backup")).removeRecursively());
  Window.Folder.Write("Backup", "non una cartella\r\n");

  Window.Responder.AnswerMessage(IDYES);
  PressCtrlS();

  const auto& Shown = Window.Responder.Shown;
  // At least the question and the refusal. The refusal is expected last, so it is read from the
  // back of the list.
  ASSERT_GE(Shown.size(), 2u);
  EXPECT_EQ(Shown.back().Text, "Impossibile creare il file di backup \"" + Path() + "\" in " +
                                   Window.Folder.FilePath("Backup") +
                                   ": il file non è stato salvato e le modifiche restano da "
                                   "salvare.");
  EXPECT_EQ(Shown.back().Flags, MB_ICONWARNING | MB_OK);
  // The Yes alone is not enough: with no copy made, their bytes stay on disk and the edit stays
  // pending.
  EXPECT_EQ(ReadBytes(Path()), Theirs);
  EXPECT_FALSE(Form()->blnSaved);
}

struct TTextCase {
  const char* Name;
  QString Text;
  QByteArray Bytes;
};

void PrintTo(const TTextCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class SaveTextFileTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(SaveTextFileTest, WritesEveryLineWithCrLf) {
  TTempAppFolder Folder;
  // Must exist before SaveTextFile is called, so that a box shown by it would be recorded here.
  TScriptedResponder Responder;
  const QString Path = Folder.FilePath("testo.txt");
  // The old content is longer than that of any case, so bytes left over from it would show in the
  // comparison.
  Folder.Write("testo.txt", "contenuto precedente, più lungo del nuovo\r\n");
  EXPECT_TRUE(Global->SaveTextFile(Path, GetParam().Text));
  EXPECT_EQ(ReadBytes(Path), GetParam().Bytes);
  EXPECT_TRUE(Responder.Shown.empty());
}

// CR LF, a lone LF and a lone CR each end one line, so "a\r\r\nb" gives three lines: a, an empty
// one and b. A text that does not end with a break gets one, while an empty text writes zero
// bytes. The last case checks single Windows-1252 bytes, such as 80 for the euro sign.
INSTANTIATE_TEST_SUITE_P(
    Texts, SaveTextFileTest,
    ::testing::Values(TTextCase{"Empty", "", ""}, TTextCase{"OneLine", "a", "a\r\n"},
                      TTextCase{"FinalLineBreakMakesNoExtraLine", "a\r\n", "a\r\n"},
                      TTextCase{"EmptyLinesStay", "\r\n\r\na\r\n\r\n", "\r\n\r\na\r\n\r\n"},
                      TTextCase{"LoneLf", "a\nb\n", "a\r\nb\r\n"},
                      TTextCase{"LoneCr", "a\rb", "a\r\nb\r\n"},
                      TTextCase{"CrBeforeCrLf", "a\r\r\nb", "a\r\n\r\nb\r\n"},
                      TTextCase{"AnsiCharacters", QString::fromUtf8("è€Ÿ\u0090"),
                                QByteArray("\xe8\x80\x9f\x90\r\n")}),
    [](const ::testing::TestParamInfo<TTextCase>& Info) { return std::string(Info.param.Name); });

} // namespace
