#pragma once
// Where the backup copies of a file go and under which name.

#include <QString>

// The backup folder of a file: the folder "Backup" beside it.
QString BackupFolderOf(const QString& FileName);

// The most characters that a backup name adds to a file name: "_" and the
// largest number.
constexpr int BackupNameGrowth = 11;

// The full path of the first free backup name for Name in Folder: Folder/Name,
// then Folder/Stem_1.Ext, Folder/Stem_2.Ext and so on, Ext being the part of
// Name from its last dot on. A folder of a candidate's name does not make it
// taken.
QString BackupName(const QString& Folder, const QString& Name);
