// The recovery journal and the file lock in the window: a session killed after
// its applies is offered again at the next start, under the file's lock, and
// restored as a session that saved would have it; declined edits are kept
// aside; a journal of a changed file or a damaged one is never replayed unsaid,
// nor a record onto a row that cannot be translated; a save ends the journal
// once the saved file is durable, a discard at once; a file open in one program
// opens read-only in another; and a file whose lock cannot be taken opens
// unprotected, said once, and is never journaled.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "common/untSpecialPaths.h"
#include "core/ansi.h"
#include "core/filelock.h"
#include "core/journal.h"
#include "core/posixfile.h"
#include "core/tableload.h"
#include "support/LangFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

const QString Italiano = QStringLiteral("Italiano.paslng");
const QString Tedesco = QStringLiteral("Tedesco.paslng");
// The folder of the session that the child process runs and is killed in.
const char* const ChildFolderVariable = "ORVANE_RECOVERY_FOLDER";
const QByteArray SessionApplied = "== the session's applies returned ==";

QByteArray ItalianoFileBytes() {
  return AnsiLines({QStringLiteral("unit Italiano;"), QStringLiteral("const"),
                    QStringLiteral("  SOpen = 'Open file';"), QStringLiteral("  SSave = 'Save';")});
}

void WriteRecoveryFolder(const TTempFolder& Folder) {
  Folder.Write(
      QStringLiteral("Lingua.deflng"),
      AnsiLines({QStringLiteral("unit Lingua;"), QString(), QStringLiteral("interface"), QString(),
                 QStringLiteral("const"), QStringLiteral("  SOpen = 'Apri file';"),
                 QStringLiteral("  SSave = 'Salva';"), QStringLiteral("  SClose = 'Chiudi';"),
                 QStringLiteral("  SQuit = 'Esci';"), QStringLiteral("  SReady = 'È pronto';"),
                 QString(), QStringLiteral("implementation"), QString(), QStringLiteral("end.")}));
  Folder.Write(Italiano, ItalianoFileBytes());
  Folder.Write(Tedesco, AnsiLines({QStringLiteral("unit Tedesco;"), QStringLiteral("const"),
                                   QStringLiteral("  SOpen = 'Datei öffnen';")}));
}

// Applies a text to the row of Id as the user does: select, type, Apply.
void ApplyText(TFormMain* Form, const QString& Id, const QString& Text) {
  Form->lvStrings->SelectRow(RowOf(Form, Id));
  Form->memEditString->SetText(Text);
  Form->btnApplyClick();
}

// A session of six edits that translates, empties, changes and takes back
// texts: three more rows translated, one emptied.
void RunSession(TFormMain* Form) {
  ApplyText(Form, QStringLiteral("SClose"), QStringLiteral("Close"));
  ApplyText(Form, QStringLiteral("SQuit"), QStringLiteral("'Quit' +\r\n'now';"));
  ApplyText(Form, QStringLiteral("SOpen"), QString());
  ApplyText(Form, QStringLiteral("SSave"), QStringLiteral("Save now"));
  Form->btnUndoClick();
  ApplyText(Form, QStringLiteral("SReady"), QStringLiteral("Pronto l'utente"));
}
constexpr int SessionEdits = 6;

// Everything of the window's table that an apply or a restore changes.
QString TableState(const TFormMain* Form) {
  QString State = Form->sbStatus->PanelText(3) + QLatin1Char('\n');
  for (qsizetype Index = 0; Index < Form->StringTable.RowCount(); ++Index) {
    const TStringRow& Row = Form->StringTable.Row(Index);
    State += QStringLiteral("[%1] [%2] %3\n").arg(Row.Id, Row.Current).arg(Row.Status);
  }
  return State;
}

// The table and the saved bytes of the session run in a window that saved.
struct TSavedSession {
  QString Table;
  QByteArray Bytes;
};

QString RestoreQuestion(const QString& Count, const QString& LastEdit,
                        const QString& Warning = {}) {
  return QStringLiteral("Sono state trovate ") + Count +
         QStringLiteral(" modifiche non salvate del file linguaggio \"Italiano.paslng\" (ultima "
                        "modifica: ") +
         LastEdit + QStringLiteral("), rimaste da una sessione interrotta.") + Warning +
         QStringLiteral("\r\nRipristinarle?");
}

// The line that a journal holds for a record.
QByteArray RecordLineOf(const TJournalRecord& Record) {
  TTempFolder Other;
  const QString File = Other.Write(Italiano, ItalianoFileBytes());
  TJournal Journal;
  EXPECT_TRUE(Succeeds(Journal.Begin(File)));
  EXPECT_TRUE(Succeeds(Journal.Append(Record)));
  const QByteArray Bytes = ReadBytes(Journal.Path());
  return Bytes.mid(Bytes.indexOf('\n') + 1);
}

