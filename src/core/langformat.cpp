#include "core/langformat.h"

#include "core/untErrors.h"
#include "core/untFailure.h"
#include "core/untText.h"

namespace {

const QLatin1Char Equals('=');
const QLatin1Char Apostrophe('\'');
const QLatin1Char Semicolon(';');
const QLatin1Char Blank(' ');
const QLatin1Char Plus('+');
const QLatin1String DoubleEquals("==");
const QLatin1String CommentMark("//");

// A separator line: an "=" doubled somewhere and no apostrophe at all.
bool IsSeparatorLine(QStringView Line) {
  return !Line.contains(Apostrophe) && Line.contains(DoubleEquals);
}

// The text itself when the part is all of it, so that no copy is made.
QString PartText(const QString& Text, QStringView Part) {
  return Part.size() == Text.size() ? Text : Part.toString();
}

} // namespace

TLineParts SplitIdAndValue(QStringView Line) {
  const qsizetype E = Line.indexOf(Equals);
  const qsizetype Q = Line.indexOf(Apostrophe);
  if (E < 0 && Q < 0)
    return {TrimBlanks(Line), {}};
  if (Q >= 0 && (E < 0 || Q < E))
    return {{}, TrimBlanks(Line.sliced(Q))};
  if (Q < 0 && Line.contains(DoubleEquals))
    return {};
  return {TrimBlanks(Line.first(E)), TrimBlanks(Line.sliced(E + 1))};
}

QString ParseLine(const QString& Line, bool IdSide) {
  try {
    const TLineParts Parts = SplitIdAndValue(Line);
    return PartText(Line, IdSide ? Parts.Id : Parts.Value);
  } catch (const std::exception& E) {
    ReportFailure(QStringLiteral("durante la suddivisione della stringa \"") + Line +
                      QLatin1Char('"'),
                  ErrorMessage(E));
    return Line;
  }
}

QString CleanValue(const QString& Text, bool TrimBlanks) {
  try {
    const qsizetype S = Text.indexOf(Semicolon);
    const qsizetype C = Text.indexOf(CommentMark);
    QStringView Value(Text);
    if (S >= 0 && C > S)
      Value.truncate(S + 1);
    return PartText(Text, TrimBlanks ? ::TrimBlanks(Value) : Value);
  } catch (const std::exception& E) {
    ReportFailure(QStringLiteral("durante la pulitura dal codice della stringa ") + Text,
                  ErrorMessage(E));
    return Text;
  }
}

bool IsIdLine(const QString& Line) {
  return !SplitIdAndValue(Line).Id.contains(Blank) && Line.contains(Equals);
}

QString PadId(const QString& Id, int32_t Width) {
  try {
    if (Width < Id.size())
      return Id;
    return Id + QString(Width - Id.size() + 1, Blank);
  } catch (const std::exception& E) {
    ReportFailure(
        QStringLiteral("durante il riempimento della stringa passata con gli spazi mancanti"),
        ErrorMessage(E));
    return Id;
  }
}

bool DefinitionContinues(const QString& LastLine) {
  return LastVisibleChar(LastLine) != Semicolon && !IsSeparatorLine(LastLine);
}

void AppendDefinitionLine(QString& Text, const QString& Line) {
  const QStringView Trimmed = TrimBlanks(QStringView(Line));
  if (Trimmed.contains(Plus))
    Text += Trimmed.toString().replace(Plus, QLatin1String("+\r\n"));
  else
    Text += Trimmed;
}
