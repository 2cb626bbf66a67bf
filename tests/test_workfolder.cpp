// The language folder worked on: chosen at start from the argument, the
// program's own folder, the last folder worked on or the user's choice; and
// another one taken with Apri cartella or from the recent folders, which closes
// the open file as closing the window does and fills the window for the new
// folder, whose Backup folder then holds the backups, the journal and the lock.

#include "app/frmMain.h"
#include "core/filelock.h"
#include "core/journal.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString Italiano = QStringLiteral("Italiano.paslng");
const QString Francese = QStringLiteral("Francese.paslng");
const QString Reference = QStringLiteral("Lingua.deflng");

QString WarningOfBadFolder(const QString& Folder, const char* Reason) {
  return QStringLiteral("Impossibile lavorare sulla cartella \"") + Folder +
         QStringLiteral("\": ") + QString::fromUtf8(Reason) + QLatin1Char('.');
}

// Runs in another working folder while it lives.
class TWorkingFolder {
public:
  explicit TWorkingFolder(const QString& Folder) : Previous(QDir::currentPath()) {
    QDir::setCurrent(Folder);
  }
  ~TWorkingFolder() { QDir::setCurrent(Previous); }

private:
  QString Previous;
};

// A language folder other than the program's own: a reference file and one
// translation file, Francese.paslng.
QString WriteOtherLangFolder(const TTempFolder& Folder, const QString& Name) {
  Folder.Write(Name + QLatin1Char('/') + Reference, DefaultFileBytes());
  Folder.Write(Name + QLatin1Char('/') + Francese, TedescoBytes());
  return Folder.FilePath(Name);
}

// ------------------------------------------------------------------ start

TEST(StartFolderTest, ArgumentOwnFolderLastFolderOrTheUsersChoice) {
  enum class EArg { None, Relative, Missing, File, Two };
  enum class EFolder { Own, Argument, Last, Picked };
  struct TCase {
    const char* Name;
    EArg Arg;
    bool OwnHasReference;
    bool LastThere;  // a last folder is remembered, and is there
    bool PickFolder; // the user picks a folder when asked, or cancels
    EFolder Expected;
    bool Asked;          // the user was asked for a folder
    const char* Warning; // the reason of the warning about the argument
  };
  const TCase Cases[] = {
      {"a relative argument wins", EArg::Relative, true, true, true, EFolder::Argument, false, ""},
      {"own folder with a reference file", EArg::None, true, true, true, EFolder::Own, false, ""},
      {"last folder", EArg::None, false, true, true, EFolder::Last, false, ""},
      {"the user picks one", EArg::None, false, false, true, EFolder::Picked, true, ""},
      {"the user cancels", EArg::None, false, false, false, EFolder::Own, true, ""},
      {"missing argument", EArg::Missing, true, false, true, EFolder::Own, false,
       "la cartella non esiste"},
      {"argument that is a file", EArg::File, false, true, true, EFolder::Last, false,
       "non è una cartella"},
      {"two arguments", EArg::Two, true, false, true, EFolder::Own, false, ""},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    QSettings().clear();
    TScriptedResponder Responder;
    TTempAppFolder Own;
    TTempFolder Other;
    if (Case.OwnHasReference)
      Own.Write(Reference, DefaultFileBytes());
    for (const char* Name : {"argomento", "ultima", "scelta"})
      QDir(Other.Path()).mkdir(QString::fromLatin1(Name));
    const QString File = Other.Write(Italiano, ItalianoBytes());
    const QString Last = Other.FilePath(QStringLiteral("ultima"));
    QSettings().setValue(QStringLiteral("Folders/Last"),
                         Case.LastThere ? Last : Other.FilePath(QStringLiteral("sparita")));
    if (Case.PickFolder)
      Responder.AnswerFolder(true, Other.FilePath(QStringLiteral("scelta")));
    const TWorkingFolder Working(Other.Path());
    const QString Missing = Other.FilePath(QStringLiteral("mancante"));
    QStringList Arguments;
    switch (Case.Arg) {
    case EArg::None:
      break;
    case EArg::Relative:
      Arguments = {QStringLiteral("./argomento/")};
      break;
    case EArg::Missing:
      Arguments = {QStringLiteral("mancante")};
      break;
    case EArg::File:
      Arguments = {File};
      break;
    case EArg::Two:
      Arguments = {QStringLiteral("argomento"), QStringLiteral("ultima")};
      break;
    }

    TWorkFolder Folder;
    Folder.ChooseAtStart(Arguments);

    const QString Expected[] = {Own.Path(), Other.FilePath(QStringLiteral("argomento")), Last,
                                Other.FilePath(QStringLiteral("scelta"))};
    EXPECT_EQ(Folder.Path(), Expected[int(Case.Expected)]);
    EXPECT_EQ(Responder.FolderChoices.size(), Case.Asked ? 1U : 0U);
    QStringList Warnings;
    for (const TShownDialog& Shown : Responder.Shown) {
      EXPECT_EQ(Shown.Flags, MB_ICONWARNING | MB_OK);
      Warnings << Shown.Text;
    }
    QStringList ExpectedWarnings;
    if (Case.Arg == EArg::Missing)
      ExpectedWarnings << WarningOfBadFolder(Missing, Case.Warning);
    if (Case.Arg == EArg::File)
      ExpectedWarnings << WarningOfBadFolder(File, Case.Warning);
    if (Case.Arg == EArg::Two)
      ExpectedWarnings << QStringLiteral("Uso: OrvaneTranslator [CARTELLA]\r\nSi può indicare al "
                                         "più una cartella dei file linguaggio.");
    EXPECT_EQ(Warnings, ExpectedWarnings);
    // A folder that was chosen is remembered; the own folder taken because the
    // user chose none is not, so that the next start asks again.
    const bool Chosen = !(Case.Asked && !Case.PickFolder);
    EXPECT_EQ(RecentFolders(), Chosen ? QStringList{Folder.Path()} : QStringList());
  }
}