// Hides a window before it goes, so that no focus change reaches it half
// destroyed; no close handler runs.
struct THideAndDelete {
  void operator()(TFormMain* Window) const {
    Window->hide();
    delete Window;
  }
};
using TOtherWindow = std::unique_ptr<TFormMain, THideAndDelete>;

// Another program's window on the same folder, shown as the fixture shows its
// own; destroying it leaves its files as a killed program does.
TOtherWindow ShowOtherWindow() {
  TOtherWindow Window(new TFormMain());
  Window->show();
  QTest::qWait(0);
  return Window;
}

qsizetype RowIndexOf(const TStringTable& Table, const QString& Id) {
  for (qsizetype Index = 0; Index < Table.RowCount(); ++Index)
    if (Table.Row(Index).Id == Id)
      return Index;
  return -1;
}

// Stacked over the fixture's responder: runs a check at every message box,
// while it is shown, then answers it from its own script.
class TWatchingResponder : public TScriptedResponder {
public:
  explicit TWatchingResponder(std::function<void()> OnMessage) : Check(std::move(OnMessage)) {}
  int MessageBox(const QString& Text, const QString& Caption, int Flags) override {
    Check();
    return TScriptedResponder::MessageBox(Text, Caption, Flags);
  }

private:
  std::function<void()> Check;
};

// What another program finds when it tries to take the lock of a file now: who
// holds it, or that it took it.
QByteArray LockSeenByAnotherProgram(const QString& File) {
  TChildProcess Child(TChildProcess::ExitsAtOnce, [&File] {
    const TLockResult Result = TFileLock(File).Acquire();
    return Result.Outcome == TLockResult::HeldByOther
               ? QByteArray("held by ") + QByteArray::number(Result.Owner.Pid)
               : QByteArray("taken");
  });
  const QByteArray Seen = Child.Message();
  EXPECT_TRUE(Child.End());
  return Seen;
}

// While it lives, every sync of a folder runs Hook first, whose false fails it.
class TFolderSyncHook {
public:
  explicit TFolderSyncHook(std::function<bool(const QString&)> Hook) {
    SetFolderSyncHookForTests(std::move(Hook));
  }
  ~TFolderSyncHook() { SetFolderSyncHookForTests({}); }
  TFolderSyncHook(const TFolderSyncHook&) = delete;
  TFolderSyncHook& operator=(const TFolderSyncHook&) = delete;
};

class RecoveryTest : public ::testing::Test {
protected:
  void SetUp() override { WriteRecoveryFolder(Fixture.Folder); }

  QString ItalianoPath() const { return Fixture.Folder.FilePath(Italiano); }
  QString JournalPath() const { return JournalPathOf(ItalianoPath()); }
  QString JournalCopyPath() const {
    return Fixture.Folder.FilePath(QStringLiteral("Backup/Italiano.paslng_1.journal"));
  }
  TFormMain* Form() const { return Fixture.Form(); }
  const std::vector<TShownDialog>& Shown() const { return Fixture.Responder.Shown; }

  // Runs the session in the fixture's window and ends it as a kill does.
  void KilledSession() {
    Fixture.Show();
    OpenLangFile(Form(), Italiano);
    RunSession(Form());
    ASSERT_TRUE(Shown().empty());
    Fixture.EndAsKilled();
    ASSERT_EQ(ReadBytes(ItalianoPath()), ItalianoFileBytes());
    ASSERT_EQ(VALUE_OF(ReadJournal(JournalPath())).Records.size(), size_t(SessionEdits));
    Fixture.Responder.Clear();
  }

  // What Work gives on Italiano, as the fixture's folder holds it now, opened in
  // a window on a folder of its own; the fixture's folder is the program's
  // folder again afterwards.
  template <class TWork> auto InWindowOfItsOwn(TWork Work) {
    const auto Result = [this, &Work] {
      TWindowFixture Own;
      WriteRecoveryFolder(Own.Folder);
      Own.Folder.Write(Italiano, ReadBytes(ItalianoPath()));
      Own.Show();
      OpenLangFile(Own.Form(), Italiano);
      EXPECT_TRUE(Own.Responder.Shown.empty());
      return Work(Own.Form());
    }();
    TSpecialPaths::SetAppFolderForTests(Fixture.Folder.Path());
    return Result;
  }

  QString TableOnDisk() {
    return InWindowOfItsOwn([](TFormMain* Own) { return TableState(Own); });
  }

  // The table and the saved bytes of the session in a window that saved.
  TSavedSession SessionSavedNormally() {
    return InWindowOfItsOwn([](TFormMain* Own) {
      RunSession(Own);
      TSavedSession Saved{TableState(Own), {}};
      Own->btnSaveClick();
      Saved.Bytes = ReadBytes(Own->strCurFile);
      return Saved;
    });
  }

