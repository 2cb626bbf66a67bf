/*
 * Keeps one temporary folder per process and turns a failed check or file operation into a message
 * on stderr and an abort, which a fuzzer sees as a crash.
 */
#include "FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir& ScratchFolder() {
  // Made on the first call and removed at normal exit; the abort in FuzzFail skips that, so the
  // scratch files of a failing input stay.
  static QTemporaryDir Folder;
  return Folder;
}

} // namespace

[[noreturn]] void FuzzFail(const char* What, const QString& Details) {
  std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n%s\n", What, Details.toUtf8().constData());
  std::abort();
}

void StartFuzzCore() {
  if (!ScratchFolder().isValid())
    FuzzFail("no temporary folder", ScratchFolder().errorString());
}

QString ScratchPath(const QString& Name) {
  return ScratchFolder().filePath(Name);
}

void WriteScratch(const QString& Path, const QByteArray& Bytes) {
  QFile File(Path);
  // Truncating keeps the tail of a longer earlier input out of this one.
  if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) || File.write(Bytes) != Bytes.size())
    FuzzFail("cannot write a scratch file", Path + QStringLiteral(": ") + File.errorString());
}

void FuzzSucceeds(const TResult<>& Result, const char* What) {
  if (!Result)
    FuzzFail(What, Result.Error().File + QStringLiteral(": ") + Result.Error().Text);
}

void FuzzCheck(bool Condition, const char* What, const QString& Details) {
  if (!Condition)
    FuzzFail(What, Details);
}
