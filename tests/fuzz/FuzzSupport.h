#pragma once
// What the fuzz targets share: the application object and the global services
// object, created once for the run; a responder that ends the run at the first
// dialog, since no input may make the program report a failure; and scratch
// files in a temporary folder of the run.

#include <QByteArray>
#include <QString>

// Creates the application object (offscreen, Italian) and Global.
void StartFuzzApplication(int& Argc, char** Argv);
// The path of a file of the run's temporary folder.
QString ScratchPath(const QString& Name);
// Writes the bytes into the file whole.
void WriteScratch(const QString& Path, const QByteArray& Bytes);
// Ends the run with a report of what failed when the condition does not hold.
void FuzzCheck(bool Condition, const char* What, const QString& Details = QString());