  void ExpectRestoredUnsaved(const QString& Table) {
    EXPECT_EQ(Form()->strCurFile, ItalianoPath());
    EXPECT_EQ(TableState(Form()), Table);
    EXPECT_FALSE(Form()->blnSaved);
    EXPECT_TRUE(Form()->btnSave->isEnabled());
    EXPECT_FALSE(Form()->btnUndo->isEnabled());
    EXPECT_EQ(Form()->intUndoIndex, -1);
    EXPECT_TRUE(Form()->strUndo.isEmpty());
    EXPECT_EQ(ReadBytes(ItalianoPath()), ItalianoFileBytes()) << "nothing written before a save";
  }

  TWindowFixture Fixture;
};

} // namespace

// Run by the test below in a process of its own, which it kills: opens the
// folder, applies the session, says so and waits.
TEST(RecoveryChild, DISABLED_AppliesTheSessionAndWaitsToBeKilled) {
  const QString Folder = qEnvironmentVariable(ChildFolderVariable);
  if (Folder.isEmpty())
    GTEST_SKIP() << "run as the child of RecoveryTest.AKilledSessionIsRestored...";
  TWindowFixture Fixture;
  TSpecialPaths::SetAppFolderForTests(Folder); // in place of the fixture's own folder
  Fixture.Show();
  OpenLangFile(Fixture.Form(), Italiano);
  RunSession(Fixture.Form());
  std::printf("\n%s\n", SessionApplied.constData());
  std::fflush(stdout);
  for (;;)
    ::pause();
}

