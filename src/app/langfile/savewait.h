#pragma once
// The wait of a long save: the window keeps painting while the rows are
// written, and a save that lasts shows the wait window with its progress.

#include "app/langfile/loadwait.h"
#include "core/tablewriter.h"

#include <QElapsedTimer>
#include <QWidget>
#include <optional>

class TSaveWait {
public:
  explicit TSaveWait(QWidget* Owner);
  // Closes the wait window when it was shown.
  ~TSaveWait();
  TSaveWait(const TSaveWait&) = delete;
  TSaveWait& operator=(const TSaveWait&) = delete;
  // The progress of the save, as the rows are written.
  TWriteProgress Progress();

private:
  void Show(qsizetype Rows, qsizetype RowCount);

  QWidget* Window;
  QElapsedTimer Clock;
  TMessagePacer Pacer;
  std::optional<THourglass> Hourglass;
};
