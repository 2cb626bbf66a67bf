#pragma once
// What the fuzz targets share: a run that ends at the first failure reported,
// since no input may make an operation report one, and scratch files in a
// temporary folder of the run.

#include <QByteArray>
#include <QString>

// Sets up a run of core code: a reported failure ends it.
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