TEST_F(RecoveryTest, AKilledSessionIsRestoredAsASessionThatSavedWouldHaveIt) {
  const TSavedSession Saved = SessionSavedNormally();
  ASSERT_NE(Saved.Bytes, ItalianoFileBytes());

  QProcess Child;
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  Environment.insert(QString::fromLatin1(ChildFolderVariable), Fixture.Folder.Path());
  Child.setProcessEnvironment(Environment);
  Child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=RecoveryChild.*")});
  QByteArray Output;
  while (!Output.contains(SessionApplied) && Child.waitForReadyRead(120'000))
    Output += Child.readAllStandardOutput();
  ASSERT_TRUE(Output.contains(SessionApplied)) << Output.toStdString();

  // While the child lives, the file and its journal are its own: no question,
  // and the file opens read-only.
  Fixture.Show();
  EXPECT_TRUE(Shown().empty());
  OpenLangFile(Form(), Italiano);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Text,
            LockHeldMessage(ItalianoPath(), {Child.processId(), QSysInfo::machineHostName()}));
  EXPECT_TRUE(Form()->blnReadOnly);
  Fixture.EndAsKilled();
  Fixture.Responder.Clear();

  Child.kill();
  ASSERT_TRUE(Child.waitForFinished(120'000));
  ASSERT_EQ(Child.exitStatus(), QProcess::CrashExit);
  EXPECT_EQ(ReadBytes(ItalianoPath()), ItalianoFileBytes());
  const QString LastEdit = Global->FileDateTimeText(JournalPath());

  Fixture.Responder.AnswerMessage(IDYES);
  Fixture.Show();

  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Text, RestoreQuestion(QStringLiteral("6"), LastEdit));
  EXPECT_EQ(Shown()[0].Caption, QStringLiteral("OrvaneTranslator"));
  EXPECT_EQ(Shown()[0].Flags, MB_ICONQUESTION | MB_YESNO);
  EXPECT_EQ(TListView::Caption(Form()->lvLangFiles->Selected()), Italiano);
  ExpectRestoredUnsaved(Saved.Table);

  Form()->btnSaveClick();
  EXPECT_EQ(ReadBytes(ItalianoPath()), Saved.Bytes);
  EXPECT_FALSE(QFileInfo::exists(JournalPath()));
  EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(RecoveryTest, EditsAfterARestoreAreJournaledWithTheRestoredOnes) {
  KilledSession();
  Fixture.Responder.AnswerMessage(IDYES);
  Fixture.Show();
  ApplyText(Form(), QStringLiteral("SOpen"), QStringLiteral("Open"));
  const QString Table = TableState(Form());
  Fixture.EndAsKilled();

  Fixture.Responder.AnswerMessage(IDYES);
  Fixture.Show();
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_TRUE(Shown()[1].Text.startsWith(QStringLiteral("Sono state trovate 7 modifiche")))
      << Shown()[1].Text.toStdString();
  ExpectRestoredUnsaved(Table);
}

TEST_F(RecoveryTest, NoKeepsTheJournalAsideAndTheFileAsItIsOnDisk) {
  const QString OnDisk = TableOnDisk();
  for (const bool AtStart : {true, false}) {
    SCOPED_TRACE(AtStart ? "asked at start-up" : "asked at Open");
    QFile::remove(JournalCopyPath());
    TOtherWindow Killed;
    if (AtStart) {
      KilledSession();
      Fixture.Responder.AnswerMessage(IDNO);
      Fixture.Show();
      EXPECT_TRUE(Form()->strCurFile.isEmpty()) << "a declined restore opens nothing";
    } else {
      // Another program on the folder is killed after this one started.
      Fixture.Show();
      Killed = ShowOtherWindow();
      OpenLangFile(Killed.get(), Italiano);
      RunSession(Killed.get());
      Killed.reset();
      Fixture.Responder.Clear();
      Fixture.Responder.AnswerMessage(IDNO);
      OpenLangFile(Form(), Italiano);
      EXPECT_EQ(Form()->strCurFile, ItalianoPath());
      EXPECT_EQ(TableState(Form()), OnDisk);
    }
    const QByteArray Journal = ReadBytes(JournalCopyPath());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(Shown()[0].Text.startsWith(QStringLiteral("Sono state trovate 6 modifiche")));
    EXPECT_FALSE(QFileInfo::exists(JournalPath()));
    EXPECT_EQ(VALUE_OF(ReadJournal(JournalCopyPath())).Records.size(), size_t(SessionEdits));
    EXPECT_EQ(ReadBytes(ItalianoPath()), ItalianoFileBytes());

    // The file opens as it is on disk, asks nothing more, and journals anew.
    OpenLangFile(Form(), Italiano);
    EXPECT_EQ(TableState(Form()), OnDisk);
    ApplyText(Form(), QStringLiteral("SQuit"), QStringLiteral("Exit"));
    EXPECT_EQ(VALUE_OF(ReadJournal(JournalPath())).Records.size(), 1u);
    EXPECT_EQ(ReadBytes(JournalCopyPath()), Journal);
    EXPECT_EQ(Shown().size(), 1u);
    Fixture.EndAsKilled();
    QFile::remove(JournalPath());
    Fixture.Responder.Clear();
  }
}

TEST_F(RecoveryTest, TheQuestionSaysWhenTheFileCannotBeTakenAsTheJournalBeganOnIt) {
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    QString Warning;
  };
  const std::vector<TCase> Cases = {
      {"unchanged", [] {}, QString()},
      {"the file changed on disk",
       [this] {
         Fixture.Folder.Write(Italiano, ItalianoFileBytes() +
                                            AnsiLines({QStringLiteral("  SQuit = 'Exit';")}));
       },
       QStringLiteral("\r\nAttenzione: il file è stato modificato dopo l'inizio delle modifiche.")},
      {"a damaged header",
       [this] {
         QByteArray Bytes = ReadBytes(JournalPath());
         Bytes[20] = '#';
         Fixture.Folder.Write(QStringLiteral("Backup/Italiano.paslng.journal"), Bytes);
       },
       QStringLiteral("\r\nAttenzione: non si può verificare se il file è stato modificato dopo "
                      "l'inizio delle modifiche.")},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Fixture.Folder.Write(Italiano, ItalianoFileBytes());
    KilledSession();
    Case.Change();
    const QString LastEdit = Global->FileDateTimeText(JournalPath());
    Fixture.Responder.AnswerMessage(IDNO);
    Fixture.Show();
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown()[0].Text, RestoreQuestion(QStringLiteral("6"), LastEdit, Case.Warning));
    Fixture.EndAsKilled();
    QFile::remove(JournalCopyPath());
    Fixture.Responder.Clear();
  }
}

TEST_F(RecoveryTest, OneEditIsAskedAboutInTheSingular) {
  Fixture.Show();
  OpenLangFile(Form(), Italiano);
  ApplyText(Form(), QStringLiteral("SQuit"), QStringLiteral("Exit"));
  Fixture.EndAsKilled();
  const QString LastEdit = Global->FileDateTimeText(JournalPath());
  Fixture.Responder.AnswerMessage(IDNO);
  Fixture.Show();
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Text,
            QStringLiteral("È stata trovata 1 modifica non salvata del file linguaggio "
                           "\"Italiano.paslng\" (ultima modifica: ") +
                LastEdit +
                QStringLiteral("), rimasta da una sessione interrotta.\r\nRipristinarla?"));
}

TEST_F(RecoveryTest, ARestoreOnTheChangedFileAppliesTheEditsToItAndGoesOnFromIt) {
  KilledSession();
  const QByteArray Changed =
      ItalianoFileBytes() + AnsiLines({QStringLiteral("  SReady = 'Ready';")});
  Fixture.Folder.Write(Italiano, Changed);
  Fixture.Responder.AnswerMessage(IDYES);
  Fixture.Show();

  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_TRUE(Shown()[0].Text.contains(QStringLiteral("Attenzione: il file è stato modificato")));
  // The session's edits over the file as it is now: SReady gets the session's text.
  EXPECT_EQ(TableState(Form()), SessionSavedNormally().Table);
  EXPECT_EQ(ReadBytes(ItalianoPath()), Changed);
  // The journal now begins on the file as it is.
  EXPECT_TRUE(JournalMatchesFile(VALUE_OF(ReadJournal(JournalPath())).Header, ItalianoPath()));
}