// The window started on a folder lists its files, takes its reference file,
// and makes the backups of start and close in its Backup folder; the
// program's own folder, with files of its own, is left alone.
TEST(StartFolderTest, TheWindowWorksOnTheFolderOfTheArgument) {
  TWindowFixture Fixture;
  WriteLangFolder(Fixture.Folder);
  TTempFolder Other;
  const QString Folder = WriteOtherLangFolder(Other, QStringLiteral("lingue"));

  Fixture.Show({Folder});
  TFormMain* Form = Fixture.Form();

  EXPECT_TRUE(Fixture.Responder.Shown.empty()) << Fixture.Responder.LastText().toStdString();
  EXPECT_EQ(Form->LangFolder(), Folder);
  EXPECT_EQ(LangFileCaptions(Form), QStringList{Francese});
  EXPECT_EQ(Form->strDefFile, Folder + QLatin1Char('/') + Reference);
  EXPECT_TRUE(Form->pnlLangFiles->toolTip().endsWith(Folder));
  OpenLangFile(Form, Francese);
  EXPECT_EQ(Form->strCurFile, Folder + QLatin1Char('/') + Francese);
  EXPECT_TRUE(Form->close());
  EXPECT_EQ(FileNamesIn(Folder + QStringLiteral("/Backup")),
            (QStringList{Francese, QStringLiteral("Francese_1.paslng")}));
  EXPECT_FALSE(QFileInfo::exists(Fixture.Folder.FilePath(QStringLiteral("Backup"))));
}

// With no reference file in its own folder, no last folder and no folder
// chosen, the window works on its own folder and says what it lacks.
TEST(StartFolderTest, NoFolderChosenLeavesTheOwnFolderWithItsWarnings) {
  TWindowFixture Fixture;
  Fixture.Show();
  const TFormMain* Form = Fixture.Form();

  EXPECT_EQ(Fixture.Responder.FolderChoices.size(), 1U);
  EXPECT_EQ(Form->LangFolder(), Fixture.Folder.Path());
  std::vector<QString> Texts;
  for (const TShownDialog& Shown : Fixture.Responder.Shown)
    Texts.push_back(Shown.Text);
  EXPECT_EQ(Texts, (std::vector<QString>{
                       QStringLiteral("Nessun file linguaggio trovato nella cartella  \"") +
                           Fixture.Folder.Path() + QStringLiteral("\"."),
                       QStringLiteral("File di default linguaggio non trovato (*.deflng).")}));
}

