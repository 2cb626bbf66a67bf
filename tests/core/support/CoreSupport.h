#pragma once
// What the tests of the core share: a temporary folder to write files into, the
// bytes of files, the results of fallible operations, and a child process.

#include "core/error.h"
#include "core/stringtable.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

void PrintTo(const TError& Error, std::ostream* Out);

// Success, or a failure that shows the error.
::testing::AssertionResult Succeeds(const TResult<>& Result);
template <class T>::testing::AssertionResult Succeeds(const TResult<T>& Result) {
  if (Result)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(Result.Error());
}

// The value of an operation that must succeed. When it failed, the test fails
// at the caller's line, showing the error, and stops at the exception thrown.
template <class T> T ValueOf(TResult<T> Result, const char* File, int Line) {
  if (!Result) {
    ADD_FAILURE_AT(File, Line) << ::testing::PrintToString(Result.Error());
    throw std::runtime_error("an operation that must succeed failed");
  }
  return std::move(*Result);
}
#define VALUE_OF(Expression) ValueOf((Expression), __FILE__, __LINE__)

// A temporary folder, removed with everything in it when this goes.
class TTempFolder {
public:
  QString Path() const { return Dir.path(); }
  QString FilePath(const QString& Name) const { return Dir.filePath(Name); }
  // Writes bytes into a file of the folder (a relative name, with its folders
  // created) and returns its path.
  QString Write(const QString& Name, const QByteArray& Bytes) const;
  // Copies a fixture file of tests/fixtures into the folder.
  QString CopyFixture(const QString& FixtureName, const QString& Name = QString()) const;

private:
  QTemporaryDir Dir;
};

// Files and folders of a folder whose names are given as bytes, such as names
// not valid in the encoding of file names that a system of another encoding
// makes. They are made with the system's own calls, and removed when this goes:
// the temporary folder cannot list them to remove them itself.
class TByteNamedEntries {
public:
  explicit TByteNamedEntries(const QString& Folder);
  ~TByteNamedEntries();
  TByteNamedEntries(const TByteNamedEntries&) = delete;
  TByteNamedEntries& operator=(const TByteNamedEntries&) = delete;
  // False when it cannot be made.
  bool WriteFile(const QByteArray& Name, const QByteArray& Bytes);
  bool MakeFolder(const QByteArray& Name);

private:
  QByteArray Folder;
  std::vector<QByteArray> Made;
};

// The bytes of a file; empty when it cannot be read.
QByteArray ReadBytes(const QString& Path);
// Sets the time of the last change of a file; false when it cannot.
bool SetModified(const QString& Path, const QDateTime& Time);
// Bytes from Windows-1252 text given as a UTF-8 literal, lines joined with CR LF
// and a CR LF after the last one.
QByteArray AnsiLines(const std::vector<QString>& Lines);
bool RunningAsRoot();

// While it lives, no file of this process grows beyond Limit bytes: a write
// past it fails as on a full disk (with EFBIG), for root as well.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t Limit);
  ~TFileSizeLimit();
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
  rlimit Old{};
  void (*OldHandler)(int);
};

// A row of the string table as the tests compare it: identifier, default and
// current string, status image.
struct TRow {
  QString Caption;
  QString Def;
  QString Cur;
  int Image = 0;
  bool operator==(const TRow&) const = default;
};
void PrintTo(const TRow& Row, std::ostream* Out);
// The rows of a string table as the tests compare them.
std::vector<TRow> RowsOf(const TStringTable& Table);
// A separator row.
inline const TRow Sep{QString(), QString(), QString(), 4};
// The rows of the fixtures lang_example.deflng and lang_example.paslng.
std::vector<TRow> ExampleRows();

// A forked child process that runs Work and sends what it returns back through
// a pipe; then it either waits to be killed or exits at once, without running
// any cleanup. It never returns into the test. A child still running when this
// goes is killed.
class TChildProcess {
public:
  enum EEnding { WaitsToBeKilled, ExitsAtOnce };
  TChildProcess(EEnding Ending, const std::function<QByteArray()>& Work);
  ~TChildProcess();
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;

  pid_t Pid() const { return ChildPid; }
  // What the child sent: read until it closes the pipe.
  QByteArray Message();
  // Ends the child as it was told to end (killing it with SIGKILL when it
  // waits) and waits for it; true when it ended that way.
  bool End();

private:
  EEnding Ending;
  pid_t ChildPid = -1;
  bool Ended = false;
  int ReadFd = -1;
};
