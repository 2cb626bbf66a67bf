// The language file list: which files it shows and how, the default file, the
// info panel of the selected file and the buttons that follow the selection.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "common/untSpecialPaths.h"
#include "support/LangFolder.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString NoDefaultText = QStringLiteral("File di default linguaggio non trovato (*.deflng).");

// The files of the folder whose names end in Ending (any case), in the order in
// which the file system enumerates them.
QStringList EnumeratedFiles(const QString& Folder, const QString& Ending) {
  QStringList Names;
  // QDirIterator does not sort, unlike QDir::entryList, which orders by name unless told
  // otherwise. Hidden is needed for files such as .paslng, whose name begins with a dot.
  QDirIterator It(Folder, QDir::Files | QDir::Hidden | QDir::System);
  while (It.hasNext()) {
    It.next();
    if (It.fileName().endsWith(Ending, Qt::CaseInsensitive))
      Names.append(It.fileName());
  }
  return Names;
}

// The four buttons that work on the selected file go on and off together, so one flag is enough
// for them.
void ExpectCommandButtons(const TFormMain* Form, bool Enabled) {
  for (const QWidget* Button : {Form->btnOpen, Form->btnNew, Form->btnBackup, Form->btnDelete})
    EXPECT_EQ(Button->isEnabled(), Enabled);
}

QByteArray Bytes(int64_t Count, char Fill = 'x') {
  return QByteArray(Count, Fill);
}

// Unlike a fixture that shows its window in SetUp, this one leaves that to Show(), because each
// test first has to put its own files in the folder that start-up reads.
class FileListTest : public ::testing::Test {
protected:
  TFormMain* Show() {
    Fixture.Show();
    return Fixture.Form();
  }
  // Start-up warns when there is no default file, so tests that expect no dialog, or an exact
  // number of them, write one first.
  void WriteDefault() { Fixture.Folder.Write(QStringLiteral("Lingua.deflng"), DefaultFileBytes()); }

  TWindowFixture Fixture;
};

TEST_F(FileListTest, ListsTranslationFilesInEnumerationOrderWithItalianSizes) {
  WriteDefault();
  // The names are written out of alphabetical order, so a sorted list would be likely to differ
  // from the enumeration order that is expected.
  const std::vector<std::pair<QString, QString>> Files = {
      {QStringLiteral("Zulu.paslng"), QStringLiteral("512,00 bytes")},
      {QStringLiteral("Alfa.paslng"), QStringLiteral("1.024,00 bytes")},
      {QStringLiteral("Mike.paslng"), QStringLiteral("1,00 KB")},
      {QStringLiteral("Bravo.paslng"), QStringLiteral("44,61 KB")},
      {QStringLiteral("Vuoto.paslng"), QStringLiteral("0,00 bytes")},
      {QStringLiteral("Eco.paslng"), QStringLiteral("1.024,00 KB")},
      {QStringLiteral("Kilo.paslng"), QStringLiteral("1,00 MB")}};
  // Runs parallel to Files, entry by entry. A unit is left only above 1024: 1024 bytes stay
  // 1.024,00 bytes while 1025 become 1,00 KB, and 1048576 bytes stay 1.024,00 KB while one more
  // gives 1,00 MB. 45678 / 1024 is 44,607, shown as 44,61.
  const std::vector<int64_t> Sizes = {512, 1024, 1025, 45678, 0, 1048576, 1048577};
  for (size_t I = 0; I < Files.size(); ++I)
    Fixture.Folder.Write(Files[I].first, Bytes(Sizes[I]));

  TFormMain* Form = Show();

  EXPECT_TRUE(Fixture.Responder.Shown.empty());
  const QStringList Expected = EnumeratedFiles(Fixture.Folder.Path(), QStringLiteral(".paslng"));
  // Has to be an ASSERT, since the loop below uses positions in Expected as row numbers.
  ASSERT_EQ(LangFileCaptions(Form), Expected);
  for (const auto& [Name, SizeText] : Files) {
    const QTreeWidgetItem* Row = Form->lvLangFiles->Row(int(Expected.indexOf(Name)));
    EXPECT_EQ(TListView::SubItem(Row, 0), SizeText) << Name.toStdString();
    EXPECT_EQ(TListView::ImageIndex(Row), 0);
  }
  // Start-up selects no row, which is why the command buttons begin disabled.
  EXPECT_EQ(Form->lvLangFiles->SelectedIndex(), -1);
  ExpectCommandButtons(Form, false);
}

