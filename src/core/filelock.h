#pragma once
// The lock of an open translation file, so that two programs on one language
// folder never both edit and save the same file unseen.
//
// The lock is Backup/<name>.lock beside the file. Holding it means holding an
// exclusive flock() on that file: the kernel gives it to one open file at a
// time, and takes it back when the holder closes it or ends in any way, a crash
// or SIGKILL included, so a lock left by a dead program is free at once and no
// process id has to be probed (an id can be reused by another process, and an
// id of another host means nothing here). The holder writes its process id and
// host name into the file for the message of whoever finds it held. flock()
// locks of two opens conflict even within one process, unlike fcntl() record
// locks, which one process never sees as held and drops when it closes any
// descriptor of the file. On NFS, Linux maps flock() to the server's record
// locks, so programs on two hosts exclude each other too.
//
// A child made by fork() without exec shares the lock of its parent.

#include "core/error.h"

#include <QString>

// Who holds a lock, as written in the lock file; Pid 0 when it is not known
// (the holder has not written it yet).
struct TLockOwner {
  qint64 Pid = 0;
  QString Host;
};

struct TLockResult {
  enum EOutcome { Acquired, HeldByOther, Failed };
  EOutcome Outcome = Failed;
  TLockOwner Owner; // when HeldByOther
  TError Error;     // when Failed: why, naming the lock file
};

// The lock file of a translation file: <folder>/Backup/<name>.lock, a derived
// name (derivednames.h).
QString LockPathOf(const QString& FileName);

// The lock of one translation file, released when it goes.
class TFileLock {
public:
  explicit TFileLock(const QString& FileName);
  ~TFileLock();
  TFileLock(TFileLock&& Other) noexcept;
  TFileLock& operator=(TFileLock&& Other) noexcept;
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  // Takes the lock when no live program holds it: a free lock file, or one left
  // by a program that ended, becomes ours; a missing one is created. Acquired
  // again when this object holds it already.
  TLockResult Acquire();
  // Gives the lock up and removes its file, only when this object holds it and
  // the file in its place is still the one it holds.
  void Release();
  bool IsHeld() const { return Fd >= 0; }
  QString Path() const { return LockPath; }

private:
  QString LockPath;
  int Fd = -1;
};

// Who holds a lock, to follow a name in a message: " (processo 123)", or
// " (processo 123 sul computer pc2)" for another computer; empty when not known.
QString LockHolderText(const TLockOwner& Owner);

// The message for a translation file whose lock another program holds, which
// then opens it read-only.
QString LockHeldMessage(const QString& FileName, const TLockOwner& Owner);
