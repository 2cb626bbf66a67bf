#pragma once
// Ordinary errors of the window are std::exception; their messages are UTF-8.
// Its handlers catch them as the form's try/except does. The core's failures
// are TError values (core/error.h) instead.

#include <QString>
#include <stdexcept>

class EOrvaneError : public std::runtime_error {
public:
  explicit EOrvaneError(const QString& Message) : std::runtime_error(Message.toStdString()) {}
};

// The message of a caught error as text.
inline QString ErrorMessage(const std::exception& E) {
  return QString::fromUtf8(E.what());
}
