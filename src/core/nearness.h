#pragma once
// How near two reference texts are, read as the words they spell: the text of
// a value's literals, its folded form (case, blanks and final punctuation set
// aside), its words, and the likeness of two texts by the words they share.

#include <QString>
#include <QStringList>
#include <vector>

// The text of the literals of a value as stored (code with quotes and ";"),
// joined, with '' read as one apostrophe; the whole value when it holds no
// literal.
QString LiteralText(const QString& Value);

// A text folded for comparison: lower case, every run of blanks as one space,
// no blanks at its ends, and no final punctuation ("...", "…", ".", ":", "!",
// "?", ";").
QString FoldedText(const QString& Text);

// A word of a text: a run of letters and digits, or one other character that
// is not blank. Start and Length place it in the text.
struct TWord {
  QString Folded; // lower case
  qsizetype Start = 0;
  qsizetype Length = 0;
};
std::vector<TWord> WordsOf(const QString& Text);

// The likeness of a text to another: twice the characters of the words they
// share in the same order, over the characters of the words of both, in
// percent; and the words of the other text that the first does not share, in
// their order.
struct TLikeness {
  int Percent = 0;
  std::vector<TWord> Differing;
};
TLikeness LikenessOf(const std::vector<TWord>& Text, const std::vector<TWord>& Other);

// The characters of the words of a text, the measure of LikenessOf.
qsizetype WordWeight(const std::vector<TWord>& Words);
