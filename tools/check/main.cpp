// orvane-check: the checks of the translation files of a folder, without a
// window, for the build scripts of the installer. It never writes a file.

#include "checkoptions.h"
#include "checkreport.h"
#include "checkrun.h"

#include <QCoreApplication>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// Writes the bytes whole and flushes them; false, with errno set, when the
// stream refuses them (a full disk, a closed pipe).
bool Write(FILE* Stream, const QByteArray& Bytes) {
  return std::fwrite(Bytes.constData(), 1, size_t(Bytes.size()), Stream) == size_t(Bytes.size()) &&
         std::fflush(Stream) == 0;
}

// Text for the standard error, which has no one left to tell when it fails.
void PrintError(const QString& Text) {
  Write(stderr, Text.toUtf8());
}

// Writes the output; when it cannot, says why and gives the status of a
// failed run instead of Status.
int WriteOutput(const QByteArray& Output, int Status) {
  if (Write(stdout, Output))
    return Status;
  const int Error = errno;
  PrintError(ErrorLine(QStringLiteral("impossibile scrivere il risultato: ") +
                       QString::fromLocal8Bit(std::strerror(Error))));
  return ExitFailure;
}

int Run(const TCheckOptions& Options) {
  const TCheckRun Run = RunChecks(Options);
  const TExitStatus Status = ExitStatusOf(Run, Options.AllowUntranslated);
  const int Result = WriteOutput(
      Options.Json ? JsonReport(Run, Status) : TextReport(Run, Options).toUtf8(), Status);
  PrintError(ErrorReport(Run));
  return Result;
}

} // namespace

int main(int Argc, char** Argv) {
  // A closed pipe makes a write fail, which the run reports, instead of
  // ending the program without a word.
  std::signal(SIGPIPE, SIG_IGN);
  const QCoreApplication Application(Argc, Argv);
  const TCommandLine Line = ParseCommandLine(QCoreApplication::arguments().mid(1));
  if (std::holds_alternative<THelpAsked>(Line))
    return WriteOutput(HelpText().toUtf8(), ExitComplete);
  if (const auto* Bad = std::get_if<TBadArguments>(&Line)) {
    PrintError(ErrorLine(Bad->Message) + QStringLiteral("Per l'aiuto: orvane-check --help\n"));
    return ExitFailure;
  }
  return Run(std::get<TCheckOptions>(Line));
}
