#include "checkrun.h"

#include "core/langfolder.h"
#include "core/untErrors.h"
#include "core/untFailure.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace {

// A path as the user would write it: without the "./" that the current folder adds.
QString ShownPath(const QString& Path) {
  return Path.startsWith(QLatin1String("./")) ? Path.mid(2) : Path;
}

QString CannotReadFile(const EFileError& E) {
  return QStringLiteral("impossibile leggere il file ") + E.FileName + QStringLiteral(": ") +
         ErrorMessage(E);
}

QString CannotReadFolder(const EFileError& E) {
  return QStringLiteral("impossibile leggere la cartella ") + E.FileName + QStringLiteral(": ") +
         ErrorMessage(E);
}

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
  const QString File = ShownPath(QDir(Options.Folder).filePath(Options.File));
  return {QFileInfo(File).path(), {File}};
}

TFileOutcome CheckOne(TReferenceFile& Reference, const QString& File) {
  try {
    return {File, Reference.Check(File), QString()};
  } catch (const EFileError& E) {
    return {File, std::nullopt, CannotReadFile(E)};
  }
}

// Gathers the failures that the core reports while it lives, instead of the
// sink that was there before.
class TFailureCollector {
public:
  explicit TFailureCollector(QStringList& Failures)
      : Previous(SetFailureSink([&Failures](const QString& Context, const QString& Message) {
          Failures.append(Context + QStringLiteral(": ") + Message);
        })) {}
  ~TFailureCollector() { SetFailureSink(std::move(Previous)); }
  TFailureCollector(const TFailureCollector&) = delete;
  TFailureCollector& operator=(const TFailureCollector&) = delete;

private:
  TFailureSink Previous;
};

void CheckTargets(TCheckRun& Run, const TCheckOptions& Options) {
  const TTargets Targets = TargetsOf(Options);
  Run.Folder = Targets.Folder;
  try {
    RequireListableFolder(Targets.Folder);
  } catch (const EFileError& E) {
    Run.Error = CannotReadFolder(E);
    return;
  }
  Run.ReferenceFile = ShownPath(FindReferenceFile(Targets.Folder));
  if (Run.ReferenceFile.isEmpty()) {
    Run.Error = QStringLiteral("nessun file di riferimento (") + ReferencePattern +
                QStringLiteral(") nella cartella ") + Targets.Folder;
    return;
  }
  if (Targets.Files.isEmpty()) {
    Run.Error = QStringLiteral("nessun file di traduzione (") + TranslationPattern +
                QStringLiteral(") nella cartella ") + Targets.Folder;
    return;
  }
  try {
    TReferenceFile Reference(Run.ReferenceFile);
    for (const QString& File : Targets.Files)
      Run.Files.push_back(CheckOne(Reference, File));
  } catch (const EFileError& E) {
    Run.Error = CannotReadFile(E);
  }
}

} // namespace

TCheckRun RunChecks(const TCheckOptions& Options) {
  TCheckRun Run;
  const TFailureCollector Collector(Run.Failures);
  CheckTargets(Run, Options);
  return Run;
}
TExitStatus ExitStatusOf(const TCheckRun& Run, bool AllowUntranslated) {
  if (!Run.Error.isEmpty() || !Run.Failures.isEmpty())
    return ExitFailure;
  bool Incomplete = false;
  for (const TFileOutcome& File : Run.Files) {
    if (!File.Check)
      return ExitFailure;
    Incomplete = Incomplete || !File.Check->Problems.empty() ||
                 (!AllowUntranslated && !File.Check->Untranslated.empty());
  }
  return Incomplete ? ExitIncomplete : ExitComplete;
}