// ------------------------------------------------------------------ switch

class SwitchFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    WriteLangFolder(Fixture.Folder);
    Other = WriteOtherLangFolder(OtherRoot, QStringLiteral("lingue"));
    Fixture.Show();
    Form = Fixture.Form();
  }
  // Asks for another folder with Ctrl+Shift+O, and picks Folder.
  void OpenFolderWithKeys(const QString& Folder) {
    Fixture.Responder.AnswerFolder(true, Folder);
    ActivateWindow(Form);
    QWidget* Focused = QApplication::focusWidget();
    QTest::keyClick(Focused ? Focused : static_cast<QWidget*>(Form), Qt::Key_O,
                    Qt::ControlModifier | Qt::ShiftModifier);
  }
  QString OwnFile(const QString& Name) const { return Fixture.Folder.FilePath(Name); }

  TWindowFixture Fixture;
  TTempFolder OtherRoot;
  QString Other;
  TFormMain* Form = nullptr;
};

// Annulla at the question about the unsaved edits keeps everything: the file,
// its edit, its journal and lock, and the folder. No discards the edit as a
// close does: the journal ends, the lock goes, the folder left gets its close
// backups; the window then shows the new folder as at start, and the journal
// and the lock of a file opened there lie in its own Backup folder.
TEST_F(SwitchFolderTest, ClosesTheOpenFileAsClosingTheWindowDoes) {
  const QString File = OwnFile(Italiano);
  OpenLangFile(Form, Italiano);
  TypeAndApply(Form, QStringLiteral("SMsgBye"), QStringLiteral("Arrivederci"));
  const QString Edited = CurrentString(Form, QStringLiteral("SMsgBye"));
  const QStringList BackupsAtStart = BackupNames(Fixture.Folder);
  ASSERT_TRUE(QFileInfo::exists(JournalPathOf(File)));
  ASSERT_TRUE(QFileInfo::exists(LockPathOf(File)));
  const QString Question =
      QStringLiteral("Il file linguaggio \"Italiano.paslng\" contiene "
                     "stringhe tradotte non salvate.\r\nSalvare le modifiche?");

  Fixture.Responder.Clear();
  Fixture.Responder.AnswerMessage(IDCANCEL);
  OpenFolderWithKeys(Other);

  ASSERT_EQ(Fixture.Responder.FolderChoices.size(), 1U);
  EXPECT_EQ(Fixture.Responder.FolderChoices[0].Preset, Fixture.Folder.Path());
  ASSERT_EQ(Fixture.Responder.Shown.size(), 1U);
  EXPECT_EQ(Fixture.Responder.Shown[0].Text, Question);
  EXPECT_EQ(Form->LangFolder(), Fixture.Folder.Path());
  EXPECT_EQ(Form->strCurFile, File);
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SMsgBye")), Edited);
  EXPECT_FALSE(Form->blnSaved);
  EXPECT_TRUE(QFileInfo::exists(JournalPathOf(File)));
  EXPECT_TRUE(QFileInfo::exists(LockPathOf(File)));
  EXPECT_EQ(BackupNames(Fixture.Folder), BackupsAtStart);
  EXPECT_FALSE(QFileInfo::exists(Other + QStringLiteral("/Backup")));

  Fixture.Responder.Clear();
  Fixture.Responder.AnswerMessage(IDNO);
  OpenFolderWithKeys(Other);

  ASSERT_EQ(Fixture.Responder.Shown.size(), 1U) << Fixture.Responder.LastText().toStdString();
  EXPECT_EQ(Fixture.Responder.Shown[0].Text, Question);
  EXPECT_EQ(Form->LangFolder(), Other);
  ExpectNoFileOpen(Form);
  EXPECT_EQ(LangFileCaptions(Form), QStringList{Francese});
  EXPECT_EQ(Form->strDefFile, Other + QLatin1Char('/') + Reference);
  EXPECT_TRUE(Form->pnlLangFiles->toolTip().endsWith(Other));
  EXPECT_EQ(QApplication::focusWidget(), Form->lvLangFiles);
  EXPECT_FALSE(QFileInfo::exists(JournalPathOf(File)));
  EXPECT_FALSE(QFileInfo::exists(LockPathOf(File)));
  EXPECT_EQ(BackupNames(Fixture.Folder),
            (QStringList{Italiano, QStringLiteral("Italiano_1.paslng"),
                         QStringLiteral("Tedesco.paslng"), QStringLiteral("Tedesco_1.paslng")}));
  EXPECT_EQ(ReadBytes(OwnFile(QStringLiteral("Backup/Italiano_1.paslng"))), ItalianoBytes());
  EXPECT_EQ(FileNamesIn(Other + QStringLiteral("/Backup")), QStringList{Francese});

  const QString OtherFile = Other + QLatin1Char('/') + Francese;
  OpenLangFile(Form, Francese);
  TypeAndApply(Form, QStringLiteral("SMsgBye"), QStringLiteral("Au revoir"));
  EXPECT_EQ(Form->strCurFile, OtherFile);
  EXPECT_EQ(QFileInfo(JournalPathOf(OtherFile)).absolutePath(), Other + QStringLiteral("/Backup"));
  EXPECT_TRUE(QFileInfo::exists(JournalPathOf(OtherFile)));
  EXPECT_TRUE(QFileInfo::exists(LockPathOf(OtherFile)));
}

