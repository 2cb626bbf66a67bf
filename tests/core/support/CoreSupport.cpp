/*
 * Gives the core's tests real files, writes that fail on demand and a second process to work with.
 * The objects undo their effect in the destructor: made entries are removed, the size limit and
 * the signal handler are put back, a child still running is killed and reaped. A child's bytes
 * travel through a pipe, so Message comes before End.
 */
#include "support/CoreSupport.h"

#include "core/ansi.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

QString TTempFolder::Write(const QString& Name, const QByteArray& Bytes) const {
  const QString Path = FilePath(Name);
  QDir().mkpath(QFileInfo(Path).absolutePath());
  QFile File(Path);
  if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
    qFatal("cannot write %s", qPrintable(Path));
  return Path;
}

QString TTempFolder::CopyFixture(const QString& FixtureName, const QString& Name) const {
  return Write(Name.isEmpty() ? FixtureName : Name,
               ReadBytes(QStringLiteral(ORVANE_FIXTURES "/") + FixtureName));
}

TByteNamedEntries::TByteNamedEntries(const QString& Path) : Folder(QFile::encodeName(Path) + '/') {}

TByteNamedEntries::~TByteNamedEntries() {
  // Newest first, so that a folder is emptied of the entries made in it before its own turn:
  // remove deletes a folder only when nothing is left in it.
  for (auto Name = Made.rbegin(); Name != Made.rend(); ++Name)
    std::remove((Folder + *Name).constData());
}

bool TByteNamedEntries::WriteFile(const QByteArray& Name, const QByteArray& Bytes) {
  const int Fd = ::open((Folder + Name).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  if (Fd < 0)
    return false;
  // Noted before the write, so that a file left short by a failed write is removed too.
  Made.push_back(Name);
  const bool Written = ::write(Fd, Bytes.constData(), size_t(Bytes.size())) == Bytes.size();
  return ::close(Fd) == 0 && Written;
}

bool TByteNamedEntries::MakeFolder(const QByteArray& Name) {
  if (::mkdir((Folder + Name).constData(), 0700) != 0)
    return false;
  Made.push_back(Name);
  return true;
}

QByteArray ReadBytes(const QString& Path) {
  QFile File(Path);
  if (!File.open(QIODevice::ReadOnly))
    return {};
  return File.readAll();
}

bool SetModified(const QString& Path, const QDateTime& Time) {
  QFile File(Path);
  return File.open(QIODevice::ReadWrite) &&
         File.setFileTime(Time, QFileDevice::FileModificationTime);
}

QByteArray AnsiLines(const std::vector<QString>& Lines) {
  QByteArray Bytes;
  for (const QString& Line : Lines)
    Bytes += EncodeAnsi(Line) + "\r\n";
  return Bytes;
}

bool RunningAsRoot() {
  return geteuid() == 0;
}

// The default action of SIGXFSZ ends the process; with the signal ignored, a write past the limit
// returns an error instead.
TFileSizeLimit::TFileSizeLimit(rlim_t Limit) : OldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
  getrlimit(RLIMIT_FSIZE, &Old);
  rlimit New = Old;
  // Only the soft limit is lowered. The hard one stays, as a process without privileges could not
  // raise it again in the destructor.
  New.rlim_cur = Limit;
  if (setrlimit(RLIMIT_FSIZE, &New) != 0)
    ADD_FAILURE() << "setrlimit: " << std::strerror(errno);
}

TFileSizeLimit::~TFileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &Old);
  std::signal(SIGXFSZ, OldHandler);
}

TChildProcess::TChildProcess(EEnding HowItEnds, const std::function<QByteArray()>& Work)
    : Ending(HowItEnds) {
  int Pipe[2];
  if (::pipe(Pipe) != 0)
    qFatal("cannot make a pipe");
  ChildPid = ::fork();
  if (ChildPid < 0)
    qFatal("cannot fork");
  if (ChildPid == 0) {
    ::close(Pipe[0]);
    QByteArray Bytes;
    // An exception must not leave this block: it would unwind into the child's copy of the test
    // run. _exit also skips the exit handlers and the unflushed buffers copied from the parent.
    try {
      Bytes = Work();
    } catch (...) {
      ::_exit(3);
    }
    // A write may take fewer bytes than offered, so the rest is offered again from Done.
    for (qsizetype Done = 0; Done < Bytes.size();) {
      const ssize_t Written =
          ::write(Pipe[1], Bytes.constData() + Done, size_t(Bytes.size() - Done));
      if (Written <= 0)
        ::_exit(2);
      Done += Written;
    }
    ::close(Pipe[1]);
    if (Ending == ExitsAtOnce)
      ::_exit(0);
    for (;;)
      ::pause();
  }
  ::close(Pipe[1]);
  // The parent's copy of the write end has to be closed by now, or Message would never see the end
  // of the data.
  ReadFd = Pipe[0];
}

TChildProcess::~TChildProcess() {
  if (!Ended) {
    ::kill(ChildPid, SIGKILL);
    ::waitpid(ChildPid, nullptr, 0);
  }
  if (ReadFd >= 0)
    ::close(ReadFd);
}

QByteArray TChildProcess::Message() {
  QByteArray Bytes;
  char Buffer[4096];
  // A result of 0 means that the write end is closed; a read broken off by a signal is tried
  // again.
  for (ssize_t Read; (Read = ::read(ReadFd, Buffer, sizeof Buffer)) != 0;) {
    if (Read < 0 && errno != EINTR)
      break;
    if (Read > 0)
      Bytes.append(Buffer, Read);
  }
  return Bytes;
}

bool TChildProcess::End() {
  // Read Message before this. A waiting child may be killed before it has sent everything, and one
  // that exits by itself would block on a full pipe while waitpid waits for it.
  if (Ending == WaitsToBeKilled)
    ::kill(ChildPid, SIGKILL);
  int Status = 0;
  const bool Waited = ::waitpid(ChildPid, &Status, 0) == ChildPid;
  // Set even when the wait failed, so that the destructor does not signal a process id that may by
  // then belong to another process.
  Ended = true;
  if (!Waited)
    return false;
  return Ending == WaitsToBeKilled ? WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL
                                   : WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

void PrintTo(const TError& Error, std::ostream* Out) {
  *Out << "error " << int(Error.Kind) << " on \"" << Error.File.toStdString() << "\" (errno "
       << Error.SystemError << "): " << Error.Text.toStdString();
}

::testing::AssertionResult Succeeds(const TResult<>& Result) {
  if (Result)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(Result.Error());
}

void PrintTo(const TRow& Row, std::ostream* Out) {
  *Out << "{" << Row.Caption.toStdString() << " | " << Row.Def.toStdString() << " | "
       << Row.Cur.toStdString() << " | " << Row.Image << "}";
}

std::vector<TRow> RowsOf(const TStringTable& Table) {
  std::vector<TRow> Rows;
  for (qsizetype I = 0; I < Table.RowCount(); ++I) {
    const TStringRow& Row = Table.Row(I);
    Rows.push_back({Row.Id, Row.Default, Row.Current, Row.Status});
  }
  return Rows;
}

std::vector<TRow> ExampleRows() {
  return {{"unit Lingua;", "", "", 4},
          Sep,
          {"interface", "", "", 4},
          Sep,
          {"const", "", "", 4},
          Sep,
          {"SMsgHello", "'Ciao';", "'Salve';", 2},
          {"SMsgBye", "'Addio';", "'Arrivederci';", 2},
          Sep,
          Sep,
          Sep,
          {"implementation", "", "", 4},
          Sep,
          {"end.", "", "", 4},
          Sep};
}
