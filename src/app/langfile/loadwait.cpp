#include "app/langfile/loadwait.h"

#include "ui/frmWait.h"

#include <algorithm>

namespace {

// During a load the wait window shows the progress, the rows built so far
// appear, and pending messages are processed, at most every MinimumPauseNs.
// Processing them also lays out the rows added so far, which costs more as the
// table grows, so the pause after each processing is at least PauseFactor times
// as long as the processing took: the window stays responsive and the load
// stays linear.
constexpr qint64 MinimumPauseNs = 50'000'000;
constexpr qint64 PauseFactor = 8;

const QString WaitActivity = QStringLiteral("Lettura stringhe e confronto linguaggio in corso");

} // namespace

const QString& WaitCaption() {
  static const QString Caption = QStringLiteral("Traduttore per OrvaneInstaller Studio");
  return Caption;
}

TMessagePacer::TMessagePacer() : Next(MinimumPauseNs) {
  Clock.start();
}

bool TMessagePacer::Due() const {
  return Clock.nsecsElapsed() >= Next;
}

void TMessagePacer::Run(const std::function<void()>& Process) {
  const qint64 Start = Clock.nsecsElapsed();
  Process();
  const qint64 End = Clock.nsecsElapsed();
  Next = End + std::max(MinimumPauseNs, PauseFactor * (End - Start));
}

TLoadWait::TLoadWait(TTranslationSession& LoadSession, QWidget* Owner, std::vector<QWidget*> Frozen)
    : Session(LoadSession) {
  Begin = QObject::connect(&Session, &TTranslationSession::TableReset, Owner,
                           [this, Owner, Frozen = std::move(Frozen)] {
                             if (Hourglass)
                               return;
                             for (QWidget* Control : Frozen)
                               Control->setEnabled(false);
                             Hourglass.emplace();
                             FormWait->ShowWait(Owner, WaitCaption());
                             FormWait->SetActivity(WaitActivity);
                           });
}

TBuildProgress TLoadWait::Progress() {
  return [this](int64_t NonBlankLines, int64_t LineCount) {
    if (Pacer.Due())
      Pacer.Run([&] {
        Session.AnnounceAppendedRows();
        FormWait->SetProgress(NonBlankLines, LineCount);
        ProcessMessages();
      });
  };
}

void TLoadWait::End() {
  QObject::disconnect(Begin);
  Hourglass.reset();
}
