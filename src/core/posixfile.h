#pragma once
// Small pieces of file handling on descriptors, for the files that must reach
// the disk at a known moment, and for the program's own files in Backup/ (the
// lock, the journal and its copies, the backup copies): those are opened
// without following a link and only when they are regular files, and a new one
// is created under a name that nothing holds yet, so that a link or a pipe
// planted in their place never leads a write to another file or blocks the
// program.

#include "core/error.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/types.h>

// The system's reason for an errno value.
QString SystemReason(int Errno);
// Writes every byte at the descriptor's position, going on after partial
// writes and interruptions. False with errno set when a write fails.
bool WriteAllTo(int Fd, QByteArrayView Bytes);
// Writes to a descriptor a piece at a time: the bytes added are held until a
// piece is full, so that a long run of lines never stands whole in memory.
// After a failed write the rest is passed over, and Errno keeps why.
class TPieceWriter {
public:
  explicit TPieceWriter(int Descriptor, QByteArray First = {});
  void Add(const QByteArray& Bytes);
  // Writes what is held. False when any write failed.
  bool Finish();
  // The bytes written so far.
  qint64 Written() const { return Done; }
  int Errno = 0;

private:
  void WritePending();

  static constexpr qsizetype Piece = 256 << 10;
  int Fd;
  QByteArray Pending;
  qint64 Done = 0;
  bool Failed = false;
};
// Reads from the descriptor's position to the end, going on after
// interruptions. False with errno set when a read fails.
bool ReadAllFrom(int Fd, QByteArray& Bytes);
// Reads from the descriptor's position to the end a piece at a time and gives
// each line ended by LF, without it, to Take as soon as it is whole; Rest gets
// what follows the last LF (a line cut off, or nothing). A file is never held
// whole. False with errno set when a read fails.
bool ReadLinesFrom(int Fd, const std::function<void(QByteArrayView Line)>& Take, QByteArray& Rest);
// Makes the entries of a folder (a file created, renamed or removed in it)
// durable, as far as the file system supports it. False with errno set when
// the folder cannot be opened or its entries cannot be written to the disk.
bool SyncFolder(const QString& Folder);
// Test seam: a function run with the folder before every folder sync; when it
// returns false, the sync fails as with an I/O error. An empty one removes it.
void SetFolderSyncHookForTests(std::function<bool(const QString&)> Hook);
// Creates a folder, in a folder that exists, unless it is there; a folder
// created is made durable in its parent. False with errno set on failure.
bool MakeFolderDurably(const QString& Folder);

// A file opened by the functions below: its descriptor, or -1 and why it was
// not opened, naming it (NotAFile, with no system error, when the kind of the
// entry was refused).
struct TOpenedFile {
  int Fd = -1;
  TError Error;
  bool IsOpen() const { return Fd >= 0; }
};
// Opens one of the program's own files with the flags of open(2), only when it
// is a regular file: a symbolic link in the last part of the path is refused
// rather than followed, and a pipe, a socket, a device or a folder is refused
// without waiting on it.
TOpenedFile OpenOwnFile(const QString& Path, int Flags, mode_t Mode = 0666);
// Creates a new regular file with the flags of open(2) (O_CREAT and O_EXCL
// added); refused when anything has the name already, a link (dangling or not)
// included.
TOpenedFile CreateExclusively(const QString& Path, int Flags, mode_t Mode);

// True when the folder holds an entry of the path's name, of any kind: a
// link is not followed, so a dangling link counts too.
bool EntryExists(const QString& Path);
// Gives an entry of any kind (a file, a link, a pipe, a folder) a new name in
// the same file system, never over an entry that exists. Fails naming From,
// with the system's reason alone as its text.
TResult<> RenameWithoutReplacing(const QString& From, const QString& To);
// Copies a regular file (or the file a link names) into a file created
// exclusively under Target, with the source's permissions and writable by its
// owner, durably. Never replaces or follows anything at Target; a copy that
// fails half-way is removed. Fails naming the file that could not be read or
// written, its text the name in quotes and the reason.
TResult<> CopyFileExclusively(const QString& Source, const QString& Target);
