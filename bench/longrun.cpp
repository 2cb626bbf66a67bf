/*
 * Drives the main window through its own open, apply and save handlers, over and over on one file,
 * and prints samples of time and memory on the way. The file's row in the list and the rows worth
 * editing are found once and reused in later cycles. A file that is not listed or does not open
 * ends the run at once, while a failed save is counted and the run goes on.
 */
#include "longrun.h"

#include "app/frmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmapCache>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int StatusNoDefault = 4;

// A failed open or a short write ends the process through qFatal, so the run does not start on
// incomplete files.
void WriteBytes(const QString& Path, const QByteArray& Bytes) {
  QFile File(Path);
  if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
    qFatal("cannot write %s", qPrintable(Path));
}

double ResidentMegabytes() {
  QFile Statm(QStringLiteral("/proc/self/statm"));
  if (!Statm.open(QIODevice::ReadOnly))
    return 0;
  // The second field is the resident size in pages: 25600 pages of 4096 bytes give 100 MB.
  const QList<QByteArray> Fields = Statm.readAll().split(' ');
  return Fields.size() > 1
             ? double(Fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)
             : 0;
}

// The bytes that the program has allocated and not freed.
double HeapMegabytes() {
  return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

int RowOfFile(const TFormMain& Main, const QString& Name) {
  for (int I = 0; I < Main.lvLangFiles->RowCount(); ++I)
    if (TListView::Caption(Main.lvLangFiles->Row(I)) == Name)
      return I;
  return -1;
}

// The rows that hold an identifier with a default string: those an edit goes to.
std::vector<int> TranslatableRows(const TFormMain& Main) {
  std::vector<int> Rows;
  for (int I = 0; I < Main.lvStrings->RowCount(); ++I)
    if (Main.lvStrings->ImageIndex(I) != StatusNoDefault)
      Rows.push_back(I);
  return Rows;
}

} // namespace

int RunLongRun(TFormMain& Main, const QString& Folder, const QByteArray& Default,
               const QByteArray& Translation, int Cycles, int Interval) {
  const QString Name = QStringLiteral("Italiano.paslng");
  const QString Path = QDir(Folder).filePath(Name);
  // Both files must be on disk before the list is refreshed, as FileRow is looked up in that list.
  WriteBytes(QDir(Folder).filePath(QStringLiteral("Lingua.deflng")), Default);
  WriteBytes(Path, Translation);
  Main.RefreshLangFiles();
  Main.OpenDefaultFile();
  const int FileRow = RowOfFile(Main, Name);
  if (FileRow < 0) {
    std::fprintf(stderr, "%s is not listed\n", qPrintable(Name));
    return 1;
  }

  int Failures = 0;
  std::vector<int> Rows;
  QElapsedTimer Clock;
  Clock.start();
  qint64 LastTime = 0;
  int LastCycle = 0;
  std::printf("long run: open, apply and save %d times over a default file of %lld lines and a "
              "translation of %lld lines\n",
              Cycles, static_cast<long long>(Default.count('\n')),
              static_cast<long long>(Translation.count('\n')));
  std::printf("%7s %10s %14s %12s %10s\n", "cycle", "total s", "ms per cycle", "resident MB",
              "heap MB");
  for (int Cycle = 1; Cycle <= Cycles; ++Cycle) {
    Main.lvLangFiles->SelectRow(FileRow);
    Main.btnOpenClick();
    if (Rows.empty())
      Rows = TranslatableRows(Main);
    if (Rows.empty() || Main.strCurFile != Path) {
      std::fprintf(stderr, "cycle %d: the file did not open\n", Cycle);
      return Failures + 1;
    }
    // The factor scatters the edits over the table: with 3000 entries, cycle 1 takes entry 1919
    // and cycle 2 entry 838. The row is selected before the text is set because Apply works on the
    // selected row.
    Main.lvStrings->SelectRow(Rows[size_t(Cycle * 7919) % Rows.size()]);
    const QString Text = QStringLiteral("Testo del giro %1").arg(Cycle);
    Main.memEditString->SetText(Text);
    Main.btnApplyClick();
    Main.btnSaveClick();
    if (!Main.blnSaved) {
      std::fprintf(stderr, "cycle %d: the save failed\n", Cycle);
      ++Failures;
    }
    // What the window's message loop does between two commands of the user.
    QCoreApplication::processEvents();
    // Cycle 1 is sampled as a start to compare with; with an Interval of 100 the next sample
    // averages the 99 cycles since. Interval must not be zero.
    if (Cycle == 1 || Cycle % Interval == 0) {
      const qint64 Now = Clock.elapsed();
      std::printf("%7d %10.1f %14.1f %12.1f %10.1f\n", Cycle, double(Now) / 1000.0,
                  double(Now - LastTime) / (Cycle - LastCycle), ResidentMegabytes(),
                  HeapMegabytes());
      std::fflush(stdout);
      LastTime = Now;
      LastCycle = Cycle;
    }
  }
  // The styles keep pictures of the controls they drew (the scroll bars at each
  // position) in Qt's pixmap cache, up to its limit; without them the heap is
  // what the program itself holds.
  QPixmapCache::clear();
  std::printf("heap without Qt's pixmap cache (limit %d KB): %.1f MB\n", QPixmapCache::cacheLimit(),
              HeapMegabytes());
  QFile Saved(Path);
  // The closing quote and semicolon keep a search for cycle 10 from matching the text of cycle
  // 100.
  if (!Saved.open(QIODevice::ReadOnly) ||
      !Saved.readAll().contains(QStringLiteral("'Testo del giro %1';").arg(Cycles).toLatin1())) {
    std::fprintf(stderr, "the last edit is not in the saved file\n");
    ++Failures;
  }
  return Failures;
}
