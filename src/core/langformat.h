#pragma once
// The line format of the language files. The classes of lines are taken from
// the positions of the first "=" and the first apostrophe of a line; the
// assembly of a definition and the cutting of a comment also read where code,
// literals and comments stand. Identifiers and values are always trimmed. None
// of these functions touches a file or keeps state; each reports its own
// failures and returns a neutral result.

#include <QString>
#include <QStringView>
#include <cstdint>

// The identifier and the value of a line or of an assembled definition, trimmed,
// as views into it: the line must outlive them.
struct TLineParts {
  QStringView Id;
  QStringView Value;
};
TLineParts SplitIdAndValue(QStringView Line);
// The identifier (IdSide true) or the value (IdSide false) of a line or of an
// assembled definition.
QString ParseLine(const QString& Line, bool IdSide);
// Cuts a comment off a value: when a "//" comment follows the first ";" that
// stands in code, everything after that ";" goes; otherwise the text stays
// whole. Trims the result when TrimBlanks is true.
QString CleanValue(const QString& Text, bool TrimBlanks);
// True when the line defines an identifier that counts for the alignment width:
// its identifier holds no blank and the line holds an "=".
bool IsIdLine(const QString& Line);
// The identifier followed by the blanks that bring it to Width + 1 characters;
// an identifier longer than Width stays as it is.
QString PadId(const QString& Id, int32_t Width);

// Code, literals and comments. Apostrophes open and close literals from the
// start of each line, so a doubled apostrophe stays inside a literal; a "//"
// outside a literal starts a comment that runs to the end of its line. A
// character "stands in code" when it is in neither.

// Where a character of a value stands. Quote is an apostrophe that opens or
// closes a literal, or the second of a doubled apostrophe inside one, whose
// first stands in the literal for the apostrophe it means.
enum class TCodePart { Code, Literal, Quote, Comment };

// Reads Text as code and calls Visit(Position, Part) for each character in
// order, as long as Visit returns true. Each line starts in code; line breaks
// are code.
template <class TVisit> void ScanCode(QStringView Text, TVisit&& Visit) {
  const QChar Apostrophe = QLatin1Char('\'');
  const QChar Slash = QLatin1Char('/');
  TCodePart Part = TCodePart::Code;
  for (qsizetype I = 0; I < Text.size(); ++I) {
    const QChar C = Text[I];
    TCodePart Here = Part;
    if (C == QLatin1Char('\r') || C == QLatin1Char('\n')) {
      Part = Here = TCodePart::Code;
    } else if (Part != TCodePart::Comment && C == Apostrophe) {
      if (Part == TCodePart::Literal && I + 1 < Text.size() && Text[I + 1] == Apostrophe) {
        if (!Visit(I, TCodePart::Literal))
          return;
        ++I;
      } else {
        Part = Part == TCodePart::Literal ? TCodePart::Code : TCodePart::Literal;
      }
      Here = TCodePart::Quote;
    } else if (Part == TCodePart::Code && C == Slash && I + 1 < Text.size() &&
               Text[I + 1] == Slash) {
      Part = Here = TCodePart::Comment;
    }
    if (!Visit(I, Here))
      return;
  }
}

// True when the value part of a line taken into a definition holds a "//"
// comment outside a literal. The value part of the first line is what follows
// its first "=" (a comment line has none); that of a later line is all of it.
bool HasValueComment(const QString& Line, bool FirstLine);
// True when the line taken last into a definition lets it go on with the next
// line: the line does not end with ";" (its last character above code 32) or
// has a value comment, and it is not a separator line ("==" without any
// apostrophe).
bool DefinitionContinues(const QString& LastLine, bool FirstLine);
// Appends a line taken into a definition: trimmed, with CR LF after every "+"
// that stands in code.
void AppendDefinitionLine(QString& Text, const QString& Line);

// The text of the definition that starts at FirstLine: the first line exactly
// as read, followed by the further lines it takes while it goes on, each after
// a CR LF when the line before it has a value comment, so that the comment ends
// its own line. NextLine(QString&) gives the next line of the file and returns
// false at the end of the file.
template <class TNextLine>
QString AssembleDefinition(const QString& FirstLine, TNextLine&& NextLine) {
  QString Text = FirstLine;
  QString Line = FirstLine;
  for (bool First = true; DefinitionContinues(Line, First); First = false) {
    const bool EndsInComment = HasValueComment(Line, First);
    if (!NextLine(Line))
      break;
    if (EndsInComment)
      Text += QLatin1String("\r\n");
    AppendDefinitionLine(Text, Line);
  }
  return Text;
}
