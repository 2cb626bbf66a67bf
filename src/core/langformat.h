#pragma once
// The line format of the language files. Every decision is taken from the
// positions of the first "=" and the first apostrophe of a line; identifiers and
// values are always trimmed. None of these functions touches a file or keeps
// state; each reports its own failures and returns a neutral result.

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
// Cuts a comment off a value: when a "//" follows its first ";", everything after
// that ";" goes. Trims the result when TrimBlanks is true.
QString CleanValue(const QString& Text, bool TrimBlanks);
// True when the line defines an identifier that counts for the alignment width:
// its identifier holds no blank and the line holds an "=".
bool IsIdLine(const QString& Line);
// The identifier followed by the blanks that bring it to Width + 1 characters;
// an identifier longer than Width stays as it is.
QString PadId(const QString& Id, int32_t Width);

// True when the line taken last into a definition lets it go on with the next
// line: the line does not end with ";" (its last character above code 32) and is
// not a separator line ("==" without any apostrophe).
bool DefinitionContinues(const QString& LastLine);
// Appends a line taken into a definition: trimmed, with CR LF after every "+".
void AppendDefinitionLine(QString& Text, const QString& Line);

// The text of the definition that starts at FirstLine: the first line exactly as
// read, followed by the further lines it takes while it goes on. NextLine(QString&)
// gives the next line of the file and returns false at the end of the file.
template <class TNextLine>
QString AssembleDefinition(const QString& FirstLine, TNextLine&& NextLine) {
  QString Text = FirstLine;
  QString Line = FirstLine;
  while (DefinitionContinues(Line) && NextLine(Line))
    AppendDefinitionLine(Text, Line);
  return Text;
}
