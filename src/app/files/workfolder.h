#pragma once
// The language folder that the window works on, how it is chosen at start, and
// the folders worked on before, kept between runs.

#include <QString>
#include <QStringList>

class TWorkFolder {
public:
  // The program's own folder until another is chosen.
  TWorkFolder();
  // The folder worked on, without a trailing separator.
  const QString& Path() const { return Folder; }
  // Chooses the folder at start from the program's arguments (the program's
  // name left out): the folder named there, taken from the working folder when
  // relative. Without one, the program's own folder when it holds a reference
  // file, else the last folder worked on when it is still there, else one that
  // the user picks. A bad argument is told, then passed over as if none had
  // been given; when the user picks none, the program's own folder stays.
  void ChooseAtStart(const QStringList& Arguments);
  // Works on Folder from now on, and remembers it as the most recent folder.
  void Choose(const QString& Folder);

private:
  QString Folder;
};

// The folders worked on, the most recent first, without those that are no
// longer there; at most MaxRecentFolders.
QStringList RecentFolders();
inline constexpr int MaxRecentFolders = 5;

// Lets the user pick a language folder, starting at Start; empty when none was
// picked.
QString PickLangFolder(const QString& Start);
// True when Folder can be worked on; otherwise a warning says why.
bool CheckLangFolder(const QString& Folder);
