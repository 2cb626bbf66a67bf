#pragma once
// The editing pane: the reference text, the saved text and the text being
// edited side by side under their labels, which give their lengths; Apply, Undo
// and Save with their pictures; the problems of the edited text; the syntax
// check box.

#include "core/checks.h"
#include "ui/controls.h"
#include "ui/reusepane.h"
#include "ui/reviewdiff.h"

#include <QCheckBox>

// The controls of the pane, named as the window names them.
struct TEditingControls {
  QFrame* pnlEditingMemos = nullptr;
  QLabel* labDefString = nullptr;
  QLabel* labOldString = nullptr;
  QLabel* labEditString = nullptr;
  TMemo* memDefString = nullptr;
  TMemo* memOldString = nullptr;
  TMemo* memEditString = nullptr;
  TButton* btnApply = nullptr;
  TButton* btnUndo = nullptr;
  TButton* btnSave = nullptr;
  QLabel* Image2 = nullptr;
  QLabel* Image3 = nullptr;
  QLabel* Image5 = nullptr;
  QCheckBox* chkCheckSintax = nullptr;
  // The problems of the edited text, between Save and the check box, with the
  // offer to double the apostrophes of the text: a link, and an item of the
  // edit box's context menu with its key, enabled while the link shows.
  QFrame* pnlEditProblems = nullptr;
  QLabel* labEditProblems = nullptr;
  QLabel* lnkDoubleApostrophes = nullptr;
  QAction* actDoubleApostrophes = nullptr;
  // The suggestions and the offer to apply alike, beside the edit box, of a
  // width of their own.
  TReusePane* pnlReuse = nullptr;
  // What changed in the reference text of a row to review, under the
  // reference text; hidden for any other row.
  TReviewDiffView* txtReviewDiff = nullptr;
};

class TEditingPane : public QFrame, public TEditingControls {
  Q_OBJECT
public:
  explicit TEditingPane(QWidget* Parent);

  // The three texts take a third of the width each, as high as the pane lets
  // them, with their labels above them; while what changed in the reference
  // text shows, it takes the lower half of the reference text's place.
  void ArrangeMemos();
  // The texts and Apply answer while a row that can be edited is shown; Apply
  // only when CanApply. The edit box looks disabled while it is.
  void EnableEditing(bool Enable, bool CanApply);
  // The labels' captions with the lengths of their texts. A text longer than
  // the reference text has its label red, and the reference label green.
  void ShowDefLength();
  void ShowOldLength();
  void ShowEditLength();

  // Empties the three texts.
  void ClearTexts();
  // Shows the problems of the edited text, and the offer to double its
  // apostrophes when CanDouble and a problem is one of syntax.
  void ShowProblems(const std::vector<TProblem>& Problems, bool CanDouble);

private:
  void CreateEditProblems();
  void CompareWithReference(QLabel* Label, const TMemo* Memo);
};
