#pragma once
// The steps of the commands on the language files that need no window: the
// checks and questions before a file is made or deleted, and the copy or
// deletion itself, each telling the user when it cannot be done.

#include "core/filelock.h"
#include "session/translationsession.h"

#include <QString>
#include <optional>

// True when the language file exists; otherwise Open's warning names it.
bool CheckLangFileExists(const QString& Path);

// Takes the lock of a language file that a command is about to delete or to
// create, into Lock, so that no other program opens the file before the
// command ends; the file open in the session is under its lock already. False,
// with a warning that names the holder and what is Refused, when another
// program holds it. A lock that cannot be taken at all does not stop the
// command, as it does not stop an open.
bool LockForCommand(const TTranslationSession& Session, const QString& Path, const QString& Refused,
                    std::optional<TFileLock>& Lock);

// Asks for the name of a new language file made from Source, listed as
// Caption, and makes it as a copy of Source in its folder, under its lock.
// Returns the new file's name; empty, with a warning when it could not be made,
// when none was made.
QString CopyIntoNewLangFile(const TTranslationSession& Session, const QString& Source,
                            const QString& Caption);
// Asks whether the language file listed as Caption is to be removed.
bool AskDeleteLangFile(const QString& Caption);
// Deletes a file once its backup copy is there: false, with a warning, when
// either cannot be done.
bool DeleteWithBackup(const QString& Path);
