#pragma once
// Where the backup copies of a file go and under which name.

#include <QString>

// The backup folder of a file: the folder "Backup" beside it.
QString BackupFolderOf(const QString& FileName);

// The full path of the first free backup name for Name in Folder: Folder/Name,
// then Folder/Stem_1.Ext, Folder/Stem_2.Ext and so on, Ext being the part of
// Name from its last dot on. A name is taken by any entry of the folder: a
// file, a folder, a link (also one that leads nowhere). Each candidate is a
// derived name (derivednames.h), so it fits the file system however long Name
// is; empty when no candidate can (an extension that leaves no room).
QString BackupName(const QString& Folder, const QString& Name);
