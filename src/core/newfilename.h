#pragma once
// The name of a new translation file, from the name the user typed.

#include <QString>

// Only the last part of the typed name counts (after its last "/" or "\"), so
// that no typed name leaves the language folder; ".paslng" is appended unless
// the name ends in it exactly (case respected). Empty when the typed name
// cannot name a file in the folder ("." or ".."), or when the name is so long
// that the file's backup names or the temporary file of a save could not be
// created beside it.
QString NewLangFileName(const QString& Typed);
