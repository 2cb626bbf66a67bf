#pragma once
// The other languages beside the open file, read off the window's thread: the
// window asks, goes on at once, and hears when they are ready. They are read
// again when such a file, or the folder, changes on disk, and when another file
// is opened.

#include "core/otherlanguages.h"

#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

class TOtherLanguagesReader : public QObject {
  Q_OBJECT
public:
  explicit TOtherLanguagesReader(QObject* Parent = nullptr);
  // Waits for a reading under way: it holds copies of what it needs, but its
  // result has nowhere to go.
  ~TOtherLanguagesReader() override;

  // Follows the translation files of the folder of OpenFile, except OpenFile;
  // an empty OpenFile follows none. The same file again only looks for changes.
  void Follow(const QString& OpenFile);
  // Reads again, in the background, when a file read has changed on disk since:
  // a look at the file system, nothing is read here.
  void ReadAgainIfChanged();

  // The other languages as last read; none before the first reading ends.
  const TOtherLanguages& Languages() const { return Known; }
  // True from a request, or a change seen on disk, until the reading that
  // answers it has ended.
  bool IsReading() const { return Running || Settle.isActive(); }
  // True while a file read before it settled waits to be read again once it
  // has: its values are known, its bytes are held until then.
  bool AwaitsSettling() const { return ReadSettled.isActive(); }

signals:
  // The other languages were read anew.
  void Read();

private:
  void Start();
  void Finished();
  void WatchFiles();

  QString OpenFile;
  QString Folder;
  TOtherLanguages Known;
  // A reading is under way; its result has not come yet.
  bool Running = false;
  // A request that came while a reading was under way: it starts when that ends.
  bool Queued = false;
  QThreadPool Pool;
  QFutureWatcher<TOtherLanguages> Watcher;
  QFileSystemWatcher Disk;
  // Changes on disk come in bursts (a save writes, renames, syncs): one reading
  // answers a burst.
  QTimer Settle;
  // Fires once the files read before they settled have settled.
  QTimer ReadSettled;
};