// The extension counts in any case and has to end the name: .paslng alone is listed, while paslng
// without its dot and italiano.paslng.bak are not. Sub.paslng is a folder, so neither it nor the
// file in it appears.
TEST_F(FileListTest, ListsByExtensionInAnyCaseAndNothingBelowTheFolder) {
  WriteDefault();
  for (const char* Name :
       {"ITALIANO.PASLNG", "Tedesco.PasLng", ".paslng", "italiano.paslng.bak", "italiano.pas",
        "paslng", "Sub.paslng/Dentro.paslng", "Backup/Vecchio.paslng"})
    Fixture.Folder.Write(QString::fromUtf8(Name), "unit X;\r\n");

  const TFormMain* Form = Show();

  QStringList Captions = LangFileCaptions(Form);
  // The enumeration order depends on the file system, so the names are sorted before they are
  // compared with a fixed list.
  Captions.sort();
  EXPECT_EQ(Captions, QStringList({QStringLiteral(".paslng"), QStringLiteral("ITALIANO.PASLNG"),
                                   QStringLiteral("Tedesco.PasLng")}));
  // The start-up backups went into Backup and are not listed either.
  EXPECT_TRUE(BackupNames(Fixture.Folder).contains(QStringLiteral("ITALIANO.PASLNG")));
}

TEST_F(FileListTest, FolderWithoutTranslationFilesWarnsAndKeepsTheButtonsDisabled) {
  WriteDefault();

  TFormMain* Form = Show();

  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
  const TShownDialog& Box = Fixture.Responder.Shown.front();
  // The two blanks before the quoted folder belong to the message.
  EXPECT_EQ(Box.Text, QStringLiteral("Nessun file linguaggio trovato nella cartella  \"") +
                          Fixture.Folder.Path() + QStringLiteral("\"."));
  EXPECT_EQ(Box.Caption, QStringLiteral("OrvaneTranslator"));
  EXPECT_EQ(Box.Flags, MB_ICONWARNING | MB_OK);
  EXPECT_EQ(Form->lvLangFiles->RowCount(), 0);
  ExpectCommandButtons(Form, false);
  // With nothing to copy, start-up does not even create the backup folder.
  EXPECT_FALSE(QDir(Fixture.Folder.FilePath(QStringLiteral("Backup"))).exists());
}

// Builds the expected warning. For one file, Names is the quoted name and stands in the middle of
// the sentence. For several, it follows the colon at the end, and the caller puts a line break
// before each quoted name.
QString UndecodableText(const QString& Names, const QString& Folder, bool One) {
  return One ? QStringLiteral("Il nome del file ") + Names + QStringLiteral(" nella cartella \"") +
                   Folder +
                   QStringLiteral("\" non è valido nella codifica dei nomi di file del sistema "
                                  "(UTF-8): il file non può essere elencato né aperto. Rinominarlo "
                                  "con un nome valido per usarlo.")
             : QStringLiteral("I nomi di questi file nella cartella \"") + Folder +
                   QStringLiteral("\" non sono validi nella codifica dei nomi di file del sistema "
                                  "(UTF-8): i file non possono essere elencati né aperti. "
                                  "Rinominarli con nomi validi per usarli:") +
                   Names;
}

