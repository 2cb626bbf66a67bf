/*
 * Splits the lines of a language file into identifier and value, and helps assemble definitions
 * that span several lines. ParseLine trims the side that SplitLine picks, and IsIdLine builds on
 * it. For longer definitions, DefinitionContinues tells whether another line belongs to the text,
 * and AppendDefinitionLine adds it.
 */
#include "langfile/langformat.h"

#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "common/untText.h"

namespace {

const QLatin1Char Equals('=');
const QLatin1Char Apostrophe('\'');
const QLatin1Char Semicolon(';');
const QLatin1Char Blank(' ');
const QLatin1String DoubleEquals("==");
const QLatin1String CommentMark("//");

// A separator line: an "=" doubled somewhere and no apostrophe at all.
bool IsSeparatorLine(const QString& Line) {
  return !Line.contains(Apostrophe) && Line.contains(DoubleEquals);
}

// The first "=" divides the line only when no apostrophe precedes it: "A = 'b=c';" gives "A " and
// " 'b=c';", while "'b=c';" is all value.
QString SplitLine(const QString& Line, bool IdSide) {
  const qsizetype E = Line.indexOf(Equals);
  const qsizetype Q = Line.indexOf(Apostrophe);
  if (E < 0 && Q < 0)
    return IdSide ? Line : QString();
  if (Q >= 0 && (E < 0 || Q < E))
    return IdSide ? QString() : Line.mid(Q);
  // Both sides of a separator are empty. Past this test E is a valid position.
  if (IsSeparatorLine(Line))
    return QString();
  return IdSide ? Line.left(E) : Line.mid(E + 1);
}

} // namespace

QString ParseLine(const QString& Line, bool IdSide) {
  try {
    return TrimBlanks(SplitLine(Line, IdSide));
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la suddivisione della stringa \"") + Line +
                            QLatin1Char('"'),
                        ErrorMessage(E));
    return Line;
  }
}

QString CleanValue(const QString& Text, bool TrimBlanks) {
  try {
    const qsizetype S = Text.indexOf(Semicolon);
    const qsizetype C = Text.indexOf(CommentMark);
    // A comment is cut only after the first semicolon: "'a'; // n" has S = 3 and C = 5 and becomes
    // "'a';", while "'a//b';" has C = 2 before S = 6 and stays whole.
    const QString Value = S >= 0 && C > S ? Text.left(S + 1) : Text;
    return TrimBlanks ? ::TrimBlanks(Value) : Value;
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la pulitura dal codice della stringa ") + Text,
                        ErrorMessage(E));
    return Text;
  }
}

bool IsIdLine(const QString& Line) {
  return !ParseLine(Line, true).contains(Blank) && Line.contains(Equals);
}

QString PadId(const QString& Id, int32_t Width) {
  try {
    if (Width < Id.size())
      return Id;
    // The result is Width + 1 long, so at least one blank follows: 4 characters at Width 10 get 7
    // blanks.
    return Id + QString(Width - Id.size() + 1, Blank);
  } catch (const std::exception& E) {
    Global->ReportError(
        QStringLiteral("durante il riempimento della stringa passata con gli spazi mancanti"),
        ErrorMessage(E));
    return Id;
  }
}

bool DefinitionContinues(const QString& LastLine) {
  return LastVisibleChar(LastLine) != Semicolon && !IsSeparatorLine(LastLine);
}

void AppendDefinitionLine(QString& Text, const QString& Line) {
  Text += Global->ReplaceText(TrimBlanks(Line), QStringLiteral("+"), QStringLiteral("+\r\n"));
}
