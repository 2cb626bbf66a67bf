// Bad input through the real window: binary language files, a line of 10 MB,
// CR line ends, a default file that is gone or has become a folder when a file
// is opened, an open file that another program replaces, and a save into a
// folder that is gone. Each gets its message or report (or none), the program
// goes on, and no file changes that the user did not save.

#include "app/frmMain.h"
#include "core/ansi.h"
#include "support/LangFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {

const QString ReportCaption = QStringLiteral("OrvaneTranslator - Errore critico");

QString ReportStart(const QString& Context) {
  return QStringLiteral("Si è verificato il seguente errore ") + Context + QStringLiteral(":\r\n");
}

// The files directly in a folder with their bytes.
std::map<QString, QByteArray> FilesIn(const QString& Folder) {
  std::map<QString, QByteArray> Files;
  for (const QString& Name : FileNamesIn(Folder))
    Files[Name] = ReadBytes(QDir(Folder).filePath(Name));
  return Files;
}

QByteArray RandomBytes(qsizetype Size) {
  std::mt19937 Generator(20240611);
  std::uniform_int_distribution<int> Byte(0, 255);
  QByteArray Bytes(Size, Qt::Uninitialized);
  for (char& B : Bytes)
    B = char(Byte(Generator));
  return Bytes;
}

// The default file as another editor may have saved it: UTF-16 with its byte
// order mark, a NUL byte beside every letter.
QByteArray Utf16Bytes(const QByteArray& Ansi) {
  const QString Text = DecodeAnsi(Ansi);
  QByteArray Bytes("\xFF\xFE");
  Bytes.append(reinterpret_cast<const char*>(Text.utf16()), Text.size() * 2);
  return Bytes;
}

// Printable characters, "=" and apostrophes included, without a line end.
QByteArray OneLongLine(qsizetype Size) {
  QByteArray Bytes(Size, Qt::Uninitialized);
  for (qsizetype I = 0; I < Size; ++I)
    Bytes[I] = char(' ' + I % 95);
  return Bytes;
}

QByteArray TenMegabytes() {
  return QByteArray(10 * 1000 * 1000, 'x');
}

class BadInputTest : public ::testing::Test {
protected:
  // Writes Lingua.deflng and Italiano.paslng with these bytes beside a good
  // Tedesco.paslng, and shows the window (which lists them and backs them up).
  void ShowWith(const QByteArray& Default, const QByteArray& Italiano) {
    Fixture.Folder.Write(QStringLiteral("Lingua.deflng"), Default);
    Fixture.Folder.Write(QStringLiteral("Italiano.paslng"), Italiano);
    Fixture.Folder.Write(QStringLiteral("Tedesco.paslng"), TedescoBytes());
    Fixture.Show();
    Form = Fixture.Form();
    Fixture.Responder.Clear();
    Before = FilesIn(Fixture.Folder.Path());
  }
  QString PathOf(const QString& Name) const { return Fixture.Folder.FilePath(Name); }
  const std::vector<TShownDialog>& Shown() const { return Fixture.Responder.Shown; }
  // The load went to its end: the search is enabled and the status bar names the file.
  void ExpectLoaded(const QString& Name) const {
    EXPECT_TRUE(Form->labedtSearch->isEnabled());
    EXPECT_EQ(Form->sbStatus->PanelText(0), Name);
    EXPECT_EQ(Form->strCurFile, PathOf(Name));
  }
  // The program goes on: a good file opens; the window then closes without a
  // question, and the language files are as they were.
  void ExpectGoesOnAndNothingChanged() {
    Fixture.Responder.Clear();
    OpenLangFile(Form, QStringLiteral("Tedesco.paslng"));
    EXPECT_TRUE(Shown().empty());
    ExpectLoaded(QStringLiteral("Tedesco.paslng"));
    EXPECT_TRUE(Form->close());
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(FilesIn(Fixture.Folder.Path()), Before);
  }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
  std::map<QString, QByteArray> Before;
};

// Binary files

struct TBinaryCase {
  const char* Name;
  QByteArray Default;
  QByteArray Italiano;
};

