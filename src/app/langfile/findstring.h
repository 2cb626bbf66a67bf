#pragma once
// The lookup of one identifier in a language file as the window does it.

#include <QString>

// The value of the first definition of Id in the file, read afresh from disk
// while pending window messages go on being processed; empty when the file
// does not exist, when no definition matches, or on failure (reported).
QString FindStringById(const QString& FileName, const QString& Id);
