#pragma once
// The line format of the language files. The classes of lines are taken from
// the positions of the first "=" and the first apostrophe of a line; the
// assembly of a definition and the cutting of a comment also read where code,
// literals and comments stand. Identifiers and values are always trimmed. None
// of these functions touches a file or keeps state; each reports its own
// failures and returns a neutral result.
//
// The rules that a lookup runs over whole files read either decoded text or
// the undecoded bytes of its lines (text.h): every character they look for is
// one byte that decodes to itself, so both give the same positions and,
// decoded, the same results.

#include "core/text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>

// The identifier and the value of a line or of an assembled definition, trimmed,
// as views into it: the line must outlive them.
template <class TView> struct TPartsOf {
  TView Id;
  TView Value;
};
using TLineParts = TPartsOf<QStringView>;
TLineParts SplitIdAndValue(QStringView Line);
TPartsOf<QByteArrayView> SplitIdAndValue(QByteArrayView Line);
// The identifier (IdSide true) or the value (IdSide false) of a line or of an
// assembled definition.
QString ParseLine(const QString& Line, bool IdSide);
// Cuts a comment off a value: when a "//" comment follows the first ";" that
// stands in code, everything after that ";" goes; otherwise the text stays
// whole. Trims the result when TrimBlanks is true.
QString CleanValue(const QString& Text, bool TrimBlanks);
QStringView CleanValue(QStringView Text, bool TrimBlanks);
QByteArrayView CleanValue(QByteArrayView Text, bool TrimBlanks);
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

// Reads Text (a text or the bytes of one) as code and calls Visit(Position,
// Part) for each character in order, as long as Visit returns true. Each line
// starts in code; line breaks are code.
template <class TText, class TVisit> void ScanCode(const TText& Text, TVisit&& Visit) {
  const char16_t Apostrophe = '\'';
  const char16_t Slash = '/';
  TCodePart Part = TCodePart::Code;
  for (qsizetype I = 0; I < Text.size(); ++I) {
    const char16_t C = CodeOf(Text[I]);
    TCodePart Here = Part;
    if (C == '\r' || C == '\n') {
      Part = Here = TCodePart::Code;
    } else if (Part != TCodePart::Comment && C == Apostrophe) {
      if (Part == TCodePart::Literal && I + 1 < Text.size() && CodeOf(Text[I + 1]) == Apostrophe) {
        if (!Visit(I, TCodePart::Literal))
          return;
        ++I;
      } else {
        Part = Part == TCodePart::Literal ? TCodePart::Code : TCodePart::Literal;
      }
      Here = TCodePart::Quote;
    } else if (Part == TCodePart::Code && C == Slash && I + 1 < Text.size() &&
               CodeOf(Text[I + 1]) == Slash) {
      Part = Here = TCodePart::Comment;
    }
    if (!Visit(I, Here))
      return;
  }
}

// True when the value part of a line taken into a definition holds a "//"
// comment outside a literal. The value part of the first line is what follows
// its first "=" (a comment line has none); that of a later line is all of it.
bool HasValueComment(QStringView Line, bool FirstLine);
bool HasValueComment(QByteArrayView Line, bool FirstLine);
// True when the line taken last into a definition lets it go on with the next
// line: the line does not end with ";" (its last character above code 32) or
// has a value comment, and it is not a separator line ("==" without any
// apostrophe).
bool DefinitionContinues(QStringView LastLine, bool FirstLine);
bool DefinitionContinues(QByteArrayView LastLine, bool FirstLine);
// Appends a line taken into a definition: trimmed, with CR LF after every "+"
// that stands in code.
void AppendDefinitionLine(QString& Text, QStringView Line);
void AppendDefinitionLine(QByteArray& Text, QByteArrayView Line);

// The text of the definition that starts at FirstLine, into Text (a QString,
// or a QByteArray for lines given as their bytes): the first line exactly as
// read, followed by the further lines it takes while it goes on, each after a
// CR LF when the line before it has a value comment, so that the comment ends
// its own line. NextLine(TLine&) gives the next line of the file and returns
// false at the end of the file.
template <class TText, class TLine, class TNextLine>
void AssembleDefinition(TText& Text, const TLine& FirstLine, TNextLine&& NextLine) {
  Text.truncate(0);
  Text.append(FirstLine);
  TLine Line = FirstLine;
  for (bool First = true; DefinitionContinues(Line, First); First = false) {
    const bool EndsInComment = HasValueComment(Line, First);
    if (!NextLine(Line))
      break;
    if (EndsInComment)
      Text.append("\r\n");
    AppendDefinitionLine(Text, Line);
  }
}

// The same, giving the text.
template <class TNextLine>
QString AssembleDefinition(const QString& FirstLine, TNextLine&& NextLine) {
  QString Text;
  AssembleDefinition(Text, FirstLine, NextLine);
  return Text;
}