TEST_F(RecoveryTest, ADamagedJournalRestoresEveryWholeEditAndSaysHowManyWereNot) {
  KilledSession();
  // The last record cut off in the middle, as by a power cut, after a record of
  // an identifier that the files no longer have.
  const QByteArray Bytes = ReadBytes(JournalPath());
  const qsizetype LastStart = Bytes.lastIndexOf('\n', Bytes.size() - 2) + 1;
  const QByteArray Damaged = Bytes.left(LastStart) +
                             RecordLineOf({1, QStringLiteral("SGone"), QStringLiteral("'x';")}) +
                             Bytes.mid(LastStart).chopped(5);
  Fixture.Folder.Write(QStringLiteral("Backup/Italiano.paslng.journal"), Damaged);

  Fixture.Responder.AnswerMessage(IDYES);
  Fixture.Show();

  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_TRUE(Shown()[0].Text.startsWith(QStringLiteral("Sono state trovate 6 modifiche")));
  EXPECT_EQ(Shown()[1].Text,
            QStringLiteral("Non è stato possibile ripristinare tutto il diario delle modifiche: "
                           "righe danneggiate: 1, modifiche non più applicabili al file: 1.\r\nIl "
                           "diario originale è conservato in \"") +
                JournalCopyPath() + QStringLiteral("\"."));
  EXPECT_EQ(Shown()[1].Flags, MB_ICONINFORMATION | MB_OK);
  EXPECT_EQ(ReadBytes(JournalCopyPath()), Damaged);
  // Every whole edit but the last, which was cut off: SReady keeps its text.
  EXPECT_EQ(CurrentString(Form(), QStringLiteral("SClose")), QStringLiteral("'Close';"));
  EXPECT_EQ(CurrentString(Form(), QStringLiteral("SSave")), QStringLiteral("'Save';"));
  EXPECT_EQ(CurrentString(Form(), QStringLiteral("SReady")), QString());
  EXPECT_FALSE(Form()->blnSaved);
  EXPECT_EQ(VALUE_OF(ReadJournal(JournalPath())).Records.size(), size_t(SessionEdits - 1));
}

TEST(RecoveryJournal, EndsWhenTheEditsAreSavedOrDiscardedAndTheLockWhenTheFileCloses) {
  struct TCase {
    const char* Name;
    int Answer; // of the command's question; 0 for none
    std::function<void(TFormMain*)> Command;
    bool EditsKept;      // the edit is still unsaved, and the journal stays
    bool StillOpen;      // Italiano is still open: its lock is held
    int LaterAnswer = 0; // of a second question; 0 for none
  };
  const std::vector<TCase> Cases = {
      {"Save", 0, [](TFormMain* Form) { Form->btnSaveClick(); }, false, true},
      {"close answered No", IDNO, [](TFormMain* Form) { Form->close(); }, false, false},
      {"close answered Cancel", IDCANCEL, [](TFormMain* Form) { Form->close(); }, true, true},
      {"Open of another file answered No", IDNO,
       [](TFormMain* Form) { OpenLangFile(Form, Tedesco); }, false, false},
      {"Open of another file answered Cancel", IDCANCEL,
       [](TFormMain* Form) { OpenLangFile(Form, Tedesco); }, true, true},
      {"Open of the same file answered No", IDNO,
       [](TFormMain* Form) { OpenLangFile(Form, Italiano); }, false, true},
      {"New answered No, then its name cancelled", IDNO,
       [](TFormMain* Form) { Form->btnNewClick(); }, true, true},
      {"Delete of the open file, its edits not saved", IDYES,
       [](TFormMain* Form) {
         SelectLangFile(Form, Italiano);
         Form->btnDeleteClick();
       },
       false, false, IDNO},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TWindowFixture Fixture;
    WriteRecoveryFolder(Fixture.Folder);
    const QString File = Fixture.Folder.FilePath(Italiano);
    Fixture.Show();
    TFormMain* Form = Fixture.Form();
    OpenLangFile(Form, Italiano);
    ApplyText(Form, QStringLiteral("SQuit"), QStringLiteral("Exit"));
    ASSERT_EQ(VALUE_OF(ReadJournal(JournalPathOf(File))).Records.size(), 1u);
    for (const int Answer : {Case.Answer, Case.LaterAnswer})
      if (Answer)
        Fixture.Responder.AnswerMessage(Answer);

    Case.Command(Form);

    EXPECT_EQ(QFileInfo::exists(JournalPathOf(File)), Case.EditsKept);
    EXPECT_EQ(TFileLock(File).Acquire().Outcome == TLockResult::HeldByOther, Case.StillOpen);
  }
}

