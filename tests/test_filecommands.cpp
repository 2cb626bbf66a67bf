// The commands on the language files: Open (button and double click), New with
// its name prompt, Delete and Save, and how Open and New deal with unsaved edits.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "core/ansi.h"
#include "core/filelock.h"
#include "core/journal.h"
#include "core/posixfile.h"
#include "support/LangFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The prompt is compared in full, line break included. It names Tedesco.paslng, so it fits just
// the tests in which that file holds the unsaved edit.
const QString Question = QStringLiteral(
    "Il file linguaggio \"Tedesco.paslng\" contiene stringhe tradotte non salvate.\r\n"
    "Salvare le modifiche?");
// The value carries its own quotes and semicolon, the form in which CurrentString returns a
// string. Its umlaut makes a saved file prove that the ANSI encoding went right as well.
const QString Edited = QStringLiteral("'Geändert';");

// Decodes the file before a text search, because the umlaut of Edited is stored in ANSI bytes.
// Checks that a file stayed untouched compare ReadBytes directly instead, so that no change of
// bytes can hide behind the decoding.
QString TextOf(const QString& Path) {
  return DecodeAnsi(ReadBytes(Path));
}

// Runs the commands in a real window over a temporary language folder. Answers to dialogs are
// queued in Fixture.Responder before the command that raises them, and the dialogs raised are then
// read back in order through Shown().
class FileCommandsTest : public ::testing::Test {
protected:
  // The folder has to be filled before the window shows: start-up lists the files, looks for the
  // default file and makes the first backups. An empty folder would raise warnings that upset the
  // dialog counts below.
  void SetUp() override {
    WriteLangFolder(Fixture.Folder);
    Fixture.Show();
    Form = Fixture.Form();
  }
  QString PathOf(const QString& Name) const { return Fixture.Folder.FilePath(Name); }
  // This is the live list, not a snapshot. Indexes and sizes count from the last
  // Responder.Clear(), or from the start of the window if there was none.
  const std::vector<TShownDialog>& Shown() const { return Fixture.Responder.Shown; }
  // Opens Tedesco.paslng and changes its SMsgBye without saving.
  void OpenTedescoWithAnEdit() {
    OpenLangFile(Form, QStringLiteral("Tedesco.paslng"));
    PutUnsavedEdit(Form, QStringLiteral("SMsgBye"), Edited);
  }
  // Checks both sides of an edit that was kept: the table still holds the text, and the window
  // still knows that it is unsaved. Either one alone would let the edit be lost later without a
  // question.
  void ExpectTedescoStillOpenWithItsEdit() {
    EXPECT_EQ(Form->strCurFile, PathOf(QStringLiteral("Tedesco.paslng")));
    EXPECT_EQ(CurrentString(Form, QStringLiteral("SMsgBye")), Edited);
    EXPECT_FALSE(Form->blnSaved);
    EXPECT_TRUE(Form->btnSave->isEnabled());
  }
  // The state that a load leaves: nothing unsaved, nothing to undo.
  void ExpectFreshlyLoaded(const QString& Name) {
    EXPECT_EQ(Form->strCurFile, PathOf(Name));
    EXPECT_EQ(Form->sbStatus->PanelText(0), Name);
    EXPECT_TRUE(Form->blnSaved);
    EXPECT_FALSE(Form->btnSave->isEnabled());
    // An index of -1 together with an empty strUndo is the state with no undo step; the button has
    // to agree with it.
    EXPECT_EQ(Form->intUndoIndex, -1);
    EXPECT_TRUE(Form->strUndo.isEmpty());
    EXPECT_FALSE(Form->btnUndo->isEnabled());
  }

  // The fixture owns the window, and Form is just borrowed from it, so Form is valid no longer
  // than Fixture. GoogleTest builds a new object for each test, so no folder, dialog or edit
  // passes from one test to the next.
  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
};

// Open

