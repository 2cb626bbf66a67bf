#pragma once
// The failures of the core. Every fallible function of the core returns a
// TResult: its value, or a TError that says what kind of failure it was, which
// file it concerns, the system's error number and the text to show. The
// program that uses the core shows the error in one place (the window in its
// error report, the check tool on its output), with a context of its own.

#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <utility>
#include <variant>

enum class TErrorKind {
  Read,        // a file or folder could not be read
  Write,       // a file could not be written, replaced, moved or removed
  Missing,     // a file or folder that must exist does not
  NotAFile,    // something else (a folder, a link, a pipe) stands in a file's place
  Unsupported, // a file written by a version of the program that this one does not know
  Lock,        // a lock could not be taken
  Other,
};

struct TError {
  TErrorKind Kind = TErrorKind::Other;
  QString File;        // the file or folder concerned; empty when none
  int SystemError = 0; // the errno of the system call that failed; 0 when none did
  QString Text;        // the reason, as it follows a context in a message
  friend bool operator==(const TError&, const TError&) = default;
};

// The error of a system call that failed with Errno on File: the system's
// reason is its text. ENOENT makes it Missing whatever kind the call was.
inline TError SystemErrorOf(TErrorKind Kind, const QString& File, int Errno) {
  return {Errno == ENOENT ? TErrorKind::Missing : Kind, File, Errno, qt_error_string(Errno)};
}

// The value of a fallible function, or its error.
template <class T = void> class [[nodiscard]] TResult {
public:
  TResult(T Value) : State(std::in_place_index<0>, std::move(Value)) {}
  TResult(TError Error) : State(std::in_place_index<1>, std::move(Error)) {}

  bool Ok() const { return State.index() == 0; }
  explicit operator bool() const { return Ok(); }
  const T& Value() const& { return std::get<0>(State); }
  T& Value() & { return std::get<0>(State); }
  T&& Value() && { return std::get<0>(std::move(State)); }
  const T& operator*() const& { return Value(); }
  T& operator*() & { return Value(); }
  const T* operator->() const { return &Value(); }
  T* operator->() { return &Value(); }
  const TError& Error() const { return std::get<1>(State); }

private:
  std::variant<T, TError> State;
};

template <> class [[nodiscard]] TResult<void> {
public:
  TResult() = default;
  TResult(TError Error) : Failure(std::move(Error)), Failed(true) {}

  bool Ok() const { return !Failed; }
  explicit operator bool() const { return Ok(); }
  const TError& Error() const { return Failure; }

private:
  TError Failure;
  bool Failed = false;
};