TEST_F(RecoveryTest, AfterASaveTheNextApplyBeginsAJournalOnTheSavedFile) {
  Fixture.Show();
  OpenLangFile(Form(), Italiano);
  ApplyText(Form(), QStringLiteral("SQuit"), QStringLiteral("Exit"));
  Form()->btnSaveClick();
  ASSERT_FALSE(QFileInfo::exists(JournalPath()));

  ApplyText(Form(), QStringLiteral("SClose"), QStringLiteral("Close"));
  const TJournalContent Content = VALUE_OF(ReadJournal(JournalPath()));
  ASSERT_EQ(Content.Records.size(), 1u);
  EXPECT_EQ(Content.Records[0].Id, QStringLiteral("SClose"));
  EXPECT_TRUE(JournalMatchesFile(Content.Header, ItalianoPath()));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(RecoveryTest, AJournalThatCannotBeWrittenIsReportedOnceAndTheEditsGoOn) {
  Fixture.Show();
  OpenLangFile(Form(), Italiano);
  // A folder in the place of the journal's new file stops it, for root too.
  ASSERT_TRUE(QDir().mkpath(JournalPath() + QStringLiteral(".new/inside")));

  ApplyText(Form(), QStringLiteral("SClose"), QStringLiteral("Close"));
  ApplyText(Form(), QStringLiteral("SQuit"), QStringLiteral("Quit"));

  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_TRUE(Shown()[0].Text.contains(
      QStringLiteral("durante la scrittura del diario delle modifiche del file ") + ItalianoPath()))
      << Shown()[0].Text.toStdString();
  EXPECT_TRUE(Shown()[0].Text.contains(JournalPath())) << Shown()[0].Text.toStdString();
  EXPECT_EQ(Shown()[0].Flags, MB_ICONERROR);
  EXPECT_EQ(CurrentString(Form(), QStringLiteral("SQuit")), QStringLiteral("'Quit';"));
  EXPECT_FALSE(Form()->blnSaved);
}

TEST_F(RecoveryTest, AFileOpenInAnotherWindowOpensReadOnlyThereAndCannotBeSavedFromIt) {
  Fixture.Show();
  OpenLangFile(Form(), Italiano);
  ApplyText(Form(), QStringLiteral("SClose"), QStringLiteral("Close"));
  const QByteArray Journal = ReadBytes(JournalPath());
  const TOtherWindow Other = ShowOtherWindow();
  EXPECT_TRUE(Shown().empty()) << "the journal of a file open elsewhere is not offered";

  OpenLangFile(Other.get(), Italiano);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].Text,
            QStringLiteral("Il file linguaggio \"Italiano.paslng\" è già aperto da un altro "
                           "OrvaneTranslator (processo %1): viene aperto in sola lettura.")
                .arg(::getpid()));
  EXPECT_EQ(Shown()[0].Flags, MB_ICONWARNING | MB_OK);
  EXPECT_EQ(Other->sbStatus->PanelText(0), QStringLiteral("Italiano.paslng (sola lettura)"));
  EXPECT_EQ(CurrentString(Other.get(), QStringLiteral("SOpen")), QStringLiteral("'Open file';"));

  // Nothing can be applied or saved there.
  ApplyText(Other.get(), QStringLiteral("SQuit"), QStringLiteral("Quit"));
  EXPECT_TRUE(Other->memEditString->isReadOnly());
  EXPECT_FALSE(Other->btnApply->isEnabled());
  EXPECT_EQ(CurrentString(Other.get(), QStringLiteral("SQuit")), QString());
  EXPECT_TRUE(Other->blnSaved);
  Other->btnSaveClick();
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[1].Text, QStringLiteral("Il file linguaggio \"Italiano.paslng\" è aperto in "
                                            "sola lettura: non può essere salvato."));
  EXPECT_EQ(ReadBytes(ItalianoPath()), ItalianoFileBytes());
  EXPECT_EQ(ReadBytes(JournalPath()), Journal) << "the first window's journal is its own";

  // The first window saves as usual, and once it opens another file, the
  // other window can open this one for editing.
  Form()->btnSaveClick();
  EXPECT_TRUE(DecodeAnsi(ReadBytes(ItalianoPath())).contains(QStringLiteral("'Close';")));
  OpenLangFile(Form(), Tedesco);
  Fixture.Responder.Clear();
  OpenLangFile(Other.get(), Italiano);
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(Other->blnReadOnly);
  EXPECT_FALSE(Other->memEditString->isReadOnly());
  EXPECT_EQ(Other->sbStatus->PanelText(0), Italiano);
  ApplyText(Other.get(), QStringLiteral("SQuit"), QStringLiteral("Quit"));
  EXPECT_EQ(CurrentString(Other.get(), QStringLiteral("SQuit")), QStringLiteral("'Quit';"));
  OpenLangFile(Form(), Italiano);
  EXPECT_TRUE(Form()->blnReadOnly);
  (void)Other->Session.Discard();
}