TEST_F(FileCommandsTest, OpenLoadsTheSelectedFileBesideTheDefaultFile) {
  OpenLangFile(Form, QStringLiteral("Tedesco.paslng"));

  ExpectFreshlyLoaded(QStringLiteral("Tedesco.paslng"));
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SMsgBye")), QStringLiteral("'Tschüss';"));
  // Two strings of Tedesco.paslng count as translated. Other tests use the same number to tell
  // that this file was loaded against the default file.
  EXPECT_EQ(Form->intTranslated, 2);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(FileCommandsTest, DoubleClickOnARowOpensIt) {
  // Selecting the row first gives Selected() an item whose rectangle can be measured. It does not
  // open the file, so the load checked below comes from the double click.
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
  // visualItemRect answers in viewport coordinates, which is why the mouse events go to viewport()
  // and not to the list widget itself.
  const QRect Rect = Form->lvLangFiles->visualItemRect(Form->lvLangFiles->Selected());

  // A double click is a click followed by the second press.
  QTest::mouseClick(Form->lvLangFiles->viewport(), Qt::LeftButton, {}, Rect.center());
  QTest::mouseDClick(Form->lvLangFiles->viewport(), Qt::LeftButton, {}, Rect.center());

  ExpectFreshlyLoaded(QStringLiteral("Italiano.paslng"));
  // Italiano.paslng has no translation of SMsgBye, so an empty text here is the right result of
  // the load.
  EXPECT_TRUE(CurrentString(Form, QStringLiteral("SMsgBye")).isEmpty());
}

// The file goes away after the list was built, so its row can still be selected and opened. The
// failed open has to leave path, table and status bar on the file that was open before.
TEST_F(FileCommandsTest, OpenOfAVanishedFileWarnsAndKeepsTheTable) {
  OpenLangFile(Form, QStringLiteral("Tedesco.paslng"));
  const int Rows = Form->lvStrings->RowCount();
  ASSERT_TRUE(QFile::remove(PathOf(QStringLiteral("Italiano.paslng"))));

  OpenLangFile(Form, QStringLiteral("Italiano.paslng"));

  ASSERT_EQ(Shown().size(), 1u);
  // This warning gives the full path, while the question about unsaved edits gives the bare file
  // name.
  EXPECT_EQ(Shown()[0].Text, QStringLiteral("Il file linguaggio \"") +
                                 PathOf(QStringLiteral("Italiano.paslng")) +
                                 QStringLiteral("\" non esiste."));
  EXPECT_EQ(Shown()[0].Caption, QStringLiteral("OrvaneTranslator"));
  EXPECT_EQ(Shown()[0].Flags, MB_ICONWARNING | MB_OK);
  EXPECT_EQ(Form->strCurFile, PathOf(QStringLiteral("Tedesco.paslng")));
  EXPECT_EQ(Form->lvStrings->RowCount(), Rows);
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SMsgBye")), QStringLiteral("'Tschüss';"));
  EXPECT_EQ(Form->sbStatus->PanelText(0), QStringLiteral("Tedesco.paslng"));
}

// Besides Cancel, the answer 0 is tried, which is neither Yes nor No. It has to stop the command
// too: if it were taken for No the edit would be lost, and if taken for Yes the file would be
// written.
TEST_F(FileCommandsTest, OpenWithUnsavedEditsStopsUnlessTheAnswerIsYesOrNo) {
  for (const int Answer : {IDCANCEL, 0}) {
    // Each pass needs Tedesco.paslng to open without a question. That is why the pass ends by
    // discarding the session: an edit left pending would bring the prompt up here in the next
    // pass.
    OpenTedescoWithAnEdit();
    // Drops the dialogs of the pass before, so that the size of 1 below counts this pass alone.
    Fixture.Responder.Clear();
    Fixture.Responder.AnswerMessage(Answer);

    OpenLangFile(Form, QStringLiteral("Italiano.paslng"));

    ASSERT_EQ(Shown().size(), 1u) << Answer;
    EXPECT_EQ(Shown()[0].Text, Question);
    EXPECT_EQ(Shown()[0].Flags, MB_ICONWARNING | MB_YESNOCANCEL);
    ExpectTedescoStillOpenWithItsEdit();
    // Stopping also means that nothing was saved: the file on disk is compared byte for byte with
    // what the folder was given.
    EXPECT_EQ(ReadBytes(PathOf(QStringLiteral("Tedesco.paslng"))), TedescoBytes());
    (void)Form->Session.Discard();
  }
}

// After No, the old file must stay as it was on disk while the new one is loaded with a clean undo
// state.
TEST_F(FileCommandsTest, OpenAfterNoDiscardsTheEditsAndLoads) {
  OpenTedescoWithAnEdit();
  Fixture.Responder.AnswerMessage(IDNO);

  OpenLangFile(Form, QStringLiteral("Italiano.paslng"));

  ExpectFreshlyLoaded(QStringLiteral("Italiano.paslng"));
  EXPECT_EQ(ReadBytes(PathOf(QStringLiteral("Tedesco.paslng"))), TedescoBytes());
  // An empty SMsgBye shows that the discarded text did not carry over into the table of the new
  // file.
  EXPECT_TRUE(CurrentString(Form, QStringLiteral("SMsgBye")).isEmpty());
}

// The save has to come before the load, since the load replaces the table that holds the edit.
TEST_F(FileCommandsTest, OpenAfterYesSavesTheEditsThenLoads) {
  OpenTedescoWithAnEdit();
  Fixture.Responder.AnswerMessage(IDYES);

  OpenLangFile(Form, QStringLiteral("Italiano.paslng"));

  // The question is the one dialog; a save that works adds no message of its own.
  EXPECT_EQ(Shown().size(), 1u);
  EXPECT_TRUE(TextOf(PathOf(QStringLiteral("Tedesco.paslng"))).contains(Edited));
  ExpectFreshlyLoaded(QStringLiteral("Italiano.paslng"));
}

// When the save fails, Open has to give up as well. Loading the other file at that point would
// throw away the one copy of the edit, which the user had just asked to keep.
TEST_F(FileCommandsTest, OpenAfterYesWithAFailedSaveKeepsTheEdits) {
  OpenTedescoWithAnEdit();
  // A file without any write permission is refused even to root.
  ASSERT_TRUE(QFile::setPermissions(PathOf(QStringLiteral("Tedesco.paslng")),
                                    QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  Fixture.Responder.AnswerMessage(IDYES);

  OpenLangFile(Form, QStringLiteral("Italiano.paslng"));

  // The first dialog is the question, the second the error of the failed save.
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[1].Flags, MB_ICONERROR);
  ExpectTedescoStillOpenWithItsEdit();
  EXPECT_EQ(ReadBytes(PathOf(QStringLiteral("Tedesco.paslng"))), TedescoBytes());
}

// After the save nothing is pending, so Open asks nothing. The undo state still has to be reset by
// the load, because a step kept from Tedesco.paslng would apply to a row of another file.
TEST_F(FileCommandsTest, OpenAfterASaveLeavesNothingToUndoInTheNewFile) {
  OpenTedescoWithAnEdit();
  Form->btnSave->click();
  ASSERT_TRUE(Form->blnSaved);

  OpenLangFile(Form, QStringLiteral("Italiano.paslng"));

  EXPECT_TRUE(Shown().empty());
  ExpectFreshlyLoaded(QStringLiteral("Italiano.paslng"));
}

// A translation is shown beside the strings of the default file, so without that file the load
// stops. It has to stop before it has replaced the open table.
TEST_F(FileCommandsTest, OpenWithoutTheDefaultFileKeepsTheOpenFile) {
  OpenLangFile(Form, QStringLiteral("Tedesco.paslng"));
  ASSERT_TRUE(QFile::remove(PathOf(QStringLiteral("Lingua.deflng"))));

  OpenLangFile(Form, QStringLiteral("Italiano.paslng"));

  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Text, QStringLiteral("File di default linguaggio non trovato (*.deflng)."));
  EXPECT_EQ(Form->strCurFile, PathOf(QStringLiteral("Tedesco.paslng")));
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SMsgBye")), QStringLiteral("'Tschüss';"));
}

// An unsaved edit is made first on purpose: with no row selected, Open and New must return before
// they reach the question about it.
TEST_F(FileCommandsTest, CommandsDoNothingWithoutASelectedRow) {
  OpenTedescoWithAnEdit();
  Form->lvLangFiles->SelectRow(-1);
  // Taken after start-up, which has already made backup copies, so the comparison below sees just
  // what the four commands do.
  const QStringList Files = FileNamesIn(Fixture.Folder.Path());
  const QStringList Backups = BackupNames(Fixture.Folder);

  // The handlers are called directly because the buttons are disabled without a selection, and
  // click() on a disabled button does nothing.
  Form->btnOpenClick();
  Form->btnNewClick();
  Form->btnBackupClick();
  Form->btnDeleteClick();

  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(FileNamesIn(Fixture.Folder.Path()), Files);
  EXPECT_EQ(BackupNames(Fixture.Folder), Backups);
  ExpectTedescoStillOpenWithItsEdit();
}

// New

TEST_F(FileCommandsTest, NewAsksForANameThenCopiesListsSelectsAndOpens) {
  SelectLangFile(Form, QStringLiteral("Tedesco.paslng"));
  // The first argument is whether the prompt is accepted, the second the text typed. The name is
  // typed without its extension, which New has to add.
  Fixture.Responder.AnswerInput(true, QStringLiteral("Nuovo"));

  Form->btnNew->click();

  ASSERT_EQ(Shown().size(), 1u);
  // The name prompt is recorded in the same list as the message boxes. Flags is -1 for it, since
  // an input prompt has no message box flags.
  EXPECT_EQ(Shown()[0].Flags, -1);
  EXPECT_EQ(Shown()[0].Caption, QStringLiteral("OrvaneTranslator"));
  EXPECT_EQ(Shown()[0].Text, QStringLiteral("Inserire il nome del nuovo file linguaggio che "
                                            "verrà creato sulla base di \"Tedesco.paslng\":"));
  // Preset is the name that the prompt offers, extension included, whatever is typed afterwards.
  EXPECT_EQ(Shown()[0].Preset, QStringLiteral("Nuovo.paslng"));
  EXPECT_EQ(ReadBytes(PathOf(QStringLiteral("Nuovo.paslng"))), TedescoBytes());
  EXPECT_TRUE(LangFileCaptions(Form).contains(QStringLiteral("Nuovo.paslng")));
  ASSERT_NE(Form->lvLangFiles->Selected(), nullptr);
  EXPECT_EQ(TListView::Caption(Form->lvLangFiles->Selected()), QStringLiteral("Nuovo.paslng"));
  EXPECT_EQ(Form->labSelLangFile->text(), QStringLiteral("Nuovo"));
  ExpectFreshlyLoaded(QStringLiteral("Nuovo.paslng"));
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SMsgBye")), QStringLiteral("'Tschüss';"));
}

// Every name the file system takes is taken by New, up to its longest, and its
// file can be edited as any other: every name derived from it fits.
TEST_F(FileCommandsTest, ANewFileOfTheLongestNameIsJournaledLockedAndSaved) {
  for (const int Length : {249, 255}) {
    SCOPED_TRACE(Length);
    // The 7 characters of .paslng are part of the length: 242 letters give a name of 249 bytes,
    // 248 letters one of 255, the longest the file system takes.
    const QString Name = QString(Length - 7, QLatin1Char('x')) + QStringLiteral(".paslng");
    SelectLangFile(Form, QStringLiteral("Tedesco.paslng"));
    Fixture.Responder.Clear();
    Fixture.Responder.AnswerInput(true, Name);

    Form->btnNewClick();
    TypeAndApply(Form, QStringLiteral("SMsgBye"), Edited);

    // The name prompt is the one dialog so far. A journal or lock that could not be made for so
    // long a name would have been reported here.
    EXPECT_EQ(Shown().size(), 1u) << Fixture.Responder.LastText().toStdString();
    const QString Path = PathOf(Name);
    ASSERT_EQ(Form->strCurFile, Path);
    // One applied edit leaves one record in the journal beside the file.
    EXPECT_EQ(VALUE_OF(ReadJournal(JournalPathOf(Path))).Records.size(), 1u);
    // A second lock on the same path is refused, which shows that the window holds the lock of the
    // new file. If the lock had failed for the long name, this one would be acquired.
    EXPECT_EQ(TFileLock(Path).Acquire().Outcome, TLockResult::HeldByOther);
    Form->btnSave->click();
    EXPECT_EQ(Shown().size(), 1u) << Fixture.Responder.LastText().toStdString();
    EXPECT_TRUE(TextOf(Path).contains(Edited));
    EXPECT_TRUE(Form->blnSaved);
    // Once the edit is in the file, the journal has nothing left to restore and has to be gone.
    EXPECT_FALSE(EntryExists(JournalPathOf(Path)));
  }
}

// The limit is in bytes and not in characters. 249 letters plus the 7 of .paslng make 256. 124
// letters à take 2 bytes each in UTF-8, so 248 plus 1 plus 7 is 256 again, in a name of just 132
// characters.
TEST_F(FileCommandsTest, NewWithANameTooLongForTheFileSystemSaysWhy) {
  const QStringList Before = FileNamesIn(Fixture.Folder.Path());
  for (const QString& Typed :
       {QString(249, QLatin1Char('x')), QString(124, QChar(0xE0)) + QLatin1Char('x')}) {
    const QString Name = Typed + QStringLiteral(".paslng");
    SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
    Fixture.Responder.Clear();
    Fixture.Responder.AnswerInput(true, Typed);

    Form->btnNewClick();

    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1].Text,
              QStringLiteral("Impossibile creare un nuovo file linguaggio a partire dal file \"") +
                  PathOf(QStringLiteral("Italiano.paslng")) + QStringLiteral("\".\r\nIl nome \"") +
                  Name +
                  QStringLiteral("\" è troppo lungo: occupa 256 byte, e il file system della "
                                 "cartella ne consente al più 255."));
    EXPECT_EQ(Shown()[1].Flags, MB_ICONWARNING | MB_OK);
    // The refusal leaves no empty or shortened file behind.
    EXPECT_EQ(FileNamesIn(Fixture.Folder.Path()), Before);
  }
  EXPECT_TRUE(Form->strCurFile.isEmpty());
}

