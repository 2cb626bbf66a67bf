#pragma once
// Suggestions for a row from the translations already given in its file: to
// the same reference text, then to reference texts that fold alike (case,
// blanks and final punctuation set aside), then to reference texts whose
// words are alike enough; best first, each with how often it is used.

#include "core/referenceindex.h"

#include <vector>

enum class TSuggestionLevel { Same, Folded, Near };

struct TSuggestion {
  QString Text; // the translation, as the table stores it
  int Uses = 0; // the rows of its reference text that have it
  TSuggestionLevel Level = TSuggestionLevel::Same;
  QString Reference;            // the literal text of that reference text
  int Percent = 100;            // how alike it is to the row's own
  std::vector<TWord> Differing; // its words that the row's own does not share
};

// The least likeness of the reference texts of the last level.
constexpr int NearPercent = 75;

// At most Limit suggestions for a row: the translations of the other rows, each
// text once, at its best level. Within a level the more used come first; among
// near reference texts the more alike first.
std::vector<TSuggestion> SuggestionsFor(const TReferenceIndex& Index, qsizetype Row,
                                        qsizetype Limit);
