#pragma once
// What changed between two texts, word by word: the longest common sequence of
// words (runs of letters and digits), of blanks and of single other characters,
// and the parts of each text that are not in it.

#include <QString>
#include <vector>

// A run of a text: in both texts, or only in this one (Changed).
struct TDiffPart {
  QString Text;
  bool Changed = false;
  friend bool operator==(const TDiffPart&, const TDiffPart&) = default;
};

struct TWordDiff {
  std::vector<TDiffPart> Old; // the old text, its removed words Changed
  std::vector<TDiffPart> New; // the new text, its added words Changed
};

// The words of a text in their order: each run of letters, digits and "_", each
// run of blanks (codes 32 and below), and every other character on its own.
// Joined, they give the text back.
std::vector<QString> SplitWords(const QString& Text);

// The word diff of two texts. Adjacent parts of one kind are joined, so the
// parts alternate between kept and Changed. Between texts so long that the
// comparison of every pair of words would cost too much, everything between
// their common start and end is Changed.
TWordDiff WordDiff(const QString& Old, const QString& New);
