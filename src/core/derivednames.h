#pragma once
// The names that the program derives from a file's name: the temporary file of
// a save beside the file, and in its backup folder the backup copies, the
// journal with its temporary file and its kept copies, and the lock.
//
// A derived name is the name (or its stem) with a suffix, as long as that fits
// the file system's limit on the length of a name. When it would not, the short
// form takes its place: as much of the start of the name as leaves room, "~",
// the first 16 hex digits of the SHA-256 of the whole name, and the suffix. So
// any file that exists, however long its name, can be saved, backed up,
// journaled and locked, and one name always gives the same derived names.

#include <QString>

// The longest name, in bytes, that the file system of a folder takes; of the
// folder it lies in when the folder does not exist yet.
int NameLimitOf(const QString& Folder);

// Stem + Suffix when that takes no more than Limit bytes, otherwise its short
// form; empty when even the short form would be longer (a suffix that leaves
// no room).
QString DerivedName(const QString& Stem, const QString& Suffix, int Limit);

// The path of one of the program's own files for a file: in the file's backup
// folder, the file's name with the suffix.
QString OwnFilePathOf(const QString& FileName, const QString& Suffix);