TEST_F(FileListTest, FilesWhoseNamesAreNotValidInTheSystemsEncodingAreNamed) {
  // Names of Latin-1 text, not valid UTF-8, as a copy from another system leaves them.
  const QString Folder = Fixture.Folder.Path();
  // A QString cannot carry these names to the file system unchanged, so such files are created
  // from raw bytes.
  TByteNamedEntries Entries(Folder);
  WriteDefault();
  Fixture.Folder.Write(QStringLiteral("Italiano.paslng"), ItalianoBytes());
  // The literal is split because a hex escape takes in as many hex digits as follow: written in
  // one piece, the a of ais would be read as part of the escape.
  ASSERT_TRUE(Entries.WriteFile("Fran\xe7"
                                "ais.paslng",
                                ItalianoBytes()));

  TFormMain* Form = Show();

  // The others are listed and work; the one that cannot be is named.
  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
  // The byte that cannot be decoded is shown as \xE7, so that the user can recognise the file
  // although its name cannot be displayed.
  EXPECT_EQ(Fixture.Responder.Shown[0].Text,
            UndecodableText(QStringLiteral("\"Fran\\xE7ais.paslng\""), Folder, true));
  EXPECT_EQ(Fixture.Responder.Shown[0].Flags, MB_ICONWARNING | MB_OK);
  EXPECT_EQ(LangFileCaptions(Form), QStringList{QStringLiteral("Italiano.paslng")});
  OpenLangFile(Form, QStringLiteral("Italiano.paslng"));
  EXPECT_EQ(Form->sbStatus->PanelText(0), QStringLiteral("Italiano.paslng"));

  // Alone, they are named instead of a folder said to hold no file at all.
  ASSERT_TRUE(QFile::remove(Fixture.Folder.FilePath(QStringLiteral("Italiano.paslng"))));
  ASSERT_TRUE(Entries.WriteFile("\xe8.paslng", ItalianoBytes()));
  Fixture.Responder.Clear();
  // Lists again in the running window. Just the two undecodable files are left, so the warning
  // about an empty folder must give way to the one that names them.
  Form->RefreshLangFiles();
  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
  const QString Text = Fixture.Responder.Shown[0].Text;
  // Both orders are accepted, since the file system decides which of the two names comes first.
  EXPECT_TRUE(
      Text == UndecodableText("\r\n\"Fran\\xE7ais.paslng\"\r\n\"\\xE8.paslng\"", Folder, false) ||
      Text == UndecodableText("\r\n\"\\xE8.paslng\"\r\n\"Fran\\xE7ais.paslng\"", Folder, false))
      << Text.toStdString();
  EXPECT_EQ(Form->lvLangFiles->RowCount(), 0);

  // A default file of such a name is named in place of the missing default file.
  ASSERT_TRUE(QFile::remove(Fixture.Folder.FilePath(QStringLiteral("Lingua.deflng"))));
  ASSERT_TRUE(Entries.WriteFile("Lingua\xe8.deflng", DefaultFileBytes()));
  // Clears the path found at start-up; otherwise the final check could not tell whether
  // OpenDefaultFile had set it or left it alone.
  Form->strDefFile.clear();
  Fixture.Responder.Clear();
  Form->OpenDefaultFile();
  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
  EXPECT_EQ(Fixture.Responder.Shown[0].Text,
            UndecodableText(QStringLiteral("\"Lingua\\xE8.deflng\""), Folder, true));
  EXPECT_TRUE(Form->strDefFile.isEmpty());
}

// A language folder whose name begins and ends with a blank: every file is
// found, opened, saved and backed up in it, and nothing goes to the folder of
// the name without its blanks.
TEST(LanguageFolderTest, ABlankAtEitherEndOfItsNameIsPartOfIt) {
  TWindowFixture Fixture;
  // The odd folder lies inside the fixture's own, so a path that lost its last blank would also
  // end up there, where it can be looked for.
  const QString Folder = Fixture.Folder.FilePath(QStringLiteral(" Lingue "));
  Fixture.Folder.Write(QStringLiteral(" Lingue /Lingua.deflng"), DefaultFileBytes());
  Fixture.Folder.Write(QStringLiteral(" Lingue /Tedesco.paslng"), TedescoBytes());
  // Has to come before Show, because start-up already reads the language folder.
  TSpecialPaths::SetAppFolderForTests(Folder);
  // Trimming the whole path would remove just the blank at its end, since the first one stands
  // behind a slash. This is the folder that such a path would name.
  const QString Trimmed = Fixture.Folder.FilePath(QStringLiteral(" Lingue"));

  Fixture.Show();
  TFormMain* Form = Fixture.Form();

  EXPECT_TRUE(Fixture.Responder.Shown.empty()) << Fixture.Responder.LastText().toStdString();
  EXPECT_EQ(Form->strDefFile, Folder + QStringLiteral("/Lingua.deflng"));
  EXPECT_EQ(LangFileCaptions(Form), QStringList{QStringLiteral("Tedesco.paslng")});
  // The copy made at start-up is the first sign that the backup path keeps the blanks too.
  EXPECT_EQ(FileNamesIn(Folder + QStringLiteral("/Backup")),
            QStringList{QStringLiteral("Tedesco.paslng")});
  OpenLangFile(Form, QStringLiteral("Tedesco.paslng"));
  EXPECT_EQ(Form->strCurFile, Folder + QStringLiteral("/Tedesco.paslng"));
  PutUnsavedEdit(Form, QStringLiteral("SMsgBye"), QStringLiteral("'Tschau';"));
  // Closing with an unsaved edit asks whether to save. Yes writes the file, and after it a second
  // copy, Tedesco_1.paslng, lies in the same Backup folder.
  Fixture.Responder.AnswerMessage(IDYES);
  EXPECT_TRUE(Form->close());
  EXPECT_TRUE(ReadBytes(Folder + QStringLiteral("/Tedesco.paslng")).contains("'Tschau';"));
  EXPECT_EQ(FileNamesIn(Folder + QStringLiteral("/Backup")),
            (QStringList{QStringLiteral("Tedesco.paslng"), QStringLiteral("Tedesco_1.paslng")}));
  EXPECT_FALSE(QFileInfo::exists(Trimmed));
}

