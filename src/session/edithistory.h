#pragma once
// The history of the edits of an open file: every step (an apply, and later a
// replace or a propagation over many rows) is kept with the texts and statuses
// of its rows before and after, so that it can be undone and redone; and the
// step at which the table was last saved, so that walking back to it makes the
// table saved again.

#include "core/ansitext.h"

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

// One row of a step: the text and status that the row does not hold now, its
// text before the step while the step is done and after it while the step is
// undone. Undoing or redoing the step exchanges them with the row's. A replace
// over a million rows keeps a million of these, so they hold nothing else.
struct TRowEdit {
  qsizetype Index = -1;
  TAnsiText Text;
  int Status = 0;
};

// The review mark of a row that a step changed, held as TRowEdit holds a text:
// the mark the row does not have now. A mark is the reference text the row was
// translated against while it is to review; none while it is not.
struct TMarkEdit {
  qsizetype Index = -1;
  std::optional<QString> Earlier;
};

// A step: the rows it put texts into, and the review marks it changed.
struct TEditStep {
  std::vector<TRowEdit> Rows;
  std::vector<TMarkEdit> Marks;
  bool IsEmpty() const { return Rows.empty() && Marks.empty(); }
  // The row the step began with: its first text, or its first mark; -1 for
  // none.
  qsizetype FirstRow() const;
};

class TEditHistory {
public:
  // Forgets every step. Saved tells whether the table now holds what its file
  // holds (after an open or a save) or not (after edits restored from a
  // journal, which no step can take back).
  void Clear(bool Saved);
  // Forgets the steps that were undone, as the next Push does: a caller about
  // to make a large step lets theirs go first.
  void ForgetUndone();
  // Adds a step after the current one; the steps that were undone are gone.
  void Push(TEditStep Step);
  bool CanUndo() const { return Position > 0; }
  bool CanRedo() const { return Position < Steps.size(); }
  // The step to undo, the current one; the history moves back over it.
  TEditStep& StepBack();
  // The step to redo, the one after the current; the history moves over it.
  TEditStep& StepForward();
  // The table was saved at the current step.
  void MarkSaved() { SavedAt = Position; }
  // True when the table holds what its file held when last opened or saved.
  bool AtSaved() const { return SavedAt == Position; }

private:
  std::vector<TEditStep> Steps;
  size_t Position = 0; // the steps before it are done, the ones from it undone
  std::optional<size_t> SavedAt = 0;
};
