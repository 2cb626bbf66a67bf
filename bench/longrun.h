#pragma once
// The long run of the benchmark: the same file opened, edited and saved many
// times in one process, to show that time and memory stay steady.

#include <QByteArray>
#include <QString>

class TFormMain;

// Writes the default file and the translation file into Folder (the program
// folder), then Cycles times: opens the translation file through the file list,
// applies a new text to one identifier and saves. Prints the time and the
// memory every Interval cycles. Returns the number of failures seen.
int RunLongRun(TFormMain& Main, const QString& Folder, const QByteArray& Default,
               const QByteArray& Translation, int Cycles, int Interval);
