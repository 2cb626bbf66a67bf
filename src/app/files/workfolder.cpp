/*
 * Decides which language folder the program works on and remembers it in the settings. At start
 * the candidates are tried in turn until one is usable, and the result goes through the same step
 * as a folder chosen later. That step puts the path into one full form before storing it, which
 * lets the recent list compare folders as plain text.
 */
#include "app/files/workfolder.h"

#include "common/untGlobal.h"
#include "common/untSpecialPaths.h"
#include "core/langfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString LastKey = QStringLiteral("Folders/Last");
const QString RecentKey = QStringLiteral("Folders/Recent");

// A folder as the program carries it: absolute, from the working folder when
// relative, without "." and ".." steps or a trailing separator.
QString FullFolderPath(const QString& Folder) {
  // Run from /srv, "lang/./it/" becomes "/srv/lang/it".
  return Global->RemoveTrailingBackslashes(QDir::cleanPath(QFileInfo(Folder).absoluteFilePath()));
}

QString OwnFolder() {
  return Global->RemoveTrailingBackslashes(Global->SpecialPaths()->AppFolder());
}

// The folder named by the arguments; empty, after saying why, when they name
// none that can be worked on.
QString ArgumentFolder(const QStringList& Arguments) {
  // An empty result does not end the start: ChooseAtStart goes on to the next candidate after the
  // warning.
  if (Arguments.size() > 1) {
    Global->ShowWarning(QStringLiteral("Uso: OrvaneTranslator [CARTELLA]\r\nSi può indicare al "
                                       "più una cartella dei file linguaggio."));
    return QString();
  }
  if (Arguments.isEmpty())
    return QString();
  const QString Folder = FullFolderPath(Arguments.first());
  return CheckLangFolder(Folder) ? Folder : QString();
}

// The last folder worked on, when it is still a folder.
QString LastFolder() {
  const QString Folder = QSettings().value(LastKey).toString();
  return !Folder.isEmpty() && QFileInfo(Folder).isDir() ? Folder : QString();
}

} // namespace

// Starts with the program's own folder, so there is a folder even if the user later cancels the
// choice. Global must exist before this object is built.
TWorkFolder::TWorkFolder() : Folder(OwnFolder()) {}

void TWorkFolder::ChooseAtStart(const QStringList& Arguments) {
  QString Chosen = ArgumentFolder(Arguments);
  // The program's own folder counts only when it holds a reference file; otherwise the last folder
  // is tried, and then the user is asked.
  if (Chosen.isEmpty() && !FindReferenceFile(OwnFolder()).isEmpty())
    Chosen = OwnFolder();
  if (Chosen.isEmpty())
    Chosen = LastFolder();
  if (Chosen.isEmpty())
    Chosen = PickLangFolder(QDir::homePath());
  if (!Chosen.isEmpty())
    Choose(Chosen);
}

void TWorkFolder::Choose(const QString& Chosen) {
  Folder = FullFolderPath(Chosen);
  QStringList Recent = RecentFolders();
  // Removing before prepending moves a known folder to the front without repeating it: A, B, C
  // becomes C, A, B when C is chosen.
  Recent.removeAll(Folder);
  Recent.prepend(Folder);
  QSettings Settings;
  // The list can be one over the limit after the prepend, so the oldest entry is cut here.
  Settings.setValue(RecentKey, Recent.mid(0, MaxRecentFolders));
  Settings.setValue(LastKey, Folder);
}

// Folders that no longer exist are skipped, and since Choose builds on this list, its next save
// forgets them too.
QStringList RecentFolders() {
  QStringList Folders;
  for (const QString& Folder : QSettings().value(RecentKey).toStringList())
    if (Folders.size() < MaxRecentFolders && QFileInfo(Folder).isDir() && !Folders.contains(Folder))
      Folders << Folder;
  return Folders;
}

QString PickLangFolder(const QString& Start) {
  QString Folder = Start;
  if (!PlatformChooseFolder(QStringLiteral("Scegliere la cartella dei file linguaggio"), Folder))
    return QString();
  return Folder;
}

bool CheckLangFolder(const QString& Folder) {
  const TResult<> Listable = RequireListableFolder(Folder);
  if (!Listable)
    Global->ShowWarning(QStringLiteral("Impossibile lavorare sulla cartella \"") + Folder +
                        QStringLiteral("\": ") + Listable.Error().Text + QLatin1Char('.'));
  return Listable.Ok();
}