TEST(NewFileTest, EveryTypedNameLandsInTheLanguageFolderAndIsOpened) {
  // Target of the absolute path case. It must stay empty, since the typed folder is dropped and
  // just Fuori is used.
  QTemporaryDir Outside;
  const std::vector<std::pair<QString, QString>> Cases = {
      {QStringLiteral("Nuovo.paslng"), QStringLiteral("Nuovo.paslng")},
      {QStringLiteral("nuovo.PASLNG"), QStringLiteral("nuovo.PASLNG.paslng")},
      {QString(), QStringLiteral(".paslng")},
      {QStringLiteral("../x"), QStringLiteral("x.paslng")},
      {QStringLiteral("sub/Nome"), QStringLiteral("Nome.paslng")},
      {QStringLiteral("..\\y"), QStringLiteral("y.paslng")},
      {Outside.path() + QStringLiteral("/Fuori"), QStringLiteral("Fuori.paslng")}};
  for (const auto& [Typed, Name] : Cases) {
    // A new window and folder for each case: names made by earlier cases cannot get in the way,
    // and the dialog count starts from zero.
    TWindowFixture Fixture;
    WriteLangFolder(Fixture.Folder);
    Fixture.Show();
    TFormMain* Form = Fixture.Form();
    SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
    Fixture.Responder.AnswerInput(true, Typed);

    Form->btnNewClick();

    SCOPED_TRACE(Typed.toStdString());
    EXPECT_EQ(Fixture.Responder.Shown.size(), 1u);
    EXPECT_EQ(ReadBytes(Fixture.Folder.FilePath(Name)), ItalianoBytes());
    ASSERT_NE(Form->lvLangFiles->Selected(), nullptr);
    EXPECT_EQ(TListView::Caption(Form->lvLangFiles->Selected()), Name);
    EXPECT_EQ(Form->strCurFile, Fixture.Folder.FilePath(Name));
    // The typed ../x would have landed in the parent of the language folder, so that place is
    // checked for each name.
    QDir Parent(Fixture.Folder.Path());
    Parent.cdUp();
    EXPECT_FALSE(QFile::exists(Parent.filePath(Name)));
    // A folder in the typed name is not created either.
    EXPECT_FALSE(QDir(Fixture.Folder.FilePath(QStringLiteral("sub"))).exists());
    EXPECT_TRUE(FileNamesIn(Outside.path()).isEmpty());
  }
}

