/*
 * Finds the program's folder from the executable's path, unless a folder set for tests overrides
 * it.
 */
#include "common/untSpecialPaths.h"

#include "common/untGlobal.h"

#include <QCoreApplication>

namespace {
QString TestAppFolder;
}

QString TSpecialPaths::AppFolder() const {
  if (!TestAppFolder.isEmpty())
    return TestAppFolder;
  return Global->RemoveTrailingBackslashes(FolderPart(ExecutablePath()));
}

void TSpecialPaths::SetAppFolderForTests(const QString& Folder) { TestAppFolder = Folder; }

// Needs the QCoreApplication object to exist already.
QString TSpecialPaths::ExecutablePath() { return QCoreApplication::applicationFilePath(); }