void PrintTo(const TBinaryCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class BinaryFileTest : public BadInputTest, public ::testing::WithParamInterface<TBinaryCase> {};

// A binary file is text with odd lines: it loads without a message, whatever
// rows its bytes make.
TEST_P(BinaryFileTest, LoadsWithoutAMessageAndChangesNoFile) {
  ShowWith(GetParam().Default, GetParam().Italiano);
  OpenLangFile(Form, QStringLiteral("Italiano.paslng"));
  EXPECT_TRUE(Shown().empty()) << qPrintable(Fixture.Responder.LastText());
  ExpectLoaded(QStringLiteral("Italiano.paslng"));
  if (GetParam().Default == DefaultFileBytes()) {
    EXPECT_EQ(Form->intTotal, 2);
    EXPECT_EQ(Form->intTranslated, 0) << "no value of a binary file matches an identifier";
  }
  ExpectGoesOnAndNothingChanged();
}

INSTANTIATE_TEST_SUITE_P(
    Files, BinaryFileTest,
    ::testing::Values(
        TBinaryCase{"RandomBytesAsDefaultFile", RandomBytes(64 * 1024), ItalianoBytes()},
        TBinaryCase{"RandomBytesAsTranslationFile", DefaultFileBytes(), RandomBytes(64 * 1024)},
        TBinaryCase{"NulBytesAsDefaultFile", QByteArray(4096, '\0'), ItalianoBytes()},
        TBinaryCase{"NulBytesAsTranslationFile", DefaultFileBytes(), QByteArray(4096, '\0')},
        TBinaryCase{"Utf16AsDefaultFile", Utf16Bytes(DefaultFileBytes()), ItalianoBytes()},
        TBinaryCase{"Utf16AsTranslationFile", DefaultFileBytes(), Utf16Bytes(ItalianoBytes())},
        TBinaryCase{"NoLineEndsAsDefaultFile", OneLongLine(64 * 1024), ItalianoBytes()},
        TBinaryCase{"NoLineEndsAsTranslationFile", DefaultFileBytes(), OneLongLine(64 * 1024)}),
    [](const ::testing::TestParamInfo<TBinaryCase>& Info) { return std::string(Info.param.Name); });

// One line of 10 MB

TEST_F(BadInputTest, AValueOfTenMegabytesOnOneLineLoadsWhole) {
  const QByteArray Value = "'" + TenMegabytes() + "';";
  ShowWith(DefaultFileBytes(), "  SMsgHello = " + Value);
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
  EXPECT_EQ(Form->labNumStrings->text(), QStringLiteral("1 stringhe totali"));
  Form->btnOpenClick();
  EXPECT_TRUE(Shown().empty());
  ExpectLoaded(QStringLiteral("Italiano.paslng"));
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SMsgHello")), QString::fromLatin1(Value));
  EXPECT_EQ(Form->intTranslated, 1);
  ExpectGoesOnAndNothingChanged();
}

TEST_F(BadInputTest, ADefaultFileOfOneLineOfTenMegabytesLoads) {
  ShowWith(TenMegabytes(), ItalianoBytes());
  OpenLangFile(Form, QStringLiteral("Italiano.paslng"));
  EXPECT_TRUE(Shown().empty());
  ExpectLoaded(QStringLiteral("Italiano.paslng"));
  ASSERT_EQ(Form->lvStrings->RowCount(), 2) << "one structure row and its separator";
  EXPECT_EQ(Form->lvStrings->Caption(0).size(), 10 * 1000 * 1000);
  ExpectGoesOnAndNothingChanged();
}

// CR line ends

TEST_F(BadInputTest, CrLineEndsLoadAsCrLfAndStayOnDisk) {
  const auto CrOnly = [](QByteArray Bytes) { return Bytes.replace("\r\n", "\r"); };
  ShowWith(CrOnly(DefaultFileBytes()), CrOnly(TedescoBytes()));
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
  EXPECT_EQ(Form->intSelFileLines, 4);
  EXPECT_EQ(Form->labNumStrings->text(), QStringLiteral("4 stringhe totali"));
  Form->btnOpenClick();
  EXPECT_TRUE(Shown().empty());
  ExpectLoaded(QStringLiteral("Italiano.paslng"));
  EXPECT_EQ(Form->intTranslated, 2);
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SMsgBye")), QStringLiteral("'Tschüss';"));
  ExpectGoesOnAndNothingChanged();
}

// The default file gone between the listing and the opening

TEST_F(BadInputTest, ADefaultFileGoneBeforeOpenWarnsAndKeepsTheOpenFile) {
  ShowWith(DefaultFileBytes(), ItalianoBytes());
  OpenLangFile(Form, QStringLiteral("Tedesco.paslng"));
  ASSERT_TRUE(QFile::remove(PathOf(QStringLiteral("Lingua.deflng"))));
  Before.erase(QStringLiteral("Lingua.deflng"));

  OpenLangFile(Form, QStringLiteral("Italiano.paslng"));

  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Text, QStringLiteral("File di default linguaggio non trovato (*.deflng)."));
  EXPECT_EQ(Form->strCurFile, PathOf(QStringLiteral("Tedesco.paslng")));
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SMsgBye")), QStringLiteral("'Tschüss';"));
  EXPECT_TRUE(Form->close());
  EXPECT_EQ(FilesIn(Fixture.Folder.Path()), Before);
}