TEST_F(FileCommandsTest, NewOntoAnExistingFileWarnsAndOverwritesNothing) {
  // Its contents differ from any copy New could make, so an overwrite would show in the byte
  // comparison at the end.
  Fixture.Folder.Write(QStringLiteral("Nuovo.paslng"), "vecchio\r\n");
  Form->RefreshLangFiles();
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
  Fixture.Responder.AnswerInput(true, QStringLiteral("Nuovo.paslng"));

  Form->btnNewClick();

  ASSERT_EQ(Shown().size(), 2u);
  // Here the message ends after the path; the name that is too long gets a further line with its
  // reason.
  EXPECT_EQ(Shown()[1].Text,
            QStringLiteral("Impossibile creare un nuovo file linguaggio a partire dal file \"") +
                PathOf(QStringLiteral("Italiano.paslng")) + QStringLiteral("\"."));
  EXPECT_EQ(Shown()[1].Flags, MB_ICONWARNING | MB_OK);
  EXPECT_EQ(ReadBytes(PathOf(QStringLiteral("Nuovo.paslng"))), QByteArray("vecchio\r\n"));
  EXPECT_TRUE(Form->strCurFile.isEmpty());
}

// After the folder part is cut off, the first four leave . or .., which are folders and not files.
// They are refused rather than completed with .paslng, unlike the empty name, which is accepted.
// The last is simply too long, 307 bytes with its extension.
TEST_F(FileCommandsTest, NewWithANameThatNamesNoFileWarns) {
  const QStringList Files = FileNamesIn(Fixture.Folder.Path());
  for (const QString& Typed : {QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/.."),
                               QStringLiteral("..\\."), QString(300, QLatin1Char('n'))}) {
    SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
    Fixture.Responder.Clear();
    Fixture.Responder.AnswerInput(true, Typed);

    Form->btnNewClick();

    ASSERT_EQ(Shown().size(), 2u) << Typed.toStdString();
    // Just the common beginning is compared, because the warning for a name that is too long goes
    // on with its reason.
    EXPECT_TRUE(Shown()[1].Text.startsWith(QStringLiteral("Impossibile creare un nuovo file")));
    EXPECT_EQ(FileNamesIn(Fixture.Folder.Path()), Files);
  }
  EXPECT_TRUE(Form->strCurFile.isEmpty());
}