// The edits of a session interrupted in the new folder are offered as at
// start, and restored into its file.
TEST_F(SwitchFolderTest, OffersTheInterruptedSessionsOfTheNewFolder) {
  QString Applied;
  {
    // Another program on that folder, killed after its apply.
    std::unique_ptr<TFormMain> Killed(new TFormMain());
    Killed->WorkFolder.Choose(Other);
    Killed->show();
    QTest::qWait(0);
    OpenLangFile(Killed.get(), Francese);
    TypeAndApply(Killed.get(), QStringLiteral("SMsgBye"), QStringLiteral("Au revoir"));
    Applied = CurrentString(Killed.get(), QStringLiteral("SMsgBye"));
    Killed->hide();
  }
  Fixture.Responder.Clear();
  Fixture.Responder.AnswerMessage(IDYES);
  OpenFolderWithKeys(Other);

  ASSERT_FALSE(Fixture.Responder.Shown.empty());
  EXPECT_TRUE(Fixture.Responder.Shown[0].Text.contains(
      QStringLiteral("del file linguaggio \"Francese.paslng\"")))
      << Fixture.Responder.Shown[0].Text.toStdString();
  EXPECT_EQ(Form->strCurFile, Other + QLatin1Char('/') + Francese);
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SMsgBye")), Applied);
  EXPECT_TRUE(Applied.contains(QStringLiteral("Au revoir")));
  EXPECT_FALSE(Form->blnSaved);
}

// A folder that went away since it was listed is named, and nothing changes.
TEST_F(SwitchFolderTest, AFolderThatIsGoneIsNamedAndNothingChanges) {
  OpenLangFile(Form, Italiano);
  const QString Gone = OtherRoot.FilePath(QStringLiteral("sparita"));
  Fixture.Responder.Clear();
  OpenFolderWithKeys(Gone);

  ASSERT_EQ(Fixture.Responder.Shown.size(), 1U);
  EXPECT_EQ(Fixture.Responder.Shown[0].Text, WarningOfBadFolder(Gone, "la cartella non esiste"));
  EXPECT_EQ(Form->LangFolder(), Fixture.Folder.Path());
  EXPECT_EQ(Form->strCurFile, OwnFile(Italiano));
}

