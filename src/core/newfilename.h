#pragma once
// The name of a new translation file, from the name the user typed.

#include <QString>

// Only the last part of the typed name counts (after its last "/" or "\"), so
// that no typed name leaves the language folder; ".paslng" is appended unless
// the name ends in it exactly (case respected). Empty when the typed name
// cannot name a file in the folder ("." or "..").
QString NewLangFileName(const QString& Typed);
