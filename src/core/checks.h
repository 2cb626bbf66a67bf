#pragma once
// Checks of a translated value against its reference value, each rule with a
// short Italian message. A value is read as a string expression of the language
// files: terms joined by "+", each a quoted literal ('' inside for an apostrophe),
// a run of literals and #nn character codes written together ('a'#13#10'b'), a
// constant name or a whole number, ending with ";". Blanks, line breaks and
// "//" comments may stand between the tokens. The checks never change a text and
// never block anything: they only report.

#include <QString>
#include <vector>

enum class TCheckKind {
  Syntax,
  Placeholders,
  LineBreaks,
  Blanks,
  Punctuation,
  CodePage,
  SameReference,
  Accelerator,
  Unchanged,
  Spelling,
};

// One problem of a value, with a short Italian message.
struct TProblem {
  TCheckKind Kind;
  QString Message;
  bool operator==(const TProblem&) const = default;
};

// The problems of a row's applied value against its reference value, both as
// stored in the table (code text with quotes and ";", e.g. "'Apri file';"). An
// empty value (or one of blanks and comments alone) has no problem. A value that
// is not a valid expression has its syntax problem alone; the comparisons with
// the reference run only when the reference is a valid, non-empty expression.
std::vector<TProblem> CheckValue(const QString& Value, const QString& Reference);

// The problems of a text typed in the edit box, before it is stored: those of the
// text as an apply would store it (empty when blank; wrapped into a literal when
// Wrap is set and the text is not the reference itself), plus the characters that
// the code page cannot hold. These are reported once, as CodePage: the other
// checks read the text before they become "?".
std::vector<TProblem> CheckTypedText(const QString& Typed, const QString& Reference, bool Wrap);

// The typed text with every single apostrophe inside it doubled: "d'accord"
// becomes "d''accord". Apostrophes already doubled stay, and so do the quotes
// and the ";" around the text that the wrapping into a literal would take as its
// own (a leading apostrophe; a final "'", ";", "';" or "' +").
QString DoubleApostrophes(const QString& Typed);
