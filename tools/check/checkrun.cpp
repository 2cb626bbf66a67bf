/*
 * Carries out a run: picks the translation files, finds and reads their reference file once, then
 * checks each file against it. A failure that concerns the whole run goes into its Error and stops
 * it before any file is checked. A file that cannot be read only marks its own outcome, and the
 * remaining files are still checked. The exit status is worked out afterwards from the filled run
 * alone.
 */
#include "checkrun.h"

#include "core/langfolder.h"
#include "core/spelling.h"
#include "core/tableload.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace {

// A path as the user would write it: without the "./" that the current folder adds.
QString ShownPath(const QString& Path) {
  // "./it.txt" becomes "it.txt", while "../it.txt" stays whole because it starts with two dots.
  return Path.startsWith(QLatin1String("./")) ? Path.mid(2) : Path;
}

// A core error as the run tells it: what could not be done, the file or
// folder concerned, and the reason.
QString ErrorText(const QString& Context, const TError& Error) {
  return Context + QLatin1Char(' ') + Error.File + QStringLiteral(": ") + Error.Text;
}

const QString CannotReadFile = QStringLiteral("impossibile leggere il file");
const QString CannotReadFolder = QStringLiteral("impossibile leggere la cartella");

// The translation files to check and the folder where their reference file is.
struct TTargets {
  QString Folder;
  QStringList Files;
};

TTargets TargetsOf(const TCheckOptions& Options) {
  if (Options.File.isEmpty()) {
    QStringList Files = FindLanguageFiles(Options.Folder, TranslationPattern);
    for (QString& File : Files)
      File = ShownPath(File);
    return {Options.Folder, Files};
  }
  // File is taken relative to Folder, unless it is absolute. With "lang" and "it/a.txt" the file
  // is "lang/it/a.txt", and the reference file is then looked for in "lang/it", not in "lang".
  const QString File = ShownPath(QDir(Options.Folder).filePath(Options.File));
  return {QFileInfo(File).path(), {File}};
}

// The speller of a file's language, or why there is none.
struct TFileSpeller {
  std::unique_ptr<TSpeller> Speller;
  QString Note;
};

// A missing speller is no failure: the null pointer leaves out the spelling alone, and the note
// tells the user why.
TFileSpeller SpellerOf(const QString& File, const TCheckOptions& Options) {
  const QString Dictionary = DictionaryOfFile(File);
  if (Dictionary.isEmpty())
    return {nullptr, QStringLiteral("il nome di ") + File +
                         QStringLiteral(" non dice la lingua: ortografia non controllata")};
  const QString Folder =
      Options.DictionaryFolder.isEmpty() ? SystemDictionaryFolder() : Options.DictionaryFolder;
  TResult<std::unique_ptr<TSpeller>> Speller = TSpeller::Open(Folder, Dictionary, QString());
  if (!Speller)
    return {nullptr, QStringLiteral("dizionario ") + Dictionary + QStringLiteral(" non trovato (") +
                         Speller.Error().File + QStringLiteral("): ortografia di ") + File +
                         QStringLiteral(" non controllata")};
  return {std::move(*Speller), QString()};
}

TFileOutcome CheckOne(TReferenceFile& Reference, const QString& File, const TCheckOptions& Options,
                      const TEarlierTextOf& Earlier) {
  TFileSpeller Spelling;
  if (Options.Spelling)
    Spelling = SpellerOf(File, Options);
  // The check only borrows the speller, which Spelling owns until this function returns.
  TResult<TFileCheck> Check = Reference.Check(File, Spelling.Speller.get(), Earlier);
  if (!Check)
    return {File, std::nullopt, ErrorText(CannotReadFile, Check.Error()), QString()};
  return {File, std::move(*Check), QString(), Spelling.Note};
}

void CheckTargets(TCheckRun& Run, const TCheckOptions& Options) {
  const TTargets Targets = TargetsOf(Options);
  Run.Folder = Targets.Folder;
  // Tested before the search for the reference file, so that an unreadable folder is not reported
  // as one that lacks that file.
  if (const TResult<> Listable = RequireListableFolder(Targets.Folder); !Listable) {
    Run.Error = ErrorText(CannotReadFolder, Listable.Error());
    return;
  }
  Run.ReferenceFile = ShownPath(FindReferenceFile(Targets.Folder));
  if (Run.ReferenceFile.isEmpty()) {
    Run.Error = QStringLiteral("nessun file di riferimento (") + ReferencePattern +
                QStringLiteral(") nella cartella ") + Targets.Folder;
    return;
  }
  // Happens only when no file was named, since a named one always makes a list of one.
  if (Targets.Files.isEmpty()) {
    Run.Error = QStringLiteral("nessun file di traduzione (") + TranslationPattern +
                QStringLiteral(") nella cartella ") + Targets.Folder;
    return;
  }
  TResult<TReferenceFile> Reference = TReferenceFile::Read(Run.ReferenceFile);
  if (!Reference) {
    Run.Error = ErrorText(CannotReadFile, Reference.Error());
    return;
  }
  // The rows to review against an earlier reference file, when one is given.
  std::optional<TLookupIndex> Earlier;
  // Since is used as given, not joined to the folder of the language files.
  if (!Options.Since.isEmpty()) {
    TResult<QStringList> Lines = ReadLanguageFileLines(Options.Since);
    if (!Lines) {
      Run.Error = ErrorText(CannotReadFile, Lines.Error());
      return;
    }
    Earlier.emplace(std::move(*Lines));
  }
  // Earlier is declared outside the block above so that the index lasts through the loop below.
  // Without Since, an empty TEarlierTextOf is passed.
  const TEarlierTextOf EarlierOf = Earlier ? EarlierTextsIn(*Earlier) : TEarlierTextOf();
  for (const QString& File : Targets.Files)
    Run.Files.push_back(CheckOne(*Reference, File, Options, EarlierOf));
}

} // namespace

TCheckRun RunChecks(const TCheckOptions& Options) {
  TCheckRun Run;
  CheckTargets(Run, Options);
  return Run;
}
TExitStatus ExitStatusOf(const TCheckRun& Run, bool AllowUntranslated) {
  // A run that stopped early has no files, and without this test the loop would find nothing wrong
  // and give ExitComplete.
  if (!Run.Error.isEmpty())
    return ExitFailure;
  bool Incomplete = false;
  for (const TFileOutcome& File : Run.Files) {
    if (!File.Check)
      return ExitFailure;
    // The loop goes on after an incomplete file because a later one without a check must still
    // give ExitFailure: problems in the first file and an unreadable second give 2, not 1.
    // Untranslated rows alone give 1, or 0 with AllowUntranslated.
    Incomplete = Incomplete || !File.Check->Problems.empty() || !File.Check->ToReview.empty() ||
                 (!AllowUntranslated && !File.Check->Untranslated.empty());
  }
  return Incomplete ? ExitIncomplete : ExitComplete;
}
