// The check tool orvane-check, run as a process: its lines, its JSON document
// and its exit status on the examples, on broken values, on folders and files
// that cannot be checked, and on a file of random bytes.

#include "core/ansi.h"
#include "core/referencerecord.h"
#include "support/CoreSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Long enough for a debug build with sanitizers on a busy machine; only a
// guard against a tool that never ends.
constexpr int RunLimitMs = 300000;

// The exit code starts at -1, which none of the tests expects, so a run that was cut short also
// fails the caller's check of the status.
struct TToolRun {
  int ExitCode = -1;
  QString Out;
  QString Err;
  // Skipping empty parts drops the piece after the final newline, and blank lines of the output
  // with it. A test for which these matter has to look at Out.
  QStringList OutLines() const { return Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// Runs the tool in WorkDir; Prefix, when given, is the command that runs it
// (as another user), and Prepare sets the process up before it starts.
TToolRun RunTool(const QString& WorkDir, const QStringList& Arguments,
                 const QStringList& Prefix = {},
                 const std::function<void(QProcess&)>& Prepare = {}) {
  // With a prefix, the path of the tool becomes an argument of the prefix command, followed by the
  // tool's own arguments; without one, the tool is the first entry and so the program to start.
  QStringList Command = Prefix;
  Command << QStringLiteral(ORVANE_CHECK) << Arguments;
  QProcess Process;
  Process.setWorkingDirectory(WorkDir);
  // A redirected output and a child modifier take effect when the process starts, so setting them
  // after start would be too late.
  if (Prepare)
    Prepare(Process);
  // start takes the list by reference, so it sees Command after takeFirst has removed the program
  // from it, in whichever order the two arguments are evaluated.
  Process.start(Command.takeFirst(), Command);
  TToolRun Run;
  // The wait also reads what arrives on both pipes, so a tool that prints more than a pipe holds
  // is not blocked by its own output. It returns false for a tool that could not be started as
  // well as for one that ran out of time.
  if (!Process.waitForFinished(RunLimitMs)) {
    Process.kill();
    // The second wait lets the killed child end before Process is destroyed.
    Process.waitForFinished();
    ADD_FAILURE() << "orvane-check did not end: " << qPrintable(Arguments.join(' '));
    return Run;
  }
  // An exit code means something only after a normal exit, so a crash is reported first. Reading
  // the standard error here takes it out of the process, but the message is evaluated only on
  // failure; otherwise the text is still there for Run.Err.
  EXPECT_EQ(Process.exitStatus(), QProcess::NormalExit)
      << qPrintable(Process.readAllStandardError());
  Run.ExitCode = Process.exitCode();
  Run.Out = QString::fromUtf8(Process.readAllStandardOutput());
  Run.Err = QString::fromUtf8(Process.readAllStandardError());
  return Run;
}

// Works on its own copy, for tests in which the order of the lines is not fixed. The comparison
// goes by character code: "Francese.paslng: 38" sorts before "Francese.paslng:32", because a blank
// comes before a digit. Expected lists must be written in that order.
QStringList Sorted(QStringList Lines) {
  Lines.sort();
  return Lines;
}

// Every file under a folder with its bytes.
QMap<QString, QByteArray> Snapshot(const QString& Folder) {
  QMap<QString, QByteArray> Files;
  // Hidden entries and the folders themselves are listed too, so a temporary file with a leading
  // dot or a new folder adds a key. Comparing two snapshots therefore shows files that were added,
  // removed or changed.
  QDirIterator It(Folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (It.hasNext()) {
    const QString Path = It.next();
    Files.insert(Path, ReadBytes(Path));
  }
  return Files;
}

// Copies the files of examples/ into a subfolder of Folder.
void CopyExamples(const TTempFolder& Folder, const QString& Sub) {
  // Only the files directly in the examples folder are taken. The tests run on these copies, so a
  // tool that wrote a file would leave the originals untouched.
  const QDir Examples(QStringLiteral(ORVANE_EXAMPLES));
  for (const QString& Name : Examples.entryList(QDir::Files))
    Folder.Write(Sub + QLatin1Char('/') + Name, ReadBytes(Examples.filePath(Name)));
}

// The counts of both summaries add up to the strings of the example reference: 38 + 2 and 8 + 32
// are 40. A string added to Velaria.deflng changes these two texts, the statistics in the table
// below and the 40 that a later test puts into SummaryPattern.
const QString FrenchSummary = QStringLiteral("Francese.paslng: 38/40 tradotte, 2 non tradotte, 0 "
                                             "identificatori solo nel file di traduzione, 0 "
                                             "problemi");
const QString GermanSummary = QStringLiteral("Tedesco.paslng: 8/40 tradotte, 32 non tradotte, 0 "
                                             "identificatori solo nel file di traduzione, 0 "
                                             "problemi");

struct TExampleCase {
  // Also the suffix of the test's name, for which GoogleTest accepts only letters, digits and
  // underscores and wants no duplicates.
  const char* Name;
  QStringList Arguments;
  int ExitCode;
  QStringList Lines; // sorted
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it, a failing case would be shown as the raw bytes of the struct.
void PrintTo(const TExampleCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class CheckToolExamples : public ::testing::TestWithParam<TExampleCase> {};

TEST_P(CheckToolExamples, GiveTheirLinesAndExitStatusAndNoFileIsWritten) {
  const TExampleCase& Case = GetParam();
  TTempFolder Folder;
  CopyExamples(Folder, QStringLiteral("lingue"));
  // Taken after the copy and before the first run; the one comparison at the end covers both runs.
  const QMap<QString, QByteArray> Before = Snapshot(Folder.Path());
  // In the folder itself, and from its parent with the folder named.
  const TToolRun Inside = RunTool(Folder.FilePath("lingue"), Case.Arguments);
  EXPECT_EQ(Inside.ExitCode, Case.ExitCode);
  EXPECT_EQ(Sorted(Inside.OutLines()), Case.Lines);
  EXPECT_EQ(Inside.Err, "");
  // The tool puts the folder in front of the file names as it was given on the command line, and
  // with no folder given it prints the bare names.
  const TToolRun Outside = RunTool(Folder.Path(), QStringList{"lingue"} + Case.Arguments);
  EXPECT_EQ(Outside.ExitCode, Case.ExitCode);
  QStringList Prefixed;
  for (const QString& Line : Case.Lines)
    Prefixed.append(QStringLiteral("lingue/") + Line);
  // The same prefix on every line leaves their order as it was, so the expected list needs no
  // second sort.
  EXPECT_EQ(Sorted(Outside.OutLines()), Prefixed);
  EXPECT_EQ(Snapshot(Folder.Path()), Before);
}

// The French file has no problem and two untranslated strings, and these alone make the status 1;
// --allow-untranslated turns it into 0. With --quiet the lines go but the status stays. The
// statistics count the text of the reference, so both files reach the same totals: 9 + 164 and 147
// + 26 are 173 words, 66 + 1218 and 1073 + 211 are 1284 characters.
INSTANTIATE_TEST_SUITE_P(
    CheckTool, CheckToolExamples,
    ::testing::Values(TExampleCase{"every_file", {}, 1, {FrenchSummary, GermanSummary}},
                      TExampleCase{"untranslated_allowed",
                                   {"--allow-untranslated"},
                                   0,
                                   {FrenchSummary, GermanSummary}},
                      TExampleCase{"quiet", {"--quiet"}, 1, {}},
                      TExampleCase{"one_file_listed",
                                   {"--file", "Francese.paslng", "--list-untranslated"},
                                   1,
                                   {FrenchSummary, "Francese.paslng:32: SDirInvalid: non tradotta",
                                    "Francese.paslng:39: SCompFonts: non tradotta"}},
                      TExampleCase{"statistics_of_every_file",
                                   {"--stats", "--quiet"},
                                   1,
                                   {"Francese.paslng: da tradurre 2 stringhe, 9 parole, 66 "
                                    "caratteri; tradotte 38 stringhe, 164 parole, 1218 caratteri",
                                    "Tedesco.paslng: da tradurre 32 stringhe, 147 parole, 1073 "
                                    "caratteri; tradotte 8 stringhe, 26 parole, 211 caratteri"}},
                      TExampleCase{"one_file_quiet_allowed",
                                   {"--quiet", "--file=Tedesco.paslng", "--allow-untranslated"},
                                   0,
                                   {}}),
    [](const ::testing::TestParamInfo<TExampleCase>& Info) { return Info.param.Name; });

// Each text is one line of its file, so a finding at line n points to entry n - 1 of the vector.
// The lines of the output are compared unsorted, which makes their order part of the test.
struct TValueCase {
  const char* Name;
  std::vector<QString> Reference;
  std::vector<QString> Translation;
  QStringList Arguments;
  int ExitCode;
  QStringList Lines; // in their order
};

void PrintTo(const TValueCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class CheckToolValues : public ::testing::TestWithParam<TValueCase> {};

TEST_P(CheckToolValues, PrintTheirFindingsAtTheirLines) {
  const TValueCase& Case = GetParam();
  TTempFolder Folder;
  // The names of the two files are repeated in the expected lines of the cases, so a change here
  // must be made there too.
  Folder.Write("Rif.deflng", AnsiLines(Case.Reference));
  Folder.Write("Tr.paslng", AnsiLines(Case.Translation));
  const TToolRun Run = RunTool(Folder.Path(), Case.Arguments);
  EXPECT_EQ(Run.ExitCode, Case.ExitCode);
  EXPECT_EQ(Run.OutLines(), Case.Lines);
  EXPECT_EQ(Run.Err, "");
}

// The bytes EF BB BF as the code page reads them.
const QString ByteOrderMark = QString::fromUtf8("\u00EF\u00BB\u00BF");

// The first string counts as 1 word and 10 characters, the second as 5 words and 23 characters: a
// doubled apostrophe is one character, and %s is a word. These numbers return in the statistics
// below and in the JSON test, as do the line numbers 2 and 3.
const std::vector<QString> TwoStrings = {"const", "  SMsg = 'D''accordo.';",
                                         "  SCopia = 'Copia di %s in corso...';"};

INSTANTIATE_TEST_SUITE_P(
    CheckTool, CheckToolValues,
    ::testing::Values(
        TValueCase{"complete",
                   TwoStrings,
                   {"const", "  SMsg = 'D''accord.';", "  SCopia = 'Copie de %s en cours...';"},
                   {},
                   0,
                   {"Tr.paslng: 2/2 tradotte, 0 non tradotte, 0 identificatori solo nel file di "
                    "traduzione, 0 problemi"}},
        TValueCase{"undoubled_apostrophe",
                   TwoStrings,
                   {"const", "  SMsg = 'd'accord';", "  SCopia = 'Copie de %s en cours...';"},
                   {},
                   1,
                   {"Tr.paslng:2: SMsg: apostrofo non raddoppiato",
                    "Tr.paslng: 2/2 tradotte, 0 non tradotte, 0 identificatori solo nel file di "
                    "traduzione, 1 problema"}},
        TValueCase{"problems_at_the_first_line_of_a_definition",
                   TwoStrings,
                   {"const", "  SMsg = 'D''accord.';", "", "  SCopia = 'Copie de ' +",
                    "           '%d en cours';"},
                   {"--quiet"},
                   1,
                   {"Tr.paslng:4: SCopia: segnaposto diversi dal riferimento (mancanti: %s; in "
                    "più: %d)",
                    "Tr.paslng:4: SCopia: punteggiatura finale diversa dal riferimento (nessuna "
                    "invece di «...»)"}},
        TValueCase{"equal_references_translated_two_ways",
                   {"const", "  SNo = 'Annulla';", "  SStop = 'Annulla';", "  SEsc = 'Annulla';",
                    "  SEnd = 'annulla.';"},
                   {"const", "  SNo = 'Cancel';", "  SStop = 'Abort';", "  SEsc = 'Cancel';",
                    "  SEnd = 'Stop.';"},
                   {"--quiet"},
                   1,
                   {"Tr.paslng:2: SNo: stesso riferimento, traduzioni diverse",
                    "Tr.paslng:3: SStop: stesso riferimento, traduzioni diverse",
                    "Tr.paslng:4: SEsc: stesso riferimento, traduzioni diverse"}},
        TValueCase{"statistics_follow_the_summary",
                   TwoStrings,
                   {"const", "  SMsg = 'D''accord.';"},
                   {"--stats"},
                   1,
                   {"Tr.paslng: 1/2 tradotte, 1 non tradotta, 0 identificatori solo nel file di "
                    "traduzione, 0 problemi",
                    "Tr.paslng: da tradurre 1 stringa, 5 parole, 23 caratteri; tradotte 1 "
                    "stringa, 1 parola, 10 caratteri"}},
        TValueCase{"statistics_asked_for_stay_with_quiet",
                   TwoStrings,
                   {"const", "  SMsg = 'd'accord';"},
                   {"--quiet", "--stats"},
                   1,
                   {"Tr.paslng:2: SMsg: apostrofo non raddoppiato",
                    "Tr.paslng: da tradurre 1 stringa, 5 parole, 23 caratteri; tradotte 1 "
                    "stringa, 1 parola, 10 caratteri"}},
        TValueCase{"untranslated_in_either_file",
                   TwoStrings,
                   {"const", "  SCopia"},
                   {"--list-untranslated"},
                   1,
                   {"Rif.deflng:2: SMsg: non tradotta", "Tr.paslng:2: SCopia: non tradotta",
                    "Tr.paslng: 0/2 tradotte, 2 non tradotte, 0 identificatori solo nel file di "
                    "traduzione, 0 problemi"}},
        TValueCase{
            "only_in_translation_does_not_fail",
            {"const", "  SMsg = 'Ciao';"},
            {"const", "  SMsg = 'Salut';", "  SVecchio = 'Ancien';", "  SVecchio = 'Encore';"},
            {},
            0,
            {"Tr.paslng:3: SVecchio: identificatore assente nel file di riferimento",
             "Tr.paslng: 1/1 tradotte, 0 non tradotte, 1 identificatore solo nel file di "
             "traduzione, 0 problemi"}},
        // An editor's UTF-8 byte-order mark before the first line hides no identifier.
        TValueCase{
            "byte_order_marks",
            {ByteOrderMark + "  SMsg = 'D''accordo.';", "  SCopia = 'Copia di %s in corso...';"},
            {ByteOrderMark + "  SMsg = 'd'accord';", "  SCopia = 'Copie de %s en cours...';"},
            {},
            1,
            {"Tr.paslng:1: SMsg: apostrofo non raddoppiato",
             "Tr.paslng: 2/2 tradotte, 0 non tradotte, 0 identificatori solo nel file di "
             "traduzione, 1 problema"}},
        TValueCase{"only_in_translation_quiet",
                   {"const", "  SMsg = 'Ciao';"},
                   {"const", "  SMsg = 'Salut';", "  SVecchio = 'Ancien';"},
                   {"--quiet"},
                   0,
                   {}}),
    [](const ::testing::TestParamInfo<TValueCase>& Info) { return Info.param.Name; });

struct TFailureCase {
  const char* Name;
  // Fills the empty folder before the run, so a case decides which files exist and of what sort
  // they are.
  std::function<void(const TTempFolder&)> Setup;
  QStringList Arguments;
  QString Error; // the first line of the standard error
};

void PrintTo(const TFailureCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class CheckToolFailures : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(CheckToolFailures, ExitWithTwoAndTheReason) {
  const TFailureCase& Case = GetParam();
  TTempFolder Folder;
  Case.Setup(Folder);
  const TToolRun Run = RunTool(Folder.Path(), Case.Arguments);
  // In these runs the reason goes to the standard error alone, so a script that reads the output
  // gets nothing it could take for a result.
  EXPECT_EQ(Run.ExitCode, 2);
  EXPECT_EQ(Run.Out, "");
  // Only the first line is compared, since after bad arguments the tool also prints a pointer to
  // its help.
  EXPECT_EQ(Run.Err.section(QLatin1Char('\n'), 0, 0), Case.Error);
}

// One string with one matching translation is the smallest pair that gives status 0, so a test
// that adds something to the folder can put any other status down to what it added.
void WriteReference(const TTempFolder& Folder) {
  Folder.Write("Rif.deflng", AnsiLines({"const", "  SMsg = 'Ciao';"}));
}
void WriteTranslation(const TTempFolder& Folder) {
  Folder.Write("Tr.paslng", AnsiLines({"const", "  SMsg = 'Salut';"}));
}
void WriteBoth(const TTempFolder& Folder) {
  WriteReference(Folder);
  WriteTranslation(Folder);
}
void MakeFifo(const TTempFolder& Folder, const char* Name) {
  // Opening a pipe for reading blocks until somebody opens it for writing, and here nobody does. A
  // tool that opened it before looking at its type would hang until RunLimitMs. The assertion
  // returns from this helper only, not from the test that calls it.
  ASSERT_EQ(mkfifo(Folder.FilePath(Name).toLocal8Bit().constData(), 0600), 0);
}

// With no folder argument the messages name the folder as a dot. A folder or a pipe named with
// --file is an error of its own, while a pipe that merely has the name of a reference is passed
// over, which leaves the folder without one. The same folder given twice still counts as two.
INSTANTIATE_TEST_SUITE_P(
    CheckTool, CheckToolFailures,
    ::testing::Values(
        TFailureCase{"no_reference",
                     WriteTranslation,
                     {},
                     "orvane-check: nessun file di riferimento (*.deflng) nella cartella ."},
        TFailureCase{"no_translation",
                     WriteReference,
                     {},
                     "orvane-check: nessun file di traduzione (*.paslng) nella cartella ."},
        TFailureCase{"missing_folder",
                     WriteBoth,
                     {"Nessuna"},
                     "orvane-check: impossibile leggere la cartella Nessuna: la cartella non "
                     "esiste"},
        TFailureCase{"folder_is_a_file",
                     WriteBoth,
                     {"Rif.deflng"},
                     "orvane-check: impossibile leggere la cartella Rif.deflng: non è una "
                     "cartella"},
        TFailureCase{"missing_file",
                     WriteBoth,
                     {"--file", "Nessuno.paslng"},
                     "orvane-check: impossibile leggere il file Nessuno.paslng: No such file or "
                     "directory"},
        TFailureCase{"file_is_a_folder",
                     [](const TTempFolder& Folder) {
                       // A valid reference and translation stand beside the folder, so the error
                       // can come only from the file that was asked for.
                       WriteBoth(Folder);
                       QDir().mkpath(Folder.FilePath("Cartella.paslng"));
                     },
                     {"--file", "Cartella.paslng"},
                     "orvane-check: impossibile leggere il file Cartella.paslng: non è un file "
                     "regolare"},
        TFailureCase{"file_is_a_pipe",
                     [](const TTempFolder& Folder) {
                       WriteBoth(Folder);
                       MakeFifo(Folder, "Tubo.paslng");
                     },
                     {"--file", "Tubo.paslng"},
                     "orvane-check: impossibile leggere il file Tubo.paslng: non è un file "
                     "regolare"},
        TFailureCase{"reference_is_a_pipe_passed_over",
                     [](const TTempFolder& Folder) {
                       // The regular reference is left out on purpose: the pipe is the only entry
                       // with that ending, and it must not count as one.
                       WriteTranslation(Folder);
                       MakeFifo(Folder, "Rif.deflng");
                     },
                     {},
                     "orvane-check: nessun file di riferimento (*.deflng) nella cartella ."},
        TFailureCase{"unknown_option",
                     WriteBoth,
                     {"--verbose"},
                     "orvane-check: opzione sconosciuta «--verbose»"},
        TFailureCase{"two_folders",
                     WriteBoth,
                     {".", "."},
                     "orvane-check: si può indicare una cartella sola (indicate: 2)"},
        TFailureCase{"file_without_name",
                     WriteBoth,
                     {"--file"},
                     "orvane-check: manca il nome del file dopo --file"},
        TFailureCase{"file_twice",
                     WriteBoth,
                     {"--file", "Tr.paslng", "--file=Tr.paslng"},
                     "orvane-check: l'opzione --file si può dare una volta sola"}),
    [](const ::testing::TestParamInfo<TFailureCase>& Info) { return Info.param.Name; });

TEST(CheckTool, BadArgumentsPointToTheHelp) {
  TTempFolder Folder;
  const TToolRun Run = RunTool(Folder.Path(), {"--bogus"});
  EXPECT_EQ(Run.ExitCode, 2);
  // Looks through the whole error text, because the table above compares only its first line.
  EXPECT_TRUE(Run.Err.contains("orvane-check --help")) << qPrintable(Run.Err);
}

TEST(CheckTool, PipesAndFoldersNamedAsTranslationFilesArePassedOver) {
  TTempFolder Folder;
  WriteBoth(Folder);
  MakeFifo(Folder, "Tubo.paslng");
  ASSERT_TRUE(QDir().mkpath(Folder.FilePath("Cartella.paslng")));
  // No file is named here, so the entries are found by their ending, and those that are not
  // regular files are no error. Only Tr.paslng counts, and it is complete, hence the status 0.
  const TToolRun Run = RunTool(Folder.Path(), {});
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_EQ(Run.OutLines(), QStringList{"Tr.paslng: 1/1 tradotte, 0 non tradotte, 0 "
                                        "identificatori solo nel file di traduzione, 0 problemi"});
  EXPECT_EQ(Run.Err, "");
}

// The command that runs the tool as an unprivileged user, when the tests run as
// root (who reads every file); none when they do not. Skips when root has no
// way to drop privileges.
QStringList UnprivilegedPrefix() {
  // Three results are possible: an empty list when the tool can run directly, the setpriv command
  // when root can drop its rights, and a list with one empty string when it cannot. The caller
  // must test for the last before it runs the tool, since RunTool would take the empty string as
  // the program.
  if (!RunningAsRoot())
    return {};
  const QString Setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
  if (Setpriv.isEmpty())
    return {QString()};
  // setpriv replaces itself with the tool, so the exit status and the output seen by RunTool are
  // the tool's own. Clearing the groups matters because the supplementary groups of root would
  // otherwise be kept.
  return {Setpriv, "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
}

TEST(CheckTool, AFileThatCannotBeReadIsNamedAndTheOthersAreStillChecked) {
  const QStringList Prefix = UnprivilegedPrefix();
  // The skip has to stand in the test itself, because GTEST_SKIP returns only from the function it
  // is used in.
  if (Prefix == QStringList{QString()})
    GTEST_SKIP() << "running as root without setpriv";
  TTempFolder Folder;
  // The other user must be able to list and enter a folder that belongs to root.
  ASSERT_EQ(chmod(Folder.Path().toLocal8Bit().constData(), 0755), 0);
  WriteBoth(Folder);
  const QString Locked = Folder.Write("Chiuso.paslng", AnsiLines({"const", "  SMsg = 'Hallo';"}));
  // Mode 0 refuses the owner as well, but not root, which is why the tool must not run as root
  // here.
  ASSERT_EQ(chmod(Locked.toLocal8Bit().constData(), 0), 0);
  const TToolRun Run = RunTool(Folder.Path(), {}, Prefix);
  // One unreadable translation is enough for status 2, yet the other file is still checked and its
  // summary printed.
  EXPECT_EQ(Run.ExitCode, 2);
  EXPECT_EQ(Run.Err,
            "orvane-check: impossibile leggere il file Chiuso.paslng: Permission denied\n");
  EXPECT_EQ(Run.OutLines(), QStringList{"Tr.paslng: 1/1 tradotte, 0 non tradotte, 0 "
                                        "identificatori solo nel file di traduzione, 0 problemi"});

  const QString Reference = Folder.FilePath("Rif.deflng");
  // Without the reference there is nothing to compare with, so this time the output stays empty
  // although Tr.paslng can be read.
  ASSERT_EQ(chmod(Reference.toLocal8Bit().constData(), 0), 0);
  const TToolRun Blind = RunTool(Folder.Path(), {"--file", "Tr.paslng"}, Prefix);
  EXPECT_EQ(Blind.ExitCode, 2);
  EXPECT_EQ(Blind.Err, "orvane-check: impossibile leggere il file Rif.deflng: Permission denied\n");
  EXPECT_EQ(Blind.Out, "");
}

// The output goes to a full disk, or into a pipe whose reader is gone: every
// kind of run says that it could not write its output, and ends with 2.
TEST(CheckTool, AnOutputThatCannotBeWrittenEndsTheRunWithTwoAndTheReason) {
  TTempFolder Folder;
  CopyExamples(Folder, QStringLiteral("lingue"));
  const auto FullDisk = [](QProcess& Process) {
    // The device opens normally and refuses each write with the error of a full disk. A short text
    // may sit in a buffer until the end, so the tool must notice a failure of the last flush too.
    Process.setStandardOutputFile(QStringLiteral("/dev/full"));
  };
  int Pipe[2];
  // The reading end is closed before any run, so no process holds it. Writing then fails or raises
  // SIGPIPE, and a tool ended by that signal would be caught by the check for a normal exit in
  // RunTool.
  ASSERT_EQ(::pipe(Pipe), 0);
  ::close(Pipe[0]);
  const QString Told = QStringLiteral("orvane-check: impossibile scrivere il risultato: ");
  const auto ClosedPipe = [Writer = Pipe[1]](QProcess& Process) {
    // The modifier runs in the child after QProcess has set up the standard channels and before
    // the tool is loaded, so dup2 replaces the output pipe. Only calls allowed between fork and
    // exec belong here. The descriptor is captured by value.
    Process.setChildProcessModifier([Writer] { ::dup2(Writer, STDOUT_FILENO); });
  };
  // The three kinds of output, each with both failing targets, make six runs.
  for (const QStringList& Arguments :
       {QStringList{"--json", "lingue"}, QStringList{"lingue"}, QStringList{"--help"}}) {
    // The two lambdas have different types; std::function gives them a common one, which the list
    // of pairs needs.
    for (const auto& [Where, Prepare] :
         {std::pair{"a full disk", std::function<void(QProcess&)>(FullDisk)},
          std::pair{"a closed pipe", std::function<void(QProcess&)>(ClosedPipe)}}) {
      const TToolRun Run = RunTool(Folder.Path(), Arguments, {}, Prepare);
      EXPECT_EQ(Run.ExitCode, 2) << Where << ": " << qPrintable(Arguments.join(' '));
      EXPECT_TRUE(Run.Err.startsWith(Told)) << Where << ": " << qPrintable(Run.Err);
      // The reason differs with the cause, so only its presence is checked.
      EXPECT_FALSE(Run.Err.mid(Told.size()).trimmed().isEmpty()) << Where << ": no reason";
    }
  }
  ::close(Pipe[1]);
}

QByteArray RandomBytes(qsizetype Size, unsigned Seed) {
  // The standard fixes the number sequence of mt19937 for a seed, and the bytes are cut straight
  // from it. A distribution in between could give other bytes with another library, and a failure
  // could then not be repeated everywhere.
  std::mt19937 Random(Seed);
  QByteArray Bytes(Size, Qt::Uninitialized);
  for (char& Byte : Bytes)
    Byte = char(Random());
  return Bytes;
}

// Runs the tool on a folder with one translation file, Caso.paslng, and checks
// that it ends with exit status 1, prints well-formed lines free of control
// characters and a summary, and that its JSON document parses. Gives the
// summary line.
QString ExpectWellFormedRun(const TTempFolder& Folder) {
  // The folder is checked twice, once for the lines and once for the JSON document, so a large
  // file costs two full runs.
  const TToolRun Run = RunTool(Folder.Path(), {});
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Run.Err, "");
  QStringList Lines = Run.OutLines();
  // takeLast needs a line to take. The empty text returned here matches no summary pattern, so the
  // caller's check fails as well.
  if (Lines.isEmpty()) {
    ADD_FAILURE() << "no output";
    return QString();
  }
  const QString Summary = Lines.takeLast();
  // A finding has a line number that does not start with 0, then an identifier and a message, each
  // at least one character long. The file name is fixed, so the callers must write their
  // translation as Caso.paslng.
  static const QRegularExpression Finding(QStringLiteral(R"(^Caso\.paslng:[1-9]\d*: .+: .+$)"));
  // Covers the control characters below the blank, DEL, and the range 80 to 9F, which the code
  // page can produce: the byte 0x81 decodes to U+0081. Random bytes contain all of these, and none
  // may reach the output as it is.
  static const QRegularExpression Control(QStringLiteral(R"([\x00-\x1f\x7f-\x9f])"));
  for (const QString& Line : Lines) {
    EXPECT_TRUE(Finding.match(Line).hasMatch()) << qPrintable(Line);
    EXPECT_FALSE(Control.match(Line).hasMatch()) << qPrintable(Line);
  }
  const TToolRun Json = RunTool(Folder.Path(), {"--json"});
  QJsonParseError Error;
  const QJsonObject Document = QJsonDocument::fromJson(Json.Out.toUtf8(), &Error).object();
  EXPECT_EQ(Error.error, QJsonParseError::NoError);
  // The document must repeat the status that the first run gave as its exit code.
  EXPECT_EQ(Document["exitStatus"].toInt(), 1);
  return Summary;
}

// The place %1 takes the number of strings and can be filled with a pattern as well as a number.
// The endings [ei] and [ai] accept singular and plural, identificatore or identificatori, problema
// or problemi.
const QString SummaryPattern = QStringLiteral(
    R"(^Caso\.paslng: \d+/%1 tradotte, \d+ non tradotte, \d+ identificator[ei] solo nel file )"
    R"(di traduzione, \d+ problem[ai]$)");

// Random bytes split into lines that the tool reads as anything at all.
TEST(CheckTool, TenMegabytesOfRandomBytesAreCheckedLikeAnyTranslationFile) {
  TTempFolder Folder;
  // With the example reference the total stays 40 whatever the random bytes hold, which is why the
  // pattern can name it.
  Folder.Write("Velaria.deflng", ReadBytes(QStringLiteral(ORVANE_EXAMPLES "/Velaria.deflng")));
  Folder.Write("Caso.paslng", RandomBytes(10 * 1024 * 1024, 14));
  const QRegularExpression Summary(SummaryPattern.arg(40));
  EXPECT_TRUE(Summary.match(ExpectWellFormedRun(Folder)).hasMatch());
}

// A reference of random bytes is slower to load (its definitions run on over
// many lines), so it is smaller.
TEST(CheckTool, RandomBytesAreCheckedLikeAnyReferenceFile) {
  TTempFolder Folder;
  Folder.Write("Caso.deflng", RandomBytes(1024 * 1024, 15));
  Folder.Write("Caso.paslng", ReadBytes(QStringLiteral(ORVANE_EXAMPLES "/Francese.paslng")));
  // How many strings a random reference defines is not known beforehand, so the pattern asks only
  // for a total other than 0; with none, the run would have compared nothing.
  const QRegularExpression Summary(SummaryPattern.arg(QStringLiteral("[1-9]\\d*")));
  EXPECT_TRUE(Summary.match(ExpectWellFormedRun(Folder)).hasMatch());
}

TEST(CheckTool, TheJsonDocumentHoldsEveryFinding) {
  TTempFolder Folder;
  Folder.Write("Rif.deflng", AnsiLines(TwoStrings));
  // One entry for each list of the document: SMsg has a problem, SCopia is missing and so
  // untranslated, and SVecchio exists only in the translation.
  Folder.Write("Tr.paslng", AnsiLines({"const", "  SMsg = 'd'accord';", "  SVecchio = 'x';"}));
  // Quiet removes findings from the printed lines, but the document must hold them all the same.
  const TToolRun Run = RunTool(Folder.Path(), {"--json", "--quiet"});
  EXPECT_EQ(Run.ExitCode, 1);
  QJsonParseError Error;
  const QJsonDocument Document = QJsonDocument::fromJson(Run.Out.toUtf8(), &Error);
  ASSERT_EQ(Error.error, QJsonParseError::NoError) << qPrintable(Run.Out);
  // Equal objects must have the same keys, in any order, so a key added to the document fails this
  // test until it is added here. SMsg counts as translated in spite of its syntax problem: its 1
  // word and 10 characters are on the translated side, the 5 words and 23 characters of SCopia on
  // the other.
  const QJsonObject Expected{
      {"folder", "."},
      {"reference", "Rif.deflng"},
      {"exitStatus", 1},
      {"files",
       QJsonArray{QJsonObject{
           {"file", "Tr.paslng"},
           {"translated", 1},
           {"total", 2},
           {"wordsUntranslated", 5},
           {"charsUntranslated", 23},
           {"wordsTranslated", 1},
           {"charsTranslated", 10},
           {"untranslated",
            QJsonArray{QJsonObject{{"id", "SCopia"}, {"file", "Rif.deflng"}, {"line", 3}}}},
           {"onlyInTranslation",
            QJsonArray{QJsonObject{{"id", "SVecchio"}, {"file", "Tr.paslng"}, {"line", 3}}}},
           {"problems", QJsonArray{QJsonObject{{"id", "SMsg"},
                                               {"file", "Tr.paslng"},
                                               {"line", 2},
                                               {"kind", "syntax"},
                                               {"message", "apostrofo non raddoppiato"}}}}}}}};
  EXPECT_EQ(Document.object(), Expected) << qPrintable(Run.Out);
}

TEST(CheckTool, TheJsonDocumentTellsWhyNothingOrAFileCouldNotBeChecked) {
  TTempFolder Folder;
  WriteTranslation(Folder);
  const TToolRun Nothing = RunTool(Folder.Path(), {"--json"});
  EXPECT_EQ(Nothing.ExitCode, 2);
  const QJsonObject Document = QJsonDocument::fromJson(Nothing.Out.toUtf8()).object();
  // The extra parentheses keep the commas inside the braces from being read as further arguments
  // of the macro.
  EXPECT_EQ(Document,
            (QJsonObject{{"folder", "."},
                         {"error", "nessun file di riferimento (*.deflng) nella cartella ."},
                         {"files", QJsonArray()},
                         {"exitStatus", 2}}));
  // With --json the reason is given twice, in the document and on the standard error.
  EXPECT_FALSE(Nothing.Err.isEmpty());

  // From here on the folder has a reference, so what fails is the one file asked for. The error
  // then stands in that file's entry and not at the top of the document.
  WriteReference(Folder);
  ASSERT_TRUE(QDir().mkpath(Folder.FilePath("Cartella.paslng")));
  const TToolRun OneFile = RunTool(Folder.Path(), {"--json", "--file", "Cartella.paslng"});
  EXPECT_EQ(OneFile.ExitCode, 2);
  // A missing key or index gives an undefined value, so a document of another shape fails the
  // checks below without a crash.
  const QJsonValue File = QJsonDocument::fromJson(OneFile.Out.toUtf8())["files"][0];
  EXPECT_EQ(File["file"].toString(), "Cartella.paslng");
  EXPECT_TRUE(File["error"].toString().startsWith("impossibile leggere il file Cartella.paslng"));
  // An entry with an error carries no count at all; a total of 0 would look like a file that was
  // checked.
  EXPECT_TRUE(File["total"].isUndefined());
}

TEST(CheckTool, TheHelpTellsEveryOptionAndExitStatus) {
  TTempFolder Folder;
  const TToolRun Run = RunTool(Folder.Path(), {"--help"});
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_TRUE(Run.Out.startsWith("Uso: orvane-check [OPZIONI] [CARTELLA]\n"));
  // The digits are sought with the line break and the blanks around them, so that only a line of
  // the list of statuses matches and not a digit elsewhere in the text.
  for (const char* Text : {"--file NOME", "--json", "--quiet", "--list-untranslated",
                           "--allow-untranslated", "--stats", "Stato di uscita:", "\n  0  ",
                           "\n  1  ", "\n  2  ", "Esempio in uno script di compilazione:"})
    EXPECT_TRUE(Run.Out.contains(QString::fromUtf8(Text))) << Text;
  // The short option must give the same text to the last character.
  EXPECT_EQ(RunTool(Folder.Path(), {"-h"}).Out, Run.Out);
}

TEST(CheckToolReview, RowsWhoseReferenceChangedAreFindingsOfTheirOwnFromTheRecordOrSince) {
  TTempFolder Folder;
  const auto Reference = [](const char* Open, const char* Save) {
    return AnsiLines({"const", QStringLiteral("  SOpen = '%1';").arg(QLatin1String(Open)),
                      QStringLiteral("  SSave = '%1';").arg(QLatin1String(Save)),
                      "  SNew = 'Nuova';"});
  };
  Folder.Write(QStringLiteral("Lingua.deflng"), Reference("Apri il file", "Salva"));
  Folder.Write(
      QStringLiteral("Italiano.paslng"),
      AnsiLines({"const", "  SOpen = 'Open the file';", "  SSave = 'Save';", "  SNew = 'New';"}));
  // The earlier reference has the same file name as the current one, so it needs a subfolder. Only
  // SOpen differs between them.
  Folder.Write(QStringLiteral("Vecchio/Lingua.deflng"), Reference("Apri", "Salva"));
  // Without a record, nothing is to review.
  const TToolRun Plain = RunTool(Folder.Path(), {});
  EXPECT_EQ(Plain.ExitCode, 0) << Plain.Err.toStdString();
  EXPECT_FALSE(Plain.Out.contains("rivedere"));
  // The record the program keeps: SSave was translated against another text.
  ASSERT_TRUE(Succeeds(WriteReferenceRecord(
      ReferenceRecordPathOf(Folder.FilePath(QStringLiteral("Italiano.paslng"))),
      {{"SOpen", "'Apri il file';"}, {"SSave", "'Salva tutto';"}})));
  // Taken after the record is written, so the comparison further down also shows that a run
  // neither updates nor removes it.
  const QMap<QString, QByteArray> Before = Snapshot(Folder.Path());
  const TToolRun Recorded = RunTool(Folder.Path(), {});
  // The string to review is enough for status 1, with every string translated and no problem
  // found. SOpen is recorded with its present text and SNew not at all, and neither is reported.
  EXPECT_EQ(Recorded.ExitCode, 1);
  EXPECT_EQ(Recorded.OutLines(),
            (QStringList{"Italiano.paslng:3: SSave: riferimento cambiato dopo la traduzione",
                         "Italiano.paslng: 3/3 tradotte, 0 non tradotte, 0 identificatori solo "
                         "nel file di traduzione, 0 problemi, 1 da rivedere"}));
  EXPECT_EQ(Snapshot(Folder.Path()), Before);
  // --since compares with the earlier file instead: SOpen changed since then.
  const TToolRun Since =
      RunTool(Folder.Path(), {"--json", "--since", Folder.FilePath("Vecchio/Lingua.deflng")});
  // The answer is now the opposite one: SOpen went from 'Apri' to 'Apri il file', while SSave is
  // the same in both files and is not reported, whatever the record says of it.
  EXPECT_EQ(Since.ExitCode, 1);
  const QJsonArray ToReview = QJsonDocument::fromJson(Since.Out.toUtf8())
                                  .object()["files"]
                                  .toArray()[0]
                                  .toObject()["toReview"]
                                  .toArray();
  // Stops the test when the list is empty, before its first entry is read.
  ASSERT_EQ(ToReview.size(), 1);
  EXPECT_EQ(ToReview[0].toObject()["id"].toString(), "SOpen");
  EXPECT_EQ(ToReview[0].toObject()["line"].toInt(), 2);
  // A --since file that cannot be read, or no file after it, ends the run.
  for (const QStringList& Arguments :
       {QStringList{"--since", "Assente.deflng"}, QStringList{"--since"}, QStringList{"--since="},
        QStringList{"--since", "a", "--since", "b"}}) {
    // The four forms are a file that does not exist, the option with nothing after it, an empty
    // name after the equals sign, and the option given twice.
    const TToolRun Bad = RunTool(Folder.Path(), Arguments);
    EXPECT_EQ(Bad.ExitCode, 2) << Arguments.join(' ').toStdString();
    EXPECT_TRUE(Bad.Err.startsWith("orvane-check: ")) << Bad.Err.toStdString();
  }
}

} // namespace

// --spelling checks the words of the literals with the dictionary of the file's
// language; a dictionary that is missing is said, and the rest is checked.
TEST(CheckTool, SpellingUsesTheDictionaryOfTheFilesLanguage) {
  TTempFolder Folder;
  Folder.Write("Rif.deflng", AnsiLines({"const", "  SApri = '&Apri il file';",
                                        "  SAnnulla = 'Annulla';", "  SChiudi = 'Chiudi';"}));
  // The words fichie and Anuler are misspelt on purpose, and so is öfnen in the next file. &Ouvrir
  // must pass, so the accelerator mark may not count as part of the word.
  Folder.Write("Francese.paslng", AnsiLines({"const", "  SApri = '&Ouvrir le fichie';",
                                             "  SAnnulla = 'Anuler';", "  SChiudi = 'Terminer';"}));
  Folder.Write("Tedesco.paslng", AnsiLines({"const", "  SApri = '&Datei öfnen';"}));
  // Aprie is misspelt too but appears in no finding: the name of this file tells no language, so
  // there is no dictionary to choose.
  Folder.Write("Lingua.paslng", AnsiLines({"const", "  SApri = '&Aprie il file';"}));
  // Dictionaries of the test's own make the result independent of those installed on the machine.
  const QString Dictionaries = QStringLiteral(ORVANE_FIXTURES "/dictionaries");

  const TToolRun Run =
      RunTool(Folder.Path(), {"--spelling", "--dict-dir", Dictionaries, "--quiet"});
  EXPECT_EQ(Run.ExitCode, 1);
  // The language comes from the file name: Francese leads to fr_FR and Tedesco to de_DE. Unknown
  // words are findings, so --quiet keeps them.
  EXPECT_EQ(
      Sorted(Run.OutLines()),
      QStringList({"Francese.paslng:2: SApri: parole sconosciute al dizionario fr_FR: fichie",
                   "Francese.paslng:3: SAnnulla: parole sconosciute al dizionario fr_FR: "
                   "Anuler",
                   "Tedesco.paslng:2: SApri: parole sconosciute al dizionario de_DE: öfnen"}));
  EXPECT_EQ(
      Run.Err,
      "orvane-check: il nome di Lingua.paslng non dice la lingua: ortografia non controllata\n");

  // Without --spelling nothing of this is read.
  const TToolRun Plain = RunTool(Folder.Path(), {"--quiet"});
  // The misspelt words are still in the files, so the empty output shows that the check runs only
  // on request.
  EXPECT_EQ(Plain.OutLines(), QStringList());
  EXPECT_EQ(Plain.Err, "");

  // A folder without the dictionary: said once per file, and the file is checked all the same.
  const TToolRun Missing = RunTool(
      Folder.Path(), {"--spelling", "--dict-dir", Folder.Path(), "--file", "Francese.paslng"});
  // The French file is complete and its misspelt words go unnoticed here, so a missing dictionary
  // by itself leaves the status at 0.
  EXPECT_EQ(Missing.ExitCode, 0);
  EXPECT_TRUE(Missing.Err.startsWith("orvane-check: dizionario fr_FR non trovato ("));
  // One line for the whole file, although three strings would have needed the dictionary.
  EXPECT_EQ(Missing.Err.count('\n'), 1);

  // This run also covers the form of --dict-dir with an equals sign.
  const TToolRun Json = RunTool(Folder.Path(), {"--spelling", "--dict-dir=" + Dictionaries,
                                                "--json", "--file", "Tedesco.paslng"});
  // The text sought has a blank after the colon, so it matches the indented form of the document
  // and not the compact one.
  EXPECT_TRUE(Json.Out.contains("\"kind\": \"spelling\"")) << Json.Out.toStdString();
}
