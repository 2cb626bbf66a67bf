#pragma once
// Small pieces of file handling on descriptors, for the files that must reach
// the disk at a known moment: the journal and the lock.

#include <QByteArray>
#include <QString>
#include <functional>

// The system's reason for an errno value.
QString SystemReason(int Errno);
// Writes every byte at the descriptor's position, going on after partial
// writes and interruptions. False with errno set when a write fails.
bool WriteAllTo(int Fd, const QByteArray& Bytes);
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
