#pragma once
// What orvane-check prints of a run: compiler-style lines and summaries, or one
// JSON document; and the errors, for the standard error.

#include "checkoptions.h"
#include "checkrun.h"

#include <QByteArray>
#include <QString>

// The lines of the text report: one per problem (and per untranslated string
// with ListUntranslated), one per identifier only in a translation file, and
// one summary per file, followed by its statistics with Stats; problems alone
// (and untranslated strings and statistics when asked) with Quiet.
QString TextReport(const TCheckRun& Run, const TCheckOptions& Options);

// The whole run as one JSON document, with its exit status.
QByteArray JsonReport(const TCheckRun& Run, TExitStatus Status);

// The lines for the standard error: why the run or a file failed, and the
// failures that the core reported.
QString ErrorReport(const TCheckRun& Run);
// One line for the standard error: the program's name and the reason.
QString ErrorLine(const QString& Reason);
