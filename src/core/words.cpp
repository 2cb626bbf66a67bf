#include "core/words.h"

namespace {

const QChar Quote(u'\'');
const QChar TypographicApostrophe(u'\u2019');
const QChar Ampersand(u'&');
const QChar Hyphen(u'-');

bool IsLetter(QChar C) {
  return C.isLetter() || C.isMark();
}

bool IsSeparator(QChar C) {
  return C.unicode() <= 32 || C.isSpace();
}

// Punctuation that may open or close a word without being part of it.
bool IsEdgePunctuation(QChar C) {
  return QStringView(u"([{<\"«»„“”‘’'&.,;:!?)]}>…¿¡-–—*").contains(C);
}

// The length of the apostrophe written at Pos, or 0 when none stands there.
qsizetype ApostropheAt(QStringView Text, qsizetype Pos, bool Doubled) {
  if (Text[Pos] == TypographicApostrophe)
    return 1;
  if (Text[Pos] != Quote)
    return 0;
  if (!Doubled)
    return 1;
  return Pos + 1 < Text.size() && Text[Pos + 1] == Quote ? 2 : 0;
}

// The word that Core spells, or an empty text when it is no word: letters with
// single joiners (an apostrophe, a hyphen, an accelerator) between them, not
// written in mixed case as names are ("OrvaneTranslator", "iPhone").
QString WordOf(QStringView Core, bool Doubled) {
  QString Word;
  bool AfterLetter = false;
  bool SeenLower = false;
  for (qsizetype I = 0; I < Core.size();) {
    const QChar C = Core[I];
    if (IsLetter(C)) {
      if (C.isUpper() && SeenLower)
        return QString();
      SeenLower = SeenLower || C.isLower();
      Word += C;
      AfterLetter = true;
      ++I;
      continue;
    }
    const qsizetype Apostrophe = ApostropheAt(Core, I, Doubled);
    const qsizetype JoinerLength =
        Apostrophe ? Apostrophe : (C == Hyphen || C == Ampersand ? 1 : 0);
    const qsizetype Next = I + JoinerLength;
    // An accelerator may open the word; the other joiners stand between letters.
    const bool Opens = C == Ampersand && I == 0;
    if (!JoinerLength || (!AfterLetter && !Opens) || Next >= Core.size() || !IsLetter(Core[Next]))
      return QString();
    if (C != Ampersand)
      Word += C;
    AfterLetter = false;
    I = Next;
  }
  return Word;
}

// The word of a run of text between separators, without the punctuation
// around it, at its place in the run; nothing when the run holds no word.
void AddWordOfRun(std::vector<TLiteralWord>& Words, QStringView Text, qsizetype Start, qsizetype End,
                  bool Doubled) {
  // An accelerator before the first letter belongs to the word.
  while (Start < End && IsEdgePunctuation(Text[Start]) &&
         !(Text[Start] == Ampersand && Start + 1 < End && IsLetter(Text[Start + 1])))
    ++Start;
  while (End > Start && IsEdgePunctuation(Text[End - 1]))
    --End;
  if (Start == End)
    return;
  const QStringView Core = Text.sliced(Start, End - Start);
  QString Word = WordOf(Core, Doubled);
  if (!Word.isEmpty())
    Words.push_back({Start, End - Start, std::move(Word)});
}

// The end of the literal text that starts at Pos: its closing apostrophe, or
// the end of its line or of the value.
qsizetype LiteralEnd(QStringView Value, qsizetype Pos) {
  while (Pos < Value.size()) {
    const QChar C = Value[Pos];
    if (C == u'\r' || C == u'\n')
      return Pos;
    if (C == Quote) {
      if (Pos + 1 < Value.size() && Value[Pos + 1] == Quote) {
        Pos += 2;
        continue;
      }
      return Pos;
    }
    ++Pos;
  }
  return Pos;
}

} // namespace

std::vector<TLiteralWord> LiteralTextWords(QStringView Text, bool DoubledApostrophes) {
  std::vector<TLiteralWord> Words;
  qsizetype Pos = 0;
  while (Pos < Text.size()) {
    while (Pos < Text.size() && IsSeparator(Text[Pos]))
      ++Pos;
    const qsizetype Start = Pos;
    while (Pos < Text.size() && !IsSeparator(Text[Pos]))
      ++Pos;
    if (Pos > Start)
      AddWordOfRun(Words, Text, Start, Pos, DoubledApostrophes);
  }
  return Words;
}

std::vector<TLiteralWord> ValueWords(QStringView Value, bool StartsInLiteral) {
  std::vector<TLiteralWord> Words;
  const auto AddLiteral = [&Words, Value](qsizetype Start, qsizetype End) {
    for (TLiteralWord& Word : LiteralTextWords(Value.sliced(Start, End - Start), true)) {
      Word.Start += Start;
      Words.push_back(std::move(Word));
    }
  };
  qsizetype Pos = 0;
  if (StartsInLiteral) {
    Pos = LiteralEnd(Value, 0);
    AddLiteral(0, Pos);
    ++Pos;
  }
  while (Pos < Value.size()) {
    if (Value[Pos] == Quote) {
      const qsizetype End = LiteralEnd(Value, Pos + 1);
      AddLiteral(Pos + 1, End);
      Pos = End + 1;
    } else if (Value.sliced(Pos).startsWith(u"//")) {
      while (Pos < Value.size() && Value[Pos] != u'\r' && Value[Pos] != u'\n')
        ++Pos;
    } else {
      ++Pos;
    }
  }
  return Words;
}
