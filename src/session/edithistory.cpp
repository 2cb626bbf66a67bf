#include "session/edithistory.h"

#include <utility>

qsizetype TEditStep::FirstRow() const {
  if (!Rows.empty())
    return Rows.front().Index;
  return Marks.empty() ? -1 : Marks.front().Index;
}

void TEditHistory::Clear(bool Saved) {
  Steps.clear();
  Position = 0;
  SavedAt = Saved ? std::optional<size_t>(0) : std::nullopt;
}

void TEditHistory::ForgetUndone() {
  Steps.resize(Position);
  // A save made at a step that is now gone can never be walked back to.
  if (SavedAt && *SavedAt > Position)
    SavedAt.reset();
}

void TEditHistory::Push(TEditStep Step) {
  ForgetUndone();
  Steps.push_back(std::move(Step));
  ++Position;
}

TEditStep& TEditHistory::StepBack() {
  return Steps[--Position];
}

TEditStep& TEditHistory::StepForward() {
  return Steps[Position++];
}