// A missing default file does not stop the listing: the translation is still shown, and strDefFile
// stays empty. The name ending in .bak must not be taken for a default file.
TEST_F(FileListTest, FolderWithoutDefaultFileWarnsAndLeavesItUnset) {
  Fixture.Folder.Write(QStringLiteral("Italiano.paslng"), ItalianoBytes());
  Fixture.Folder.Write(QStringLiteral("Lingua.deflng.bak"), DefaultFileBytes());

  const TFormMain* Form = Show();

  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
  EXPECT_EQ(Fixture.Responder.Shown.front().Text, NoDefaultText);
  EXPECT_EQ(Fixture.Responder.Shown.front().Flags, MB_ICONWARNING | MB_OK);
  EXPECT_TRUE(Form->strDefFile.isEmpty());
  EXPECT_EQ(Form->lvLangFiles->RowCount(), 1);
}

// With several candidates the first in enumeration order is used, without a warning. One has its
// extension in capitals, so a search that minds the case could choose another file.
TEST_F(FileListTest, FirstDefaultFileOfTheEnumerationIsTakenSilently) {
  Fixture.Folder.Write(QStringLiteral("Italiano.paslng"), ItalianoBytes());
  for (const char* Name : {"Lingua.deflng", "Altra.DEFLNG", "Terza.deflng"})
    Fixture.Folder.Write(QString::fromUtf8(Name), DefaultFileBytes());

  const TFormMain* Form = Show();

  EXPECT_TRUE(Fixture.Responder.Shown.empty());
  EXPECT_EQ(Form->strDefFile,
            Fixture.Folder.FilePath(
                EnumeratedFiles(Fixture.Folder.Path(), QStringLiteral(".deflng")).first()));
}

TEST_F(FileListTest, SelectingARowFillsTheInfoPanelAndEnablesTheButtons) {
  WriteDefault();
  // Each round adds 17 bytes, 13 of text and two line ends. 1234 rounds make 20978 bytes, which is
  // 20,49 KB, and 2468 lines, of which the 1234 with text count as strings.
  QByteArray Content;
  for (int Line = 0; Line < 1234; ++Line)
    Content += "  SMsg = 'x';\r\n\r\n";
  const QString Path = Fixture.Folder.Write(QStringLiteral("zulu.paslng"), Content);
  // A fixed date makes the text of the date label predictable. Day and month are both padded to
  // two digits, and the year is cut to two.
  ASSERT_TRUE(SetModified(Path, QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7))));
  TFormMain* Form = Show();

  SelectLangFile(Form, QStringLiteral("zulu.paslng"));

  EXPECT_TRUE(Form->pnlSelFileInfo->isVisible());
  ExpectCommandButtons(Form, true);
  // The label drops the extension and capitalises the first letter, although the file is called
  // zulu.paslng.
  EXPECT_EQ(Form->labSelLangFile->text(), QStringLiteral("Zulu"));
  EXPECT_EQ(Form->labFileSize->text(), QStringLiteral("20,49 KB"));
  EXPECT_EQ(Form->labNumStrings->text(), QStringLiteral("1.234 stringhe totali"));
  EXPECT_EQ(Form->intFileStrings, 1234);
  EXPECT_EQ(Form->intSelFileLines, 2468);
  EXPECT_EQ(Form->labDateTime->text(), QStringLiteral("04/03/21 05:06:07"));
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
  // Selecting neither opens the file nor writes the status bar.
  EXPECT_TRUE(Form->strCurFile.isEmpty());
  EXPECT_EQ(Form->lvStrings->RowCount(), 0);
  EXPECT_EQ(Form->sbStatus->PanelText(1), QStringLiteral("Totali: -"));
}

