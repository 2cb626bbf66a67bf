#pragma once
// What the tests of the core share: a temporary folder to write files into, and
// the bytes of files.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <vector>

// A temporary folder, removed with everything in it when this goes.
class TTempFolder {
public:
  QString Path() const { return Dir.path(); }
  QString FilePath(const QString& Name) const { return Dir.filePath(Name); }
  // Writes bytes into a file of the folder (a relative name, with its folders
  // created) and returns its path.
  QString Write(const QString& Name, const QByteArray& Bytes) const;
  // Copies a fixture file of tests/fixtures into the folder.
  QString CopyFixture(const QString& FixtureName, const QString& Name = QString()) const;

private:
  QTemporaryDir Dir;
};

// The bytes of a file; empty when it cannot be read.
QByteArray ReadBytes(const QString& Path);
// Bytes from Windows-1252 text given as a UTF-8 literal, lines joined with CR LF
// and a CR LF after the last one.
QByteArray AnsiLines(const std::vector<QString>& Lines);
bool RunningAsRoot();
