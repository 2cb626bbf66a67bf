// orvane-check: the checks of the translation files of a folder, without a
// window, for the build scripts of the installer. It never writes a file.

#include "checkoptions.h"
#include "checkreport.h"
#include "checkrun.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void Write(FILE* Stream, const QByteArray& Bytes) {
  std::fwrite(Bytes.constData(), 1, size_t(Bytes.size()), Stream);
}

void Print(FILE* Stream, const QString& Text) {
  Write(Stream, Text.toUtf8());
}

int Run(const TCheckOptions& Options) {
  const TCheckRun Run = RunChecks(Options);
  const TExitStatus Status = ExitStatusOf(Run, Options.AllowUntranslated);
  if (Options.Json)
    Write(stdout, JsonReport(Run, Status));
  else
    Print(stdout, TextReport(Run, Options));
  std::fflush(stdout);
  Print(stderr, ErrorReport(Run));
  return Status;
}

} // namespace

int main(int Argc, char** Argv) {
  const QCoreApplication Application(Argc, Argv);
  const TCommandLine Line = ParseCommandLine(QCoreApplication::arguments().mid(1));
  if (std::holds_alternative<THelpAsked>(Line)) {
    Print(stdout, HelpText());
    return ExitComplete;
  }
  if (const auto* Bad = std::get_if<TBadArguments>(&Line)) {
    Print(stderr, QStringLiteral("orvane-check: ") + Bad->Message +
                      QStringLiteral("\nPer l'aiuto: orvane-check --help\n"));
    return ExitFailure;
  }
  return Run(std::get<TCheckOptions>(Line));
}