// The string count of the panel is simply the number of lines that are not blank; nothing is
// parsed. Comments and the word implementation count as well, so commenti.paslng has 4 lines and 3
// strings.
TEST_F(FileListTest, CountsEveryLineAndTheNonBlankOnes) {
  WriteDefault();
  struct TCase {
    const char* Name;
    QByteArray Content;
    int64_t Lines;
    int64_t Strings;
  };
  // Control characters count as blank like spaces, but the byte A0 does not. CR LF, LF and CR each
  // end a line. Text after the last line end is a line of its own, while a line end at the very
  // end starts no further one: uno and an empty line make 2.
  const std::vector<TCase> Cases = {
      {"vuoto.paslng", "", 0, 0},
      {"bianche.paslng", "\r\n \t\r\n\x01\x1f\x20\r\n", 3, 0},
      {"fini.paslng", "uno\r\ndue\ntre\rquattro", 4, 4},
      {"commenti.paslng", "// nota\r\n\r\nimplementation\r\n  + 'seguito';\r\n", 4, 3},
      {"ultima.paslng", "uno\r\n\r\n", 2, 1},
      {"nbsp.paslng", "\xa0\r\n", 1, 1}};
  for (const TCase& Case : Cases)
    Fixture.Folder.Write(QString::fromUtf8(Case.Name), Case.Content);
  TFormMain* Form = Show();

  for (const TCase& Case : Cases) {
    // Selecting the row is what makes the window read and count the file, so the counters are
    // checked after each selection.
    SelectLangFile(Form, QString::fromUtf8(Case.Name));
    EXPECT_EQ(Form->intSelFileLines, Case.Lines) << Case.Name;
    EXPECT_EQ(Form->intFileStrings, Case.Strings) << Case.Name;
    EXPECT_EQ(Form->labNumStrings->text(),
              QString::number(Case.Strings) + QStringLiteral(" stringhe totali"))
        << Case.Name;
  }
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
}

TEST_F(FileListTest, NameLabelCapitalisesAsciiLettersOnly) {
  WriteDefault();
  const std::vector<std::pair<QString, QString>> Cases = {
      {QStringLiteral("àgata.paslng"), QStringLiteral("àgata")},
      {QStringLiteral("zulu.paslng"), QStringLiteral("Zulu")},
      {QStringLiteral(".paslng"), QString()},
      {QStringLiteral("1lingua.paslng"), QStringLiteral("1lingua")}};
  for (const auto& [Name, Label] : Cases)
    Fixture.Folder.Write(Name, "unit X;\r\n");
  TFormMain* Form = Show();

  for (const auto& [Name, Label] : Cases) {
    SelectLangFile(Form, Name);
    EXPECT_EQ(Form->labSelLangFile->text(), Label) << Name.toStdString();
  }
}

// Clicking below the rows clears the selection, hides the panel and disables the buttons. The
// labels are not emptied, only hidden along with the panel.
TEST_F(FileListTest, ClickOnTheEmptyAreaDeselectsHidesThePanelAndKeepsItsTexts) {
  WriteLangFolder(Fixture.Folder);
  TFormMain* Form = Show();
  SelectLangFile(Form, QStringLiteral("Tedesco.paslng"));
  ASSERT_TRUE(Form->pnlSelFileInfo->isVisible());

  QWidget* Viewport = Form->lvLangFiles->viewport();
  // A point 3 pixels above the bottom of the viewport, well below the two rows of the folder. The
  // ASSERT after it makes sure that no row is there.
  const QPoint Empty(4, Viewport->height() - 3);
  ASSERT_EQ(Form->lvLangFiles->itemAt(Empty), nullptr);
  QTest::mouseClick(Viewport, Qt::LeftButton, {}, Empty);

  EXPECT_EQ(Form->lvLangFiles->SelectedIndex(), -1);
  EXPECT_FALSE(Form->pnlSelFileInfo->isVisible());
  ExpectCommandButtons(Form, false);
  EXPECT_EQ(Form->labSelLangFile->text(), QStringLiteral("Tedesco"));
}

