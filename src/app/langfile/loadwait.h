#pragma once
// The wait of a load of the string table: the wait window with the progress,
// the rows built so far shown, and the window kept responsive.

#include "common/untPlatform.h"
#include "core/tablebuilder.h"
#include "session/translationsession.h"
#include "ui/stringview.h"

#include <QElapsedTimer>
#include <QWidget>
#include <optional>
#include <vector>

// Keeps the table unpainted while it lives.
class TBatchUpdate {
public:
  explicit TBatchUpdate(TStringView* Table) : View(Table) { View->BeginUpdate(); }
  ~TBatchUpdate() { View->EndUpdate(); }
  TBatchUpdate(const TBatchUpdate&) = delete;
  TBatchUpdate& operator=(const TBatchUpdate&) = delete;

private:
  TStringView* View;
};

// The caption of the wait window of a load or a save.
const QString& WaitCaption();

// Tells a long loop when to let the window breathe.
class TMessagePacer {
public:
  TMessagePacer();
  bool Due() const;
  // Runs Process, and sets when it is due again.
  void Run(const std::function<void()>& Process);

private:
  QElapsedTimer Clock;
  qint64 Next;
};

// The wait begins when the session empties the table for the load: the
// questions that come before it (about an interrupted session) are asked
// without it. While it lasts the controls Frozen are disabled.
class TLoadWait {
public:
  TLoadWait(TTranslationSession& Session, QWidget* Owner, std::vector<QWidget*> Frozen);
  ~TLoadWait() { End(); }
  TLoadWait(const TLoadWait&) = delete;
  TLoadWait& operator=(const TLoadWait&) = delete;
  // The progress of the load: the rows built so far are shown, and the wait
  // window and the pending messages follow, at a pace.
  TBuildProgress Progress();
  // Ends the wait; the wait window stays until closed.
  void End();

private:
  TTranslationSession& Session;
  QMetaObject::Connection Begin;
  std::optional<THourglass> Hourglass;
  TMessagePacer Pacer;
};
