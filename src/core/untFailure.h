#pragma once
// Where the core's own failures go. The pure text operations of the line format
// report a failure and return a neutral result instead of throwing; the program
// that uses the core decides how a report is shown (the window shows its error
// report, a tool prints it). Without a sink, reports are dropped.

#include <QString>
#include <functional>

using TFailureSink = std::function<void(const QString& Context, const QString& Message)>;

// Installs the sink and returns the previous one.
TFailureSink SetFailureSink(TFailureSink Sink);
// Hands a failure to the sink.
void ReportFailure(const QString& Context, const QString& Message);
