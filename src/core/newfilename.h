#pragma once
// The name of a new translation file, from the name the user typed.

#include <QString>

// Only the last part of the typed name counts (after its last "/" or "\"), so
// that no typed name leaves the language folder; ".paslng" is appended unless
// the name ends in it exactly (case respected). Empty when the typed name
// cannot name a file in the folder ("." or "..").
QString NewLangFileName(const QString& Typed);

// Why a file of that name cannot be made in the folder: a clear text when the
// name is longer than the folder's file system takes; empty when it fits. Every
// name the program derives from a name that fits fits too (derivednames.h).
QString NameTooLongMessage(const QString& Folder, const QString& Name);