// Cancelling counts even when a usable name stands in the prompt, so the text handed over with
// false must be ignored.
TEST_F(FileCommandsTest, NewCancelledAtTheNameDoesNothing) {
  const QStringList Files = FileNamesIn(Fixture.Folder.Path());
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
  Fixture.Responder.AnswerInput(false, QStringLiteral("Nuovo"));

  Form->btnNewClick();

  EXPECT_EQ(Shown().size(), 1u);
  EXPECT_EQ(FileNamesIn(Fixture.Folder.Path()), Files);
  EXPECT_TRUE(Form->strCurFile.isEmpty());
}

// The source is removed after its row was listed. The name is still asked for, and the failure
// comes when the copy is made, hence two dialogs.
TEST_F(FileCommandsTest, NewOfAVanishedSourceWarns) {
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
  ASSERT_TRUE(QFile::remove(PathOf(QStringLiteral("Italiano.paslng"))));
  Fixture.Responder.AnswerInput(true, QStringLiteral("Copia"));

  Form->btnNewClick();

  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[1].Text,
            QStringLiteral("Impossibile creare un nuovo file linguaggio a partire dal file \"") +
                PathOf(QStringLiteral("Italiano.paslng")) + QStringLiteral("\"."));
  EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("Copia.paslng"))));
}

