#pragma once
// Beside the edit box: the suggestions for the selected row, numbered, each
// with how often it is used and, when it was given to another reference text,
// that text with its words that differ in brackets; under them, after an apply,
// the offer to apply the same text to the untranslated rows with the same
// reference text. Ctrl+1 to Ctrl+3 choose a suggestion, Ctrl+Shift+A takes the
// offer; a double click chooses too.

#include "core/suggestions.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <array>

class TReusePane : public QFrame {
  Q_OBJECT
public:
  explicit TReusePane(QWidget* Parent);

  void ShowSuggestions(const std::vector<TSuggestion>& Suggestions);
  // The list looks disabled while no row can be edited; the offer stays.
  void EnableSuggestions(bool Enable);
  // The text of the suggestion of Number (0 for the first); empty when there is none.
  QString Suggestion(int Number) const;
  // Shows the offer to apply the text just applied to Rows more rows.
  void Offer(qsizetype Rows);
  void Withdraw();
  bool Offered() const { return actApplyAlike->isEnabled(); }

  QLabel* labSuggestions = nullptr;
  QListWidget* lstSuggestions = nullptr;
  QLabel* lnkApplyAlike = nullptr;
  std::array<QAction*, 3> actTakeSuggestion{};
  QAction* actApplyAlike = nullptr;

signals:
  void SuggestionChosen(int Number);
  void ApplyAlikeChosen();

private:
  std::vector<QString> Texts;
};