// A folder without language files is shown as a start shows it: with its
// warnings, and with no reference file left from the folder before.
TEST_F(SwitchFolderTest, AnEmptyFolderIsShownWithTheWarningsOfAStart) {
  const QString Empty = OtherRoot.FilePath(QStringLiteral("vuota"));
  ASSERT_TRUE(QDir().mkdir(Empty));
  Fixture.Responder.Clear();
  OpenFolderWithKeys(Empty);

  std::vector<QString> Texts;
  for (const TShownDialog& Shown : Fixture.Responder.Shown)
    Texts.push_back(Shown.Text);
  EXPECT_EQ(Texts, (std::vector<QString>{
                       QStringLiteral("Nessun file linguaggio trovato nella cartella  \"") + Empty +
                           QStringLiteral("\"."),
                       QStringLiteral("File di default linguaggio non trovato (*.deflng).")}));
  EXPECT_EQ(Form->LangFolder(), Empty);
  EXPECT_TRUE(LangFileCaptions(Form).isEmpty());
  EXPECT_TRUE(Form->strDefFile.isEmpty());
}

// ------------------------------------------------------------------ recent

// The most recent first, each once, at most five, those gone left out.
TEST(RecentFoldersTest, MostRecentFirstEachOnceAtMostFive) {
  QSettings().clear();
  const TTempAppFolder Own;
  TTempFolder Root;
  QStringList Folders;
  for (int N = 1; N <= 7; ++N) {
    Folders << Root.FilePath(QStringLiteral("cartella%1").arg(N));
    QDir().mkdir(Folders.last());
  }
  TWorkFolder Folder;
  for (const QString& Each : Folders)
    Folder.Choose(Each);
  EXPECT_EQ(RecentFolders(),
            (QStringList{Folders[6], Folders[5], Folders[4], Folders[3], Folders[2]}));

  Folder.Choose(Folders[3] + QLatin1Char('/'));
  EXPECT_EQ(RecentFolders(),
            (QStringList{Folders[3], Folders[6], Folders[5], Folders[4], Folders[2]}));

  QDir(Folders[5]).removeRecursively();
  EXPECT_EQ(RecentFolders(), (QStringList{Folders[3], Folders[6], Folders[4], Folders[2]}));
  Folder.Choose(Folders[0]);
  EXPECT_EQ(RecentFolders(),
            (QStringList{Folders[0], Folders[3], Folders[6], Folders[4], Folders[2]}));
  EXPECT_EQ(QSettings().value(QStringLiteral("Folders/Last")).toString(), Folders[0]);
}

// The File menu lists the recent folders, numbered; a folder is taken from
// there with the keyboard.
TEST_F(SwitchFolderTest, ARecentFolderIsTakenFromTheFileMenu) {
  const QString Ampersand = WriteOtherLangFolder(OtherRoot, QStringLiteral("R&S"));
  Form->WorkFolder.Choose(Ampersand);
  Form->WorkFolder.Choose(Other);
  Form->WorkFolder.Choose(Fixture.Folder.Path());

  ActivateWindow(Form);
  QTest::keyClick(Form, Qt::Key_F, Qt::AltModifier);
  QMenu* File = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_EQ(File, Form->mnuFile);
  QStringList Items;
  for (const QAction* Item : Form->mnuFileRecentFolders->actions())
    Items << Item->text();
  QString Shown = Ampersand;
  EXPECT_EQ(Items,
            (QStringList{
                QStringLiteral("&1 ") + Fixture.Folder.Path(), QStringLiteral("&2 ") + Other,
                QStringLiteral("&3 ") + Shown.replace(QStringLiteral("&"), QStringLiteral("&&"))}));
  QTest::keyClick(File, Qt::Key_R);
  QMenu* Recent = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_EQ(Recent, Form->mnuFileRecentFolders);
  QTest::keyClick(Recent, Qt::Key_3);

  EXPECT_EQ(Form->LangFolder(), Ampersand);
  EXPECT_EQ(LangFileCaptions(Form), QStringList{Francese});
  EXPECT_EQ(RecentFolders().first(), Ampersand);
}

} // namespace