TEST_F(BadInputTest, ADefaultFileTurnedIntoAFolderIsReportedAndLeavesAnEmptyTable) {
  ShowWith(DefaultFileBytes(), ItalianoBytes());
  const QString DefaultPath = PathOf(QStringLiteral("Lingua.deflng"));
  ASSERT_EQ(Form->strDefFile, DefaultPath);
  ASSERT_TRUE(QFile::remove(DefaultPath));
  ASSERT_TRUE(QDir().mkdir(DefaultPath));

  OpenLangFile(Form, QStringLiteral("Italiano.paslng"));

  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_TRUE(Shown()[0].Text.startsWith(
      ReportStart(QStringLiteral("durante la lettura del file ") + DefaultPath)))
      << qPrintable(Shown()[0].Text);
  EXPECT_EQ(Shown()[0].Caption, ReportCaption);
  EXPECT_EQ(Form->lvStrings->RowCount(), 0);
  EXPECT_FALSE(Form->labedtSearch->isEnabled());
  EXPECT_TRUE(Form->lvStrings->isEnabled());
  EXPECT_TRUE(Form->pnlLangFiles->isEnabled());
  EXPECT_TRUE(Form->blnSaved) << "an empty table holds nothing to save";

  // Once the file is back, the same file opens.
  ASSERT_TRUE(QDir().rmdir(DefaultPath));
  Fixture.Folder.Write(QStringLiteral("Lingua.deflng"), DefaultFileBytes());
  Fixture.Responder.Clear();
  Form->btnOpenClick();
  EXPECT_TRUE(Shown().empty());
  ExpectLoaded(QStringLiteral("Italiano.paslng"));
  EXPECT_EQ(FilesIn(Fixture.Folder.Path()), Before);
}

// A file that became unreadable after the start: it opens nothing, so nothing
// can be saved over it. /proc/self/mem opens but cannot be read, even by root.

struct TUnreadableCase {
  const char* Name;
  const char* File;    // the file replaced by a link to /proc/self/mem
  const char* Context; // the context of the report, the file's path appended
  bool BackedUp;       // a translation file, whose backup at closing cannot be made
};

void PrintTo(const TUnreadableCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class UnreadableFileTest : public BadInputTest,
                           public ::testing::WithParamInterface<TUnreadableCase> {};

TEST_P(UnreadableFileTest, OpensNothingAndLeavesNothingToSave) {
  ShowWith(DefaultFileBytes(), ItalianoBytes());
  OpenLangFile(Form, QStringLiteral("Tedesco.paslng"));
  PutUnsavedEdit(Form, QStringLiteral("SMsgBye"), QStringLiteral("'Tschau';"));
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
  const QString Unreadable = PathOf(QString::fromUtf8(GetParam().File));
  ASSERT_TRUE(QFile::remove(Unreadable));
  ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), Unreadable));
  Fixture.Responder.AnswerMessage(IDNO); // the edit of Tedesco is dropped

  Form->btnOpenClick();

  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_TRUE(
      Shown()[1].Text.startsWith(ReportStart(QString::fromUtf8(GetParam().Context) + Unreadable)))
      << qPrintable(Shown()[1].Text);
  EXPECT_EQ(Shown()[1].Caption, ReportCaption);
  ExpectNoFileOpen(Form);
  EXPECT_FALSE(Form->labedtSearch->isEnabled());
  EXPECT_TRUE(Form->lvStrings->isEnabled());
  EXPECT_TRUE(Form->pnlLangFiles->isEnabled());
  EXPECT_TRUE(Form->blnSaved);
  EXPECT_FALSE(Form->btnSave->isEnabled());
  EXPECT_FALSE(Form->memEditString->isEnabled());

  // Nothing to apply, to save or to ask about: the link stays a link. A
  // translation file's backup at closing cannot be made, and that is said.
  Form->btnApply->click();
  Form->btnSave->click();
  EXPECT_TRUE(Form->close());
  ASSERT_EQ(Shown().size(), GetParam().BackedUp ? 3u : 2u);
  if (GetParam().BackedUp) {
    EXPECT_TRUE(Shown()[2].Text.startsWith(
        QStringLiteral("Impossibile creare il file di backup \"") + Unreadable + QLatin1Char('"')))
        << qPrintable(Shown()[2].Text);
  }
  EXPECT_TRUE(QFileInfo(Unreadable).isSymLink());
  EXPECT_EQ(ReadBytes(PathOf(QStringLiteral("Tedesco.paslng"))), TedescoBytes());
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    ::testing::Values(
        TUnreadableCase{"TranslationFile", "Italiano.paslng",
                        "durante la ricerca della stringa di ID \"SMsgHello\" nel file "
                        "linguaggio ",
                        true},
        TUnreadableCase{"DefaultFile", "Lingua.deflng", "durante la lettura del file ", false}),
    [](const ::testing::TestParamInfo<TUnreadableCase>& Info) {
      return std::string(Info.param.Name);
    });

