#include "core/worddiff.h"

#include <algorithm>

namespace {

// Beyond this many pairs of words, the middle of two texts is taken as changed
// whole rather than compared pair by pair.
constexpr qsizetype MostComparedPairs = 4'000'000;

enum class TCharClass { Word, Blank, Other };

TCharClass ClassOf(QChar Char) {
  if (Char.unicode() <= 32)
    return TCharClass::Blank;
  if (Char.isLetterOrNumber() || Char == QLatin1Char('_'))
    return TCharClass::Word;
  return TCharClass::Other;
}

// Appends a run to the parts, joined with the last one when it is of its kind.
void AddPart(std::vector<TDiffPart>& Parts, const QString& Text, bool Changed) {
  if (!Parts.empty() && Parts.back().Changed == Changed)
    Parts.back().Text += Text;
  else
    Parts.push_back({Text, Changed});
}

void AddWords(std::vector<TDiffPart>& Parts, const std::vector<QString>& Words, size_t From,
              size_t To, bool Changed) {
  for (size_t Index = From; Index < To; ++Index)
    AddPart(Parts, Words[Index], Changed);
}

// Which words of the middles A[0..N) and B[0..M) (after the common start) are
// in their longest common sequence, by the classic table of common lengths.
void DiffMiddle(const std::vector<QString>& A, const std::vector<QString>& B, size_t Start,
                size_t EndA, size_t EndB, TWordDiff& Diff) {
  const size_t N = EndA - Start;
  const size_t M = EndB - Start;
  if (qsizetype(N) * qsizetype(M) > MostComparedPairs) {
    AddWords(Diff.Old, A, Start, EndA, true);
    AddWords(Diff.New, B, Start, EndB, true);
    return;
  }
  // Common[i][j]: the length of the longest common sequence of A from i and B from j.
  std::vector<int> Common((N + 1) * (M + 1), 0);
  const auto At = [M, &Common](size_t I, size_t J) -> int& { return Common[I * (M + 1) + J]; };
  for (size_t I = N; I-- > 0;)
    for (size_t J = M; J-- > 0;)
      At(I, J) = A[Start + I] == B[Start + J] ? At(I + 1, J + 1) + 1
                                              : std::max(At(I + 1, J), At(I, J + 1));
  size_t I = 0;
  size_t J = 0;
  while (I < N && J < M) {
    if (A[Start + I] == B[Start + J]) {
      AddPart(Diff.Old, A[Start + I++], false);
      AddPart(Diff.New, B[Start + J++], false);
    } else if (At(I + 1, J) >= At(I, J + 1)) {
      AddPart(Diff.Old, A[Start + I++], true);
    } else {
      AddPart(Diff.New, B[Start + J++], true);
    }
  }
  AddWords(Diff.Old, A, Start + I, EndA, true);
  AddWords(Diff.New, B, Start + J, EndB, true);
}

} // namespace

std::vector<QString> SplitWords(const QString& Text) {
  std::vector<QString> Words;
  qsizetype Start = 0;
  for (qsizetype Index = 1; Index <= Text.size(); ++Index) {
    const TCharClass Class = ClassOf(Text[Start]);
    if (Index < Text.size() && Class != TCharClass::Other && ClassOf(Text[Index]) == Class)
      continue;
    Words.push_back(Text.mid(Start, Index - Start));
    Start = Index;
  }
  return Words;
}

TWordDiff WordDiff(const QString& Old, const QString& New) {
  const std::vector<QString> A = SplitWords(Old);
  const std::vector<QString> B = SplitWords(New);
  // The common start and end need no table.
  size_t Start = 0;
  while (Start < A.size() && Start < B.size() && A[Start] == B[Start])
    ++Start;
  size_t EndA = A.size();
  size_t EndB = B.size();
  while (EndA > Start && EndB > Start && A[EndA - 1] == B[EndB - 1]) {
    --EndA;
    --EndB;
  }
  TWordDiff Diff;
  AddWords(Diff.Old, A, 0, Start, false);
  AddWords(Diff.New, B, 0, Start, false);
  DiffMiddle(A, B, Start, EndA, EndB, Diff);
  AddWords(Diff.Old, A, EndA, A.size(), false);
  AddWords(Diff.New, B, EndB, B.size(), false);
  return Diff;
}
