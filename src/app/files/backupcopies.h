#pragma once
// Numbered backup copies of a file in the folder "Backup" beside it.

#include <QString>

// Copies a file into its backup folder under its next free backup name; with
// ShowMessages, says how it went. Returns why the copy could not be made;
// empty when it was made, or when there is no such file to copy.
QString MakeBackupCopy(const QString& FileName, bool ShowMessages);
// A silent backup copy of a file that is about to be deleted or replaced:
// true when the copy was made.
bool BackupBeforeReplacing(const QString& FileName);
// A backup of every translation file of Folder, silent unless copies cannot
// be made: that is said once for them all.
void BackupLangFolder(const QString& Folder);