// The open file replaced by another program

TEST_F(BadInputTest, AnOpenFileReplacedOnDiskIsNeverWrittenUnlessSaved) {
  ShowWith(DefaultFileBytes(), ItalianoBytes());
  OpenLangFile(Form, QStringLiteral("Italiano.paslng"));
  const QString Path = PathOf(QStringLiteral("Italiano.paslng"));
  const QByteArray Replacement =
      AnsiLines({QStringLiteral("const"), QStringLiteral("  SMsgHello = 'Buongiorno';"),
                 QStringLiteral("  SMsgBye = 'Arrivederci';")});
  const QString NewPath = Fixture.Folder.Write(QStringLiteral("nuovo.tmp"), Replacement);
  ASSERT_TRUE(QFile::remove(Path));
  ASSERT_TRUE(QFile::rename(NewPath, Path));
  Before[QStringLiteral("Italiano.paslng")] = Replacement;

  // The editing panel reads the file on disk; the table keeps what was loaded.
  Form->lvStrings->SelectRow(Form->lvStrings->model()
                                 ->match(Form->lvStrings->model()->index(0, 0), Qt::DisplayRole,
                                         QStringLiteral("SMsgHello"), 1, Qt::MatchExactly)
                                 .value(0)
                                 .row());
  EXPECT_EQ(Form->memOldString->Text(), QStringLiteral("'Buongiorno';"));
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SMsgHello")), QStringLiteral("'Salve';"));
  EXPECT_TRUE(Shown().empty());

  // An edit that the user then declines to save leaves the replacement alone.
  PutUnsavedEdit(Form, QStringLiteral("SMsgBye"), QStringLiteral("'Ciao ciao';"));
  Fixture.Responder.AnswerMessage(IDNO);
  EXPECT_TRUE(Form->close());
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(FilesIn(Fixture.Folder.Path()), Before);
}

// A save into a folder that is gone

TEST_F(BadInputTest, ASaveIntoAVanishedFolderIsReportedAndCanBeDoneAgain) {
  ShowWith(DefaultFileBytes(), ItalianoBytes());
  OpenLangFile(Form, QStringLiteral("Italiano.paslng"));
  PutUnsavedEdit(Form, QStringLiteral("SMsgBye"), QStringLiteral("'Arrivederci';"));
  const QString Folder = Fixture.Folder.Path();
  const QString Moved = Folder + QStringLiteral("-spostata");
  ASSERT_TRUE(QDir().rename(Folder, Moved));
  // The temporary folder must be back in its place before it is removed.
  struct TMoveBack {
    QString From, To;
    ~TMoveBack() {
      if (QFileInfo::exists(From))
        QDir().rename(From, To);
    }
  } MoveBack{Moved, Folder};

  Form->btnSave->click();

  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_TRUE(Shown()[0].Text.startsWith(
      ReportStart(QStringLiteral("durante il salvataggio del file di testo ") + Form->strCurFile)))
      << qPrintable(Shown()[0].Text);
  EXPECT_EQ(Shown()[0].Caption, ReportCaption);
  EXPECT_FALSE(Form->blnSaved);
  EXPECT_TRUE(Form->btnSave->isEnabled());
  EXPECT_FALSE(QFileInfo::exists(Folder)) << "the save made no folder";
  EXPECT_EQ(FilesIn(Moved), Before);

  // With the folder back, the same save works.
  ASSERT_TRUE(QDir().rename(Moved, Folder));
  Fixture.Responder.Clear();
  Form->btnSave->click();
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(Form->blnSaved);
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SMsgBye")), QStringLiteral("'Arrivederci';"));
  EXPECT_TRUE(ReadBytes(Form->strCurFile).contains("SMsgBye   = 'Arrivederci';"));
}

} // namespace