// The question about unsaved edits comes before the name prompt. The queued name stays unused, and
// if New went on after Cancel it would create Copia.paslng.
TEST_F(FileCommandsTest, NewWithUnsavedEditsCancelledAsksNoName) {
  OpenTedescoWithAnEdit();
  Fixture.Responder.AnswerMessage(IDCANCEL);
  Fixture.Responder.AnswerInput(true, QStringLiteral("Copia"));

  Form->btnNewClick();

  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Text, Question);
  EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("Copia.paslng"))));
  ExpectTedescoStillOpenWithItsEdit();
}

TEST_F(FileCommandsTest, NewWithUnsavedEditsCopiesWhatIsOnDisk) {
  // No: the copy is taken from the file on disk, without the edits; Yes: they
  // are saved first, so the copy holds them.
  for (const int Answer : {IDNO, IDYES}) {
    // No has to be the first pass. The Yes pass writes the edit into Tedesco.paslng, after which a
    // copy made on No would contain it too.
    OpenTedescoWithAnEdit();
    Fixture.Responder.Clear();
    Fixture.Responder.AnswerMessage(Answer);
    // The answer's number goes into the name, so that the second pass does not run into the file
    // of the first.
    const QString Name = QStringLiteral("Copia%1.paslng").arg(Answer);
    Fixture.Responder.AnswerInput(true, Name);

    Form->btnNewClick();

    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0].Text, Question);
    EXPECT_EQ(ReadBytes(PathOf(Name)), ReadBytes(PathOf(QStringLiteral("Tedesco.paslng"))));
    EXPECT_EQ(TextOf(PathOf(Name)).contains(Edited), Answer == IDYES) << Answer;
    // New leaves the copy open with nothing unsaved, which also lets the next pass reopen
    // Tedesco.paslng unasked.
    ExpectFreshlyLoaded(Name);
  }
}

// Delete

TEST_F(FileCommandsTest, DeleteAnsweredNoDoesNothing) {
  // Start-up has already made backups, so the check is that no further copy is added: the backup
  // has to wait for the Yes.
  const QStringList Backups = BackupNames(Fixture.Folder);
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
  Fixture.Responder.AnswerMessage(IDNO);

  Form->btnDelete->click();

  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Text, QStringLiteral("Si è sicuri di volere rimuovere il file linguaggio "
                                            "\"Italiano.paslng\"?"));
  EXPECT_EQ(Shown()[0].Caption, QStringLiteral("OrvaneTranslator"));
  EXPECT_EQ(Shown()[0].Flags, MB_ICONWARNING | MB_YESNO);
  EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("Italiano.paslng"))));
  EXPECT_EQ(BackupNames(Fixture.Folder), Backups);
  EXPECT_EQ(Form->lvLangFiles->RowCount(), 2);
}

TEST_F(FileCommandsTest, DeleteAnsweredYesBacksUpRemovesAndRefreshes) {
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
  Fixture.Responder.AnswerMessage(IDYES);

  Form->btnDeleteClick();

  EXPECT_EQ(Shown().size(), 1u);
  EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("Italiano.paslng"))));
  // The start-up made Italiano.paslng; the copy before the deletion is the next.
  EXPECT_EQ(ReadBytes(Fixture.Folder.FilePath(QStringLiteral("Backup/Italiano_1.paslng"))),
            ItalianoBytes());
  EXPECT_EQ(LangFileCaptions(Form), QStringList{QStringLiteral("Tedesco.paslng")});
  // The row of the deleted file was the selected one. Afterwards no other row may take its place,
  // or a second press of Delete would aim at a file the user did not choose.
  EXPECT_EQ(Form->lvLangFiles->SelectedIndex(), -1);
  EXPECT_FALSE(Form->btnDelete->isEnabled());
}