// Passing from one row to another must not leave the panel hidden or the buttons disabled, as
// clearing the selection does.
TEST_F(FileListTest, MovingTheSelectionToAnotherRowKeepsThePanelShown) {
  WriteLangFolder(Fixture.Folder);
  TFormMain* Form = Show();
  SelectLangFile(Form, QStringLiteral("Tedesco.paslng"));
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));

  EXPECT_TRUE(Form->pnlSelFileInfo->isVisible());
  ExpectCommandButtons(Form, true);
  EXPECT_EQ(Form->labSelLangFile->text(), QStringLiteral("Italiano"));
  EXPECT_EQ(Form->intSelFileLines, 3);
}

// The size shown is the one taken when the file was listed. Lines and date are looked up at the
// moment of selection, so they come out as zero and empty, and no error is raised.
TEST_F(FileListTest, RowOfAVanishedFileShowsItsOldSizeAndNoCount) {
  WriteLangFolder(Fixture.Folder);
  TFormMain* Form = Show();
  ASSERT_TRUE(QFile::remove(Fixture.Folder.FilePath(QStringLiteral("Tedesco.paslng"))));

  SelectLangFile(Form, QStringLiteral("Tedesco.paslng"));

  // The text can be put together this simply because the file is under 1000 bytes: no thousands
  // point and no larger unit comes into it.
  EXPECT_EQ(Form->labFileSize->text(),
            QString::number(TedescoBytes().size()) + QStringLiteral(",00 bytes"));
  EXPECT_EQ(Form->labNumStrings->text(), QStringLiteral("0 stringhe totali"));
  EXPECT_EQ(Form->intSelFileLines, 0);
  EXPECT_TRUE(Form->labDateTime->text().isEmpty());
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
}

// intTranslated belongs to the open file and the string count of the panel to the selected one.
// Looking at another row must not touch the first.
TEST_F(FileListTest, SelectingARowKeepsTheTranslatedCountOfTheOpenFile) {
  WriteLangFolder(Fixture.Folder);
  TFormMain* Form = Show();
  OpenLangFile(Form, QStringLiteral("Tedesco.paslng"));
  ASSERT_EQ(Form->intTranslated, 2);

  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));

  EXPECT_EQ(Form->intTranslated, 2);
}

