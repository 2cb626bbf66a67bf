#pragma once
// Small pieces of file handling on descriptors, for the files that must reach
// the disk at a known moment: the journal and the lock.

#include <QByteArray>
#include <QString>

// The system's reason for an errno value.
QString SystemReason(int Errno);
// Writes every byte at the descriptor's position, going on after partial
// writes and interruptions. False with errno set when a write fails.
bool WriteAllTo(int Fd, const QByteArray& Bytes);
// Makes the entries of a folder (a file created, renamed or removed in it)
// durable, as far as the file system supports it.
void SyncFolder(const QString& Folder);
// Creates a folder, in a folder that exists, unless it is there; a folder
// created is made durable in its parent. False with errno set on failure.
bool MakeFolderDurably(const QString& Folder);