// Deleting the open file raises two questions, first whether to delete, then about the unsaved
// edit. The answers are queued in that order, and No to the second lets the edit go.
TEST_F(FileCommandsTest, DeleteOfTheOpenFileClosesItAndNothingBringsItBack) {
  OpenTedescoWithAnEdit();
  // Puts a string into the edit boxes first; otherwise finding them empty and disabled after the
  // deletion would prove nothing.
  Form->lvStrings->SelectRow(RowOf(Form, QStringLiteral("SMsgHello")));
  ASSERT_TRUE(Form->memEditString->isEnabled());
  SelectLangFile(Form, QStringLiteral("Tedesco.paslng"));
  Fixture.Responder.AnswerMessage(IDYES);
  Fixture.Responder.AnswerMessage(IDNO); // its unsaved edit goes with it

  Form->btnDeleteClick();

  ASSERT_FALSE(QFile::exists(PathOf(QStringLiteral("Tedesco.paslng"))));
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[1].Text, Question);
  EXPECT_EQ(LangFileCaptions(Form), QStringList{QStringLiteral("Italiano.paslng")});
  ExpectNoFileOpen(Form);
  for (const TMemo* Memo : {Form->memDefString, Form->memOldString, Form->memEditString}) {
    EXPECT_FALSE(Memo->isEnabled());
    EXPECT_TRUE(Memo->Text().isEmpty());
  }
  EXPECT_FALSE(Form->btnApply->isEnabled());
  EXPECT_FALSE(Form->labedtSearch->isEnabled());
  EXPECT_TRUE(Form->blnSaved);
  EXPECT_FALSE(Form->btnSave->isEnabled());
  EXPECT_EQ(Form->intUndoIndex, -1);
  EXPECT_TRUE(Form->strUndo.isEmpty());
  EXPECT_FALSE(Form->btnUndo->isEnabled());

  // Apply and Save have nothing to work on, and the window closes unasked.
  Form->btnApply->click();
  Form->btnSave->click();
  // close() returns true only if the window accepts being closed. The dialog count staying at 2
  // shows that it did so without a question, and no later step has written the file again.
  EXPECT_TRUE(Form->close());
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("Tedesco.paslng"))));
}

// Deleting a file that is not the open one asks nothing about unsaved edits, and the edit can
// still be saved afterwards to its own file.
TEST_F(FileCommandsTest, DeleteOfAnotherFileLeavesTheOpenFileAlone) {
  OpenTedescoWithAnEdit();
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
  Fixture.Responder.AnswerMessage(IDYES);

  Form->btnDeleteClick();

  ASSERT_FALSE(QFile::exists(PathOf(QStringLiteral("Italiano.paslng"))));
  ExpectTedescoStillOpenWithItsEdit();
  EXPECT_EQ(Form->sbStatus->PanelText(0), QStringLiteral("Tedesco.paslng"));
  Form->btnSave->click();
  EXPECT_TRUE(TextOf(PathOf(QStringLiteral("Tedesco.paslng"))).contains(Edited));
  EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("Italiano.paslng"))));
}

// Without its backup copy a file is not deleted. A file named Backup stands in
// the way of the backup folder, for root too.
TEST(DeleteTest, FileWithoutABackupCopyStays) {
  // Does without FileCommandsTest because the file named Backup has to be there before the window
  // shows, and that fixture shows it in SetUp.
  TWindowFixture Fixture;
  WriteLangFolder(Fixture.Folder);
  Fixture.Folder.Write(QStringLiteral("Backup"), "non una cartella\r\n");
  Fixture.Show();
  TFormMain* Form = Fixture.Form();
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
  // Start-up has already complained that it could not make its backups; those messages are dropped
  // so that the count below covers the deletion alone.
  Fixture.Responder.Clear();
  Fixture.Responder.AnswerMessage(IDYES);

  Form->btnDeleteClick();

  const QString Path = Fixture.Folder.FilePath(QStringLiteral("Italiano.paslng"));
  ASSERT_EQ(Fixture.Responder.Shown.size(), 2u);
  EXPECT_EQ(Fixture.Responder.Shown[1].Text,
            QStringLiteral("Impossibile cancellare il file \"") + Path + QStringLiteral("\"."));
  EXPECT_EQ(Fixture.Responder.Shown[1].Flags, MB_ICONWARNING | MB_OK);
  EXPECT_EQ(ReadBytes(Path), ItalianoBytes());
  EXPECT_EQ(Form->lvLangFiles->RowCount(), 2);
}

// Removing a file needs write permission on its folder, not on the file. The Backup folder made at
// start-up keeps its own permissions, so the copy succeeds and just the removal fails.
TEST_F(FileCommandsTest, DeleteInAReadOnlyFolderKeepsTheFileAfterItsBackup) {
  if (RunningAsRoot())
    GTEST_SKIP() << "root may delete from a read-only folder";
  const QString Folder = Fixture.Folder.Path();
  const QFile::Permissions Before = QFile::permissions(Folder);
  ASSERT_TRUE(QFile::setPermissions(Folder, QFile::ReadOwner | QFile::ExeOwner));
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
  Fixture.Responder.AnswerMessage(IDYES);

  Form->btnDeleteClick();

  // Restored before the first ASSERT, which would leave the test at once and the folder still
  // read-only.
  QFile::setPermissions(Folder, Before);
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[1].Text, QStringLiteral("Impossibile cancellare il file \"") +
                                 PathOf(QStringLiteral("Italiano.paslng")) + QStringLiteral("\"."));
  EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("Italiano.paslng"))));
  EXPECT_TRUE(BackupNames(Fixture.Folder).contains(QStringLiteral("Italiano_1.paslng")));
}

