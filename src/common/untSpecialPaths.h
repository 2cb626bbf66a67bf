#pragma once

#include <QString>

class TSpecialPaths {
public:
  // The folder of the running program, without a trailing separator.
  QString AppFolder() const;
  // Points AppFolder at another folder (tests only); an empty text restores it.
  static void SetAppFolderForTests(const QString& Folder);
  // The full path of the running executable.
  static QString ExecutablePath();
};
