#pragma once
// Pieces of a path. Paths use "/" and are carried without a trailing separator.

#include <QString>

// The folder part of a path: up to and including its last "/".
QString FolderPart(const QString& Path);
// The file-name part of a path: after its last "/".
QString FileNamePart(const QString& Path);
// The extension of a file name: from its last dot on, or empty.
QString ExtensionOf(const QString& FileName);
// The path without any trailing "/".
QString WithoutTrailingSeparators(const QString& Path);
