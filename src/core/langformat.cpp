#include "core/langformat.h"

#include "core/text.h"

namespace {

const QLatin1Char Equals('=');
const QLatin1Char Apostrophe('\'');
const QLatin1Char Semicolon(';');
const QLatin1Char Blank(' ');
const QLatin1Char Plus('+');
const QLatin1String DoubleEquals("==");
const QLatin1String CommentMark("//");
const QLatin1String LineBreak("\r\n");

// True when the text holds a "//" comment outside a literal. Most texts hold
// no "//" at all, which is quicker to find out.
bool HasComment(QStringView Text) {
  if (!Text.contains(CommentMark))
    return false;
  bool Found = false;
  ScanCode(Text, [&Found](qsizetype, TCodePart Part) {
    Found = Part == TCodePart::Comment;
    return !Found;
  });
  return Found;
}

// The value part of a line taken into a definition.
QStringView ValuePart(const QString& Line, bool FirstLine) {
  if (!FirstLine)
    return Line;
  if (TrimBlanks(QStringView(Line)).startsWith(CommentMark))
    return {};
  const qsizetype E = Line.indexOf(Equals);
  return E < 0 ? QStringView() : QStringView(Line).sliced(E + 1);
}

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
  const TLineParts Parts = SplitIdAndValue(Line);
  return PartText(Line, IdSide ? Parts.Id : Parts.Value);
}

QString CleanValue(const QString& Text, bool TrimBlanks) {
  // The first ";" in code, and whether a comment follows it; without any "//"
  // there is none.
  qsizetype S = -1;
  bool CommentAfter = false;
  if (Text.contains(CommentMark))
    ScanCode(Text, [&](qsizetype I, TCodePart Part) {
      if (S < 0 && Part == TCodePart::Code && Text[I] == Semicolon)
        S = I;
      CommentAfter = S >= 0 && Part == TCodePart::Comment;
      return !CommentAfter;
    });
  QStringView Value(Text);
  if (CommentAfter)
    Value.truncate(S + 1);
  return PartText(Text, TrimBlanks ? ::TrimBlanks(Value) : Value);
}

bool IsIdLine(const QString& Line) {
  return !SplitIdAndValue(Line).Id.contains(Blank) && Line.contains(Equals);
}

QString PadId(const QString& Id, int32_t Width) {
  if (Width < Id.size())
    return Id;
  return Id + QString(Width - Id.size() + 1, Blank);
}

bool HasValueComment(const QString& Line, bool FirstLine) {
  return HasComment(ValuePart(Line, FirstLine));
}

bool DefinitionContinues(const QString& LastLine, bool FirstLine) {
  return (LastVisibleChar(LastLine) != Semicolon || HasValueComment(LastLine, FirstLine)) &&
         !IsSeparatorLine(LastLine);
}

void AppendDefinitionLine(QString& Text, const QString& Line) {
  const QStringView Trimmed = TrimBlanks(QStringView(Line));
  if (!Trimmed.contains(Plus)) {
    Text += Trimmed;
    return;
  }
  qsizetype Done = 0;
  ScanCode(Trimmed, [&](qsizetype I, TCodePart Part) {
    if (Part == TCodePart::Code && Trimmed[I] == Plus) {
      Text += Trimmed.sliced(Done, I + 1 - Done);
      Text += LineBreak;
      Done = I + 1;
    }
    return Part != TCodePart::Comment;
  });
  Text += Trimmed.sliced(Done);
}