// A file that another program holds (it has the file open, and its lock) is
// neither deleted nor made anew, also from a window that shows it read-only.
TEST_F(FileCommandsTest, AFileThatAnotherProgramHoldsIsNeitherDeletedNorMadeAnew) {
  // Declared outside the lambda so that the locks outlive its return. Locals of the lambda would
  // be released as soon as it had sent its message.
  std::optional<TFileLock> Italiano;
  std::optional<TFileLock> Nuovo;
  TChildProcess Other(TChildProcess::WaitsToBeKilled, [&] {
    Italiano.emplace(PathOf(QStringLiteral("Italiano.paslng")));
    Nuovo.emplace(PathOf(QStringLiteral("Nuovo.paslng")));
    // Nuovo.paslng does not exist on disk, yet its lock can be taken: the lock goes by the path
    // and not by the file.
    const bool Held = Italiano->Acquire().Outcome == TLockResult::Acquired &&
                      Nuovo->Acquire().Outcome == TLockResult::Acquired;
    return QByteArray(Held ? "held" : "refused");
  });
  // Waits for the outcome from the other process, so that the window does not try the files before
  // they are locked.
  ASSERT_EQ(Other.Message(), "held");
  const QString Holder =
      QStringLiteral(" è aperto da un altro OrvaneTranslator (processo %1): ").arg(Other.Pid());
  OpenLangFile(Form, QStringLiteral("Italiano.paslng"));
  // A file locked elsewhere still opens, but read-only. This is the state from which Delete is
  // tried next.
  ASSERT_TRUE(Form->blnReadOnly);
  const QStringList Backups = BackupNames(Fixture.Folder);
  Fixture.Responder.Clear();

  // Delete, of the file shown read-only: refused before any question.
  Form->btnDelete->click();
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Text, QStringLiteral("Il file linguaggio \"Italiano.paslng\"") + Holder +
                                 QStringLiteral("non può essere cancellato."));
  EXPECT_EQ(Shown()[0].Flags, MB_ICONWARNING | MB_OK);
  EXPECT_EQ(ReadBytes(PathOf(QStringLiteral("Italiano.paslng"))), ItalianoBytes());
  EXPECT_EQ(BackupNames(Fixture.Folder), Backups);

  // New under the name of a file that the other program has open, and that is
  // no longer on disk: refused, nothing made.
  SelectLangFile(Form, QStringLiteral("Tedesco.paslng"));
  Fixture.Responder.AnswerInput(true, QStringLiteral("Nuovo"));
  Form->btnNew->click();
  // The three are the refused deletion, the name prompt and the refusal of the name. The lock can
  // be tried only once the name is known.
  ASSERT_EQ(Shown().size(), 3u);
  EXPECT_EQ(Shown()[2].Text,
            QStringLiteral("Il file linguaggio \"Nuovo.paslng\"") + Holder +
                QStringLiteral("non si può creare un nuovo file con questo nome."));
  EXPECT_EQ(Shown()[2].Flags, MB_ICONWARNING | MB_OK);
  EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("Nuovo.paslng"))));
  EXPECT_EQ(LangFileCaptions(Form).size(), 2);

  // Once the other program has ended, both go ahead.
  ASSERT_TRUE(Other.End());
  Fixture.Responder.Clear();
  Fixture.Responder.AnswerInput(true, QStringLiteral("Nuovo"));
  Form->btnNew->click();
  EXPECT_EQ(ReadBytes(PathOf(QStringLiteral("Nuovo.paslng"))), TedescoBytes());
  SelectLangFile(Form, QStringLiteral("Italiano.paslng"));
  Fixture.Responder.AnswerMessage(IDYES);
  Form->btnDelete->click();
  EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("Italiano.paslng"))));
  // The deletion concerned Italiano.paslng, so the file that New has opened stays open and
  // untouched.
  ExpectFreshlyLoaded(QStringLiteral("Nuovo.paslng"));
}

// Save

TEST_F(FileCommandsTest, SaveWritesTheOpenFileWithoutAsking) {
  OpenTedescoWithAnEdit();

  Form->btnSave->click();

  EXPECT_TRUE(Shown().empty());
  const QString Text = TextOf(PathOf(QStringLiteral("Tedesco.paslng")));
  // The three blanks before the equals sign are part of the check: a save replaces the value and
  // keeps the alignment of the line.
  EXPECT_TRUE(Text.contains(QStringLiteral("SMsgBye   = ") + Edited)) << Text.toStdString();
  EXPECT_TRUE(Form->blnSaved);
  EXPECT_FALSE(Form->btnSave->isEnabled());
}

} // namespace
