/*
 * Keeps one program-wide sink in a function-local static, built on first use and empty until
 * SetFailureSink fills it.
 */
#include "core/untFailure.h"

#include <utility>

namespace {
TFailureSink& Sink() {
  static TFailureSink Current;
  return Current;
}
} // namespace

TFailureSink SetFailureSink(TFailureSink NewSink) {
  return std::exchange(Sink(), std::move(NewSink));
}

void ReportFailure(const QString& Context, const QString& Message) {
  if (Sink())
    Sink()(Context, Message);
}
