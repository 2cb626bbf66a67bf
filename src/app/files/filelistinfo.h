#pragma once
// What the language file list reads of the folder and of its files, as the
// window shows it.

#include "core/error.h"
#include "core/linecount.h"

#include <QString>

// Names the files of the folder that match the pattern but cannot be listed or
// opened, because their names are not valid in the encoding of file names;
// false when there are none.
bool ShowUndecodableFileNames(const QString& Folder, const QString& Pattern);
// Counts the lines of a file under the hourglass, with the pending messages
// processed before its first piece is read and then at a pace.
TResult<TLineCount> CountLinesResponsively(const QString& FileName);
