#include "app/editing/otherlanguagesreader.h"

#include "core/paths.h"

#include <QPromise>
#include <memory>

namespace {

// The quiet time after a change on disk before the files are read again.
constexpr int SettleMs = 100;

} // namespace

TOtherLanguagesReader::TOtherLanguagesReader(QObject* Parent) : QObject(Parent), Disk(this) {
  Pool.setMaxThreadCount(1);
  Settle.setSingleShot(true);
  Settle.setInterval(SettleMs);
  connect(&Settle, &QTimer::timeout, this, &TOtherLanguagesReader::Start);
  // Not early: a file read again a moment too soon would still hold its bytes.
  ReadSettled.setSingleShot(true);
  ReadSettled.setTimerType(Qt::PreciseTimer);
  connect(&ReadSettled, &QTimer::timeout, this, &TOtherLanguagesReader::Start);
  connect(&Watcher, &QFutureWatcher<TOtherLanguages>::finished, this,
          &TOtherLanguagesReader::Finished);
  connect(&Disk, &QFileSystemWatcher::directoryChanged, &Settle, qOverload<>(&QTimer::start));
  connect(&Disk, &QFileSystemWatcher::fileChanged, &Settle, qOverload<>(&QTimer::start));
}

TOtherLanguagesReader::~TOtherLanguagesReader() {
  Pool.waitForDone();
}

void TOtherLanguagesReader::Follow(const QString& File) {
  if (File == OpenFile) {
    ReadAgainIfChanged();
    return;
  }
  OpenFile = File;
  Folder = File.isEmpty() ? QString() : WithoutTrailingSeparators(FolderPart(File));
  Known.clear();
  WatchFiles();
  emit Read();
  Start();
}

void TOtherLanguagesReader::ReadAgainIfChanged() {
  if (!IsReading() && AnyChangedOnDisk(Known))
    Start();
}

void TOtherLanguagesReader::Start() {
  Settle.stop();
  ReadSettled.stop();
  if (Running) {
    Queued = true;
    return;
  }
  Queued = false;
  if (OpenFile.isEmpty())
    return;
  Running = true;
  auto Promise = std::make_shared<QPromise<TOtherLanguages>>();
  Watcher.setFuture(Promise->future());
  Promise->start();
  Pool.start([Promise, Folder = Folder, OpenFile = OpenFile, Known = Known] {
    Promise->addResult(ReadOtherLanguages(Folder, OpenFile, Known));
    Promise->finish();
  });
}

void TOtherLanguagesReader::Finished() {
  Running = false;
  const QFuture<TOtherLanguages> Done = Watcher.future();
  // A reading for a folder left meanwhile is of no use: the queued one follows.
  if (!Queued && Done.resultCount() > 0) {
    Known = Done.result();
    WatchFiles();
    if (const auto Left = TimeUntilReadSettled(Known))
      ReadSettled.start(*Left);
    emit Read();
  }
  if (Queued)
    Start();
}

// The folder tells of files added, removed or replaced; each file of writes
// made into it.
void TOtherLanguagesReader::WatchFiles() {
  if (const QStringList Watched = Disk.files() + Disk.directories(); !Watched.isEmpty())
    Disk.removePaths(Watched);
  if (Folder.isEmpty())
    return;
  QStringList Paths{Folder};
  for (const TOtherLanguage& Language : Known)
    Paths.append(Language.FileName);
  Disk.addPaths(Paths);
}
