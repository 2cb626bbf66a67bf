/*
 * Feeds the row writer's progress reports to the wait window and runs pending messages whenever
 * Pacer is due; the window appears at the first such report 250 ms or more after construction.
 */
#include "app/langfile/savewait.h"

#include "ui/frmWait.h"

namespace {

// A save shorter than this shows no wait window, which would only flash.
constexpr qint64 ShowWaitAfterMs = 250;

const QString SaveActivity = QStringLiteral("Salvataggio delle stringhe in corso");

} // namespace

TSaveWait::TSaveWait(QWidget* Owner) : Window(Owner) {
  Clock.start();
}

TSaveWait::~TSaveWait() {
  if (Hourglass)
    FormWait->close();
}

TWriteProgress TSaveWait::Progress() {
  // The callback holds this object's address, so it must not be called after the object is gone.
  return [this](qsizetype Rows, qsizetype RowCount) {
    if (Pacer.Due())
      Pacer.Run([&] { Show(Rows, RowCount); });
  };
}

void TSaveWait::Show(qsizetype Rows, qsizetype RowCount) {
  if (!Hourglass && Clock.elapsed() >= ShowWaitAfterMs) {
    Hourglass.emplace();
    FormWait->ShowWait(Window, WaitCaption());
    FormWait->SetActivity(SaveActivity);
  }
  if (Hourglass)
    FormWait->SetProgress(Rows, RowCount);
  ProcessMessages();
}