TEST_F(FileListTest, UnreadableFileIsReportedAndCountsNothing) {
  WriteDefault();
  // A file that opens but cannot be read, even by root.
  const QString Broken = Fixture.Folder.FilePath(QStringLiteral("Rotto.paslng"));
  // QFile::link makes a symbolic link here. Opening the target works, but reading from its
  // beginning fails, because nothing is mapped at address zero of the process.
  ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), Broken));
  TFormMain* Form = Show();
  // Its backup copy cannot be made either, which the start-up says.
  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
  EXPECT_TRUE(Fixture.Responder.Shown[0].Text.startsWith(
      QStringLiteral("Impossibile creare il file di backup \"") + Broken + QLatin1Char('"')));
  Fixture.Responder.Clear();
  // A value other than zero is planted so that the 0 checked below must have been written by the
  // failed count and is not just left from before.
  Form->intFileStrings = 7;

  SelectLangFile(Form, QStringLiteral("Rotto.paslng"));

  ASSERT_EQ(Fixture.Responder.Shown.size(), 1u);
  const TShownDialog& Report = Fixture.Responder.Shown.front();
  EXPECT_TRUE(Report.Text.startsWith(QStringLiteral("Si è verificato il seguente errore durante "
                                                    "la lettura del file ") +
                                     Fixture.Folder.FilePath(QStringLiteral("Rotto.paslng")) +
                                     QStringLiteral(":\r\n")))
      << Report.Text.toStdString();
  EXPECT_EQ(Report.Flags, MB_ICONERROR);
  EXPECT_EQ(Form->intFileStrings, 0);
  EXPECT_EQ(Form->intSelFileLines, 0);
  EXPECT_EQ(Form->labNumStrings->text(), QStringLiteral("0 stringhe totali"));
  // The wait cursor has to be taken back on the error path too; otherwise it would stay over the
  // whole application.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FileListTest, AFileThatCannotBeOpenedIsListedWithoutASizeAndTheListingGoesOn) {
  WriteDefault();
  const QString Blocked = Fixture.Folder.FilePath(QStringLiteral("Bloccato.paslng"));
  // Root ignores file permissions, so taking them away would not block it. A link to a kernel file
  // that cannot be read takes their place, and the test is skipped where that file is absent or
  // opens after all.
  if (RunningAsRoot()) {
    // A write-only attribute of the kernel refuses reading even to root.
    const QString WriteOnly = QStringLiteral("/sys/bus/cpu/uevent");
    QFile Probe(WriteOnly);
    if (!QFile::exists(WriteOnly) || Probe.open(QIODevice::ReadOnly))
      GTEST_SKIP() << "no file here that root cannot read";
    ASSERT_TRUE(QFile::link(WriteOnly, Blocked));
  } else {
    Fixture.Folder.Write(QStringLiteral("Bloccato.paslng"), "unit X;\r\n");
    ASSERT_TRUE(QFile::setPermissions(Blocked, {}));
  }
  // With several other files around it, the blocked one need not come last, and a listing that
  // stopped at it would probably lose some of them.
  for (const char* Name : {"Alfa.paslng", "Bravo.paslng", "Charlie.paslng", "Delta.paslng"})
    Fixture.Folder.Write(QString::fromUtf8(Name), "unit X;\r\n");

  TFormMain* Form = Show();

  // The blocked file keeps its row. Only its size is missing, as the empty label further down
  // shows.
  EXPECT_EQ(LangFileCaptions(Form),
            EnumeratedFiles(Fixture.Folder.Path(), QStringLiteral(".paslng")));
  // The listing reports it, and the start-up backups say that its copy cannot
  // be made.
  ASSERT_EQ(Fixture.Responder.Shown.size(), 2u);
  EXPECT_TRUE(Fixture.Responder.Shown[1].Text.startsWith(
      QStringLiteral("Impossibile creare il file di backup \"") + Blocked + QLatin1Char('"')));
  const TShownDialog& Report = Fixture.Responder.Shown.front();
  EXPECT_TRUE(Report.Text.startsWith(
      QStringLiteral("Si è verificato il seguente errore durante l'aggiornamento della lista dei "
                     "file linguaggio disponibili:\r\n\"") +
      Blocked + QStringLiteral("\": ")))
      << Report.Text.toStdString();
  EXPECT_EQ(Report.Caption, QStringLiteral("OrvaneTranslator - Errore critico"));
  SelectLangFile(Form, QStringLiteral("Bloccato.paslng"));
  EXPECT_TRUE(Form->labFileSize->text().isEmpty());
  SelectLangFile(Form, QStringLiteral("Delta.paslng"));
  // The text unit X; and its line end are 7 plus 2 bytes, so this file was measured normally after
  // the error.
  EXPECT_EQ(Form->labFileSize->text(), QStringLiteral("9,00 bytes"));
}

// A named pipe would block the start for ever, a device may be read without
// end, and a socket cannot be opened: none of them is listed, counted, read or
// backed up, and none is taken for the default file.
TEST_F(FileListTest, PipesSocketsAndDevicesArePassedOverUnopened) {
  Fixture.Folder.Write(QStringLiteral("Alfa.paslng"), ItalianoBytes());
  ASSERT_EQ(mkfifo(QFile::encodeName(Fixture.Folder.FilePath(QStringLiteral("Tubo.paslng"))), 0644),
            0);
  // Pipes and devices are also placed under the extension of the default file, where they compete
  // with Lingua.deflng.
  ASSERT_EQ(mkfifo(QFile::encodeName(Fixture.Folder.FilePath(QStringLiteral("Tubo.deflng"))), 0644),
            0);
  const QByteArray SocketPath =
      QFile::encodeName(Fixture.Folder.FilePath(QStringLiteral("Presa.paslng")));
  sockaddr_un Address{};
  Address.sun_family = AF_UNIX;
  // Strictly less, to leave room for the ending zero, which the cleared Address already provides.
  // With a long temporary folder the test fails here instead of writing past sun_path.
  ASSERT_LT(size_t(SocketPath.size()), sizeof Address.sun_path);
  std::memcpy(Address.sun_path, SocketPath.constData(), size_t(SocketPath.size()));
  const int Socket = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(Socket, 0);
  // Closes the descriptor when the test ends, also when an ASSERT leaves it early.
  const struct TCloser {
    int Fd;
    ~TCloser() { ::close(Fd); }
  } Closer{Socket};
  // It is bind that creates the socket's entry in the folder; nobody has to listen on it.
  ASSERT_EQ(bind(Socket, reinterpret_cast<const sockaddr*>(&Address), sizeof Address), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"),
                          Fixture.Folder.FilePath(QStringLiteral("Zero.deflng"))));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"),
                          Fixture.Folder.FilePath(QStringLiteral("Nullo.paslng"))));
  WriteDefault();
  Fixture.Folder.Write(QStringLiteral("Zulu.paslng"), TedescoBytes());

  TFormMain* Form = Show();

  QStringList Captions = LangFileCaptions(Form);
  Captions.sort();
  EXPECT_EQ(Captions, QStringList({QStringLiteral("Alfa.paslng"), QStringLiteral("Zulu.paslng")}));
  EXPECT_EQ(Form->strDefFile, Fixture.Folder.FilePath(QStringLiteral("Lingua.deflng")));
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
  QStringList Backups = BackupNames(Fixture.Folder);
  Backups.sort();
  EXPECT_EQ(Backups, QStringList({QStringLiteral("Alfa.paslng"), QStringLiteral("Zulu.paslng")}));

  OpenLangFile(Form, QStringLiteral("Zulu.paslng"));
  // The count of 2 shows that the strings were compared with the real default file and not with a
  // pipe or a device.
  EXPECT_EQ(Form->intTranslated, 2);
  EXPECT_TRUE(Fixture.Responder.Shown.empty());
}

