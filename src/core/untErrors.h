#pragma once
// Ordinary errors of the program are std::exception; their messages are UTF-8.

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

// A file that cannot be read or written, with the reason.
class EFileError : public EOrvaneError {
public:
  EFileError(const QString& Name, const QString& Reason) : EOrvaneError(Reason), FileName(Name) {}
  QString FileName;
};