TEST(RecoveryLock, AFileWhoseLockCannotBeTakenOpensUnprotectedSaysSoOnceAndIsNeverJournaled) {
  // Failures that stop root too.
  struct TCase {
    const char* Name;
    std::function<void(const TTempAppFolder&)> Block;
  };
  const std::vector<TCase> Cases = {
      {"a folder in the place of the lock file",
       [](const TTempAppFolder& Folder) {
         ASSERT_TRUE(
             QDir().mkpath(LockPathOf(Folder.FilePath(Italiano)) + QStringLiteral("/inside")));
       }},
      {"a file in the place of the backup folder",
       [](const TTempAppFolder& Folder) {
         Folder.Write(QStringLiteral("Backup"), "not a folder");
       }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TWindowFixture Fixture;
    WriteRecoveryFolder(Fixture.Folder);
    const QString File = Fixture.Folder.FilePath(Italiano);
    Case.Block(Fixture.Folder);
    Fixture.Show();
    Fixture.Responder.Clear();
    TFormMain* Form = Fixture.Form();
    const std::vector<TShownDialog>& Shown = Fixture.Responder.Shown;

    OpenLangFile(Form, Italiano);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_TRUE(
        Shown[0].Text.contains(QStringLiteral("durante il blocco del file linguaggio ") + File))
        << Shown[0].Text.toStdString();
    EXPECT_TRUE(Shown[0].Text.contains(LockPathOf(File)));
    EXPECT_TRUE(Shown[0].Text.endsWith(
        QStringLiteral("\r\n\r\nIl file viene aperto comunque, ma le sue modifiche non sono "
                       "protette: se il programma si interrompe prima del salvataggio vanno "
                       "perse, e un altro OrvaneTranslator può modificare il file allo stesso "
                       "tempo.")))
        << Shown[0].Text.toStdString();
    EXPECT_EQ(Shown[0].Flags, MB_ICONWARNING);
    EXPECT_FALSE(Form->blnReadOnly);

    // The edits and the save go on as usual, without a word more and without
    // a journal.
    ApplyText(Form, QStringLiteral("SQuit"), QStringLiteral("Quit"));
    ApplyText(Form, QStringLiteral("SClose"), QStringLiteral("Close"));
    EXPECT_EQ(CurrentString(Form, QStringLiteral("SQuit")), QStringLiteral("'Quit';"));
    EXPECT_FALSE(QFileInfo::exists(JournalPathOf(File)));
    Form->btnSaveClick();
    EXPECT_TRUE(DecodeAnsi(ReadBytes(File)).contains(QStringLiteral("'Close';")));
    ApplyText(Form, QStringLiteral("SReady"), QStringLiteral("Pronto"));
    EXPECT_FALSE(QFileInfo::exists(JournalPathOf(File))) << "none after the save either";
    EXPECT_EQ(Shown.size(), 1u);

    // Said again at the next opening of the file.
    Form->btnSaveClick();
    OpenLangFile(Form, Italiano);
    EXPECT_EQ(Shown.size(), 2u);
  }
}

TEST_F(RecoveryTest, AJournalWaitsUnofferedWhileItsFileCannotBeLocked) {
  const QString OnDisk = TableOnDisk();
  KilledSession();
  const QByteArray Journal = ReadBytes(JournalPath());
  ASSERT_TRUE(QDir().mkpath(LockPathOf(ItalianoPath()) + QStringLiteral("/inside")));

  Fixture.Show();
  EXPECT_TRUE(Shown().empty()) << "nothing offered at start-up";
  OpenLangFile(Form(), Italiano);
  ASSERT_EQ(Shown().size(), 1u) << "nothing offered at the opening";
  EXPECT_TRUE(Shown()[0].Text.contains(QStringLiteral("non sono protette")));
  EXPECT_EQ(TableState(Form()), OnDisk);
  EXPECT_EQ(ReadBytes(JournalPath()), Journal);
  EXPECT_FALSE(QFileInfo::exists(JournalCopyPath()));
}

TEST_F(RecoveryTest, TheRestoreAtStartUpHoldsTheLockFromTheQuestionOn) {
  KilledSession();
  const TSavedSession Saved = SessionSavedNormally();
  QByteArrayList SeenDuringQuestions;
  TWatchingResponder Watching(
      [&] { SeenDuringQuestions << LockSeenByAnotherProgram(ItalianoPath()); });
  Watching.AnswerMessage(IDYES);

  Fixture.Show();

  ASSERT_EQ(Watching.Shown.size(), 1u);
  EXPECT_TRUE(Watching.Shown[0].Text.startsWith(QStringLiteral("Sono state trovate 6 modifiche")));
  EXPECT_EQ(SeenDuringQuestions, QByteArrayList{"held by " + QByteArray::number(::getpid())});
  ExpectRestoredUnsaved(Saved.Table);
  EXPECT_FALSE(Form()->blnReadOnly);
  EXPECT_EQ(LockSeenByAnotherProgram(ItalianoPath()), "held by " + QByteArray::number(::getpid()));
}

TEST_F(RecoveryTest, ASaveEndsTheJournalOnlyOnceTheSavedFileIsDurableInItsFolder) {
  Fixture.Show();
  OpenLangFile(Form(), Italiano);
  ApplyText(Form(), QStringLiteral("SQuit"), QStringLiteral("Exit"));
  const QByteArray Journal = ReadBytes(JournalPath());
  ASSERT_FALSE(Journal.isEmpty());

  // Whether the journal was there at each sync of the language folder after
  // the new file took the place of the old one; such a sync fails while
  // SyncFails holds.
  std::vector<bool> JournalAtSyncs;
  bool SyncFails = true;
  const QString LangFolder = QFileInfo(Fixture.Folder.Path()).canonicalFilePath();
  const TFolderSyncHook Hook([&](const QString& Folder) {
    if (Folder != LangFolder || ReadBytes(ItalianoPath()) == ItalianoFileBytes())
      return true;
    JournalAtSyncs.push_back(ReadBytes(JournalPath()) == Journal);
    return !SyncFails;
  });

  // The new file is in place, but that may not survive a power cut: the save
  // failed, and the journal keeps the edit.
  Form()->btnSaveClick();
  EXPECT_EQ(JournalAtSyncs, std::vector<bool>{true});
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_TRUE(Shown()[0].Text.contains(QStringLiteral("durante il salvataggio del file di testo ") +
                                       ItalianoPath()))
      << Shown()[0].Text.toStdString();
  EXPECT_TRUE(Shown()[0].Text.contains(QStringLiteral("non si può sincronizzare")));
  EXPECT_FALSE(Form()->blnSaved);
  EXPECT_TRUE(Form()->btnSave->isEnabled());
  EXPECT_EQ(ReadBytes(JournalPath()), Journal);

  // Once the folder is synced, and only then, the journal ends.
  SyncFails = false;
  JournalAtSyncs.clear();
  Form()->btnSaveClick();
  ASSERT_FALSE(JournalAtSyncs.empty());
  EXPECT_TRUE(JournalAtSyncs.front());
  EXPECT_TRUE(Form()->blnSaved);
  EXPECT_FALSE(QFileInfo::exists(JournalPath()));
  EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(RecoveryTest, ACraftedJournalWritesNothingIntoARowThatCannotBeTranslated) {
  TStringTable Loaded;
  ASSERT_TRUE(Succeeds(LoadStringTable(
      Loaded, Fixture.Folder.FilePath(QStringLiteral("Lingua.deflng")), ItalianoPath())));
  // One edit of the session, and a record for every row that the window does
  // not let the user edit: the structure lines and the separators.
  std::vector<TJournalRecord> Records = {
      {RowIndexOf(Loaded, QStringLiteral("SClose")), QStringLiteral("SClose"),
       QStringLiteral("'Close';")},
      {0, QStringLiteral("interface"), QStringLiteral("INJ")},
  };
  for (qsizetype Index = 0; Index < Loaded.RowCount(); ++Index)
    if (!Loaded.IsEditable(Index))
      Records.push_back({Index, Loaded.Row(Index).Id, QStringLiteral("INJ")});
  {
    TJournal Crafted;
    ASSERT_TRUE(Succeeds(Crafted.Begin(ItalianoPath())));
    for (const TJournalRecord& Record : Records)
      ASSERT_TRUE(Succeeds(Crafted.Append(Record)));
  }
  const QByteArray SavedWithTheEdit = InWindowOfItsOwn([](TFormMain* Own) {
    ApplyText(Own, QStringLiteral("SClose"), QStringLiteral("Close"));
    Own->btnSaveClick();
    return ReadBytes(Own->strCurFile);
  });

  Fixture.Responder.AnswerMessage(IDYES);
  Fixture.Show();

  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[1].Text,
            QStringLiteral("Non è stato possibile ripristinare tutto il diario delle modifiche: "
                           "righe danneggiate: 0, modifiche non più applicabili al file: %1.\r\nIl "
                           "diario originale è conservato in \"")
                    .arg(Records.size() - 1) +
                JournalCopyPath() + QStringLiteral("\"."));
  Form()->btnSaveClick();
  EXPECT_EQ(ReadBytes(ItalianoPath()), SavedWithTheEdit);
}
