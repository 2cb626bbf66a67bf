#pragma once
// What the fuzz targets share: a run that ends at the first failure of an
// operation, since no input may make one fail, and scratch files in a
// temporary folder of the run.

#include "core/error.h"

#include <QByteArray>
#include <QString>
#include <utility>

// Sets up a run of core code.
void StartFuzzCore();
// Sets up a run of window code as well: the application object (offscreen,
// Italian) and Global, with a responder that ends the run at the first dialog.
void StartFuzzApplication(int& Argc, char** Argv);
// The path of a file of the run's temporary folder.
QString ScratchPath(const QString& Name);
// Writes the bytes into the file whole.
void WriteScratch(const QString& Path, const QByteArray& Bytes);
// Ends the run with a report of what failed when the condition does not hold.
void FuzzCheck(bool Condition, const char* What, const QString& Details = QString());
[[noreturn]] void FuzzFail(const char* What, const QString& Details);

// Ends the run when a core operation failed.
void FuzzSucceeds(const TResult<>& Result, const char* What);
// The value of a core operation; ends the run when it failed.
template <class T> T FuzzValue(TResult<T> Result, const char* What) {
  if (!Result)
    FuzzFail(What, Result.Error().File + QStringLiteral(": ") + Result.Error().Text);
  return std::move(*Result);
}
