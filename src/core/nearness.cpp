/*
 * Turns stored values into comparable words and measures how much two texts share. LiteralText
 * takes the text out of the code, FoldedText evens out case, blanks and ending, and WordsOf cuts a
 * text into words that keep their place in it. LikenessOf then works on two such word lists,
 * weighing words by their length so that long words count for more.
 */
#include "core/nearness.h"

#include "core/langformat.h"

#include <algorithm>

QString LiteralText(const QString& Value) {
  QString Literals;
  bool Found = false;
  ScanCode(Value, [&](qsizetype I, TCodePart Part) {
    if (Part == TCodePart::Quote)
      Found = true;
    else if (Part == TCodePart::Literal)
      Literals += Value[I];
    return true;
  });
  // Found is set by a quote, not by a character, so a value with only empty literals gives an
  // empty text rather than its code.
  return Found ? Literals : Value;
}

QString FoldedText(const QString& Text) {
  QString Folded;
  Folded.reserve(Text.size());
  bool PendingBlank = false;
  for (const QChar C : Text) {
    if (C.isSpace() || C.unicode() < 32) {
      // A blank is written only once a visible character follows it, and not at the start: "  A  B
      // " becomes "a b".
      PendingBlank = !Folded.isEmpty();
      continue;
    }
    if (PendingBlank)
      Folded += QLatin1Char(' ');
    PendingBlank = false;
    Folded += C.toLower();
  }
  static const QString FinalMarks = QStringLiteral(".:!?;\u2026");
  while (!Folded.isEmpty() && FinalMarks.contains(Folded.back()))
    Folded.chop(1);
  while (Folded.endsWith(QLatin1Char(' ')))
    Folded.chop(1);
  return Folded;
}

std::vector<TWord> WordsOf(const QString& Text) {
  std::vector<TWord> Words;
  for (qsizetype I = 0; I < Text.size();) {
    const QChar C = Text[I];
    if (C.isSpace() || C.unicode() < 32) {
      ++I;
      continue;
    }
    qsizetype End = I + 1;
    if (C.isLetterOrNumber())
      while (End < Text.size() && Text[End].isLetterOrNumber())
        ++End;
    Words.push_back({Text.mid(I, End - I).toLower(), I, End - I});
    I = End;
  }
  return Words;
}

qsizetype WordWeight(const std::vector<TWord>& Words) {
  qsizetype Weight = 0;
  for (const TWord& Word : Words)
    Weight += Word.Length;
  return Weight;
}

TLikeness LikenessOf(const std::vector<TWord>& Text, const std::vector<TWord>& Other) {
  // The heaviest common subsequence of words, by their characters.
  const size_t N = Text.size();
  const size_t M = Other.size();
  std::vector<qsizetype> Best((N + 1) * (M + 1), 0);
  const auto At = [M, &Best](size_t I, size_t J) -> qsizetype& { return Best[I * (M + 1) + J]; };
  for (size_t I = N; I-- > 0;)
    for (size_t J = M; J-- > 0;)
      At(I, J) = Text[I].Folded == Other[J].Folded ? At(I + 1, J + 1) + Text[I].Length
                                                   : std::max(At(I + 1, J), At(I, J + 1));
  TLikeness Likeness;
  const qsizetype Total = WordWeight(Text) + WordWeight(Other);
  // "open file" against "open folder" shares 4 of 8 + 10 characters: 200 * 4 / 18 = 44, and
  // "folder" is left as differing. Two texts without words count as equal, which also avoids
  // dividing by zero.
  Likeness.Percent = Total == 0 ? 100 : int(200 * At(0, 0) / Total);
  for (size_t I = 0, J = 0; J < M;) {
    if (I < N && Text[I].Folded == Other[J].Folded) {
      ++I;
      ++J;
    } else if (I < N && At(I + 1, J) >= At(I, J + 1)) {
      ++I;
    } else {
      Likeness.Differing.push_back(Other[J++]);
    }
  }
  return Likeness;
}
