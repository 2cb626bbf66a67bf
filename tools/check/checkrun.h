#pragma once
// One run of orvane-check: the files found, the check of each, and the exit
// status they give.

#include "checkoptions.h"
#include "core/filecheck.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct TFileOutcome {
  QString FileName;
  std::optional<TFileCheck> Check; // none when the file cannot be read
  QString Error;                   // why it cannot be read, as the run tells it
  QString Note; // why its spelling was not checked, when it was asked and could not be
};

struct TCheckRun {
  QString Folder;
  QString ReferenceFile;
  // Why nothing could be checked (the folder, the reference file, no
  // translation file); empty otherwise.
  QString Error;
  std::vector<TFileOutcome> Files;
};

enum TExitStatus { ExitComplete = 0, ExitIncomplete = 1, ExitFailure = 2 };

// Finds the files that the options name and checks each. Never throws for a
// file or folder that cannot be read: the run tells it.
TCheckRun RunChecks(const TCheckOptions& Options);

TExitStatus ExitStatusOf(const TCheckRun& Run, bool AllowUntranslated);
