#pragma once
// The words of the text inside the literals of a value, as a reader sees them:
// runs of letters, with an apostrophe, a hyphen or an "&" accelerator inside.
// Placeholders, numbers, names written in mixed case, file names and paths are
// no words; "#13#10" codes, constant names and comments stand outside the
// literals and are never read.

#include <QString>
#include <QStringView>
#include <vector>

// A word of a text: where it stands there and how it reads (without its
// accelerator, with an apostrophe written twice read as one).
struct TLiteralWord {
  qsizetype Start = 0;
  qsizetype Length = 0;
  QString Text;
  bool operator==(const TLiteralWord&) const = default;
};

// The words of a literal's text. When DoubledApostrophes is set the text is as
// a value writes it, with "''" for an apostrophe; otherwise as it reads.
std::vector<TLiteralWord> LiteralTextWords(QStringView Text, bool DoubledApostrophes);

// The words inside the quoted literals of a value ("'Apri il file';"), with
// their place in the value. A literal that does not close ends its line. With
// StartsInLiteral the value is read as if an apostrophe stood before it: the
// text typed in the edit box that an apply wraps into a literal.
std::vector<TLiteralWord> ValueWords(QStringView Value, bool StartsInLiteral = false);
