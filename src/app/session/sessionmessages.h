#pragma once
// What the window tells and asks about the translation session: the failures
// of its steps, the edits of an interrupted session, a file held by another
// program, and a save over another program's changes.

#include "core/filelock.h"
#include "session/translationsession.h"

#include <QString>
#include <optional>

// Shows the failures of an operation of the session, each with the context of
// its step. RowFile: the file whose rows a failed load was reading.
void ReportSessionErrors(const TSessionErrors& Errors, const QString& RowFile = QString());
// True when an operation's failures include a load that closed the file.
bool LoadFailed(const TSessionErrors& Errors);

// Asks whether the edits of an interrupted session, left in the journal of a
// file, are to be restored.
bool AskRestoreJournal(const QString& FileName, const TJournalContent& Content);
// A file whose journal the user agreed to restore, under its lock, held since
// the question.
struct TAgreedRestore {
  QString File;
  TFileLock Lock;
};
// Offers the edits of interrupted sessions left in the journals of Files, file
// after file, until a restore is agreed to.
std::optional<TAgreedRestore> OfferInterruptedSessions(const QStringList& Files);
// Tells what a restore of a journal could not restore.
void ShowRestoreShortfall(const TRestoreShortfall& Shortfall);
// Tells that FileName opened read-only, since another program, Owner, holds its lock.
void ShowReadOnlyMessage(const QString& FileName, const TLockOwner& Owner);
// The warning that a file open read-only cannot be saved.
void ShowCannotSaveReadOnly(const QString& FileName);

// Asks whether the unsaved edits of FileName are to be saved: IDYES, IDNO or
// IDCANCEL.
int AskSaveUnsavedEdits(const QString& FileName);
// Before a save of the open file: true when it may be written, because it
// holds what the session last loaded or saved, or it is gone; or because
// another program changed it meanwhile and the user, asked, agreed to replace
// that version, of which a backup copy was then made.
bool MayReplaceFileOnDisk(const TTranslationSession& Session);