// A save shows in the file list: the row's size, and the size, strings and date
// of the information panel when the saved file is the selected one.
TEST_F(FileListTest, ASavedFileShowsItsNewSizeStringsAndDate) {
  WriteLangFolder(Fixture.Folder);
  const QString Italiano = Fixture.Folder.FilePath(QStringLiteral("Italiano.paslng"));
  // The old date cannot be mistaken for the time of the save, so the change of the label further
  // down is certain to show.
  ASSERT_TRUE(SetModified(Italiano, QDateTime(QDate(2001, 2, 3), QTime(10, 20, 30))));
  TFormMain* Form = Show();
  OpenLangFile(Form, QStringLiteral("Italiano.paslng"));
  ASSERT_EQ(Form->labDateTime->text(), QStringLiteral("03/02/01 10:20:30"));
  ASSERT_EQ(Form->labNumStrings->text(), QStringLiteral("3 stringhe totali"));
  PutUnsavedEdit(Form, QStringLiteral("SMsgBye"), QStringLiteral("'Arrivederci';"));

  Form->btnSave->click();

  // The expected size is read back from the disk after the save. The simple text holds while the
  // file is under 1000 bytes.
  const QString SavedSize =
      QString::number(ReadBytes(Italiano).size()) + QStringLiteral(",00 bytes");
  const int Row = int(LangFileCaptions(Form).indexOf(QStringLiteral("Italiano.paslng")));
  EXPECT_EQ(TListView::SubItem(Form->lvLangFiles->Row(Row), 0), SavedSize);
  EXPECT_EQ(Form->labFileSize->text(), SavedSize);
  EXPECT_EQ(Form->labNumStrings->text(), QStringLiteral("7 stringhe totali"));
  // The moment of the save is not known in advance, so the label is compared with the text formed
  // from the file's present date.
  EXPECT_EQ(Form->labDateTime->text(), Global->FileDateTimeText(Italiano));
  EXPECT_NE(Form->labDateTime->text(), QStringLiteral("03/02/01 10:20:30"));

  // With another row selected, the panel keeps that file and the row still changes.
  SelectLangFile(Form, QStringLiteral("Tedesco.paslng"));
  const QString TedescoPanel = Form->labNumStrings->text();
  // Emptying a string makes the file a different size from the first save, so a row that was not
  // updated would be noticed.
  PutUnsavedEdit(Form, QStringLiteral("SMsgHello"), QString());
  Form->btnSave->click();
  EXPECT_EQ(TListView::SubItem(Form->lvLangFiles->Row(Row), 0),
            QString::number(ReadBytes(Italiano).size()) + QStringLiteral(",00 bytes"));
  EXPECT_NE(TListView::SubItem(Form->lvLangFiles->Row(Row), 0), SavedSize);
  EXPECT_EQ(Form->labSelLangFile->text(), QStringLiteral("Tedesco"));
  // The panel describes the selected file, so saving another one must not write that file's
  // numbers into it.
  EXPECT_EQ(Form->labNumStrings->text(), TedescoPanel);
}

} // namespace
