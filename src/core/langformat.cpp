#include "core/langformat.h"

#include "core/text.h"

#include <cstring>
#include <string_view>

namespace {

const QLatin1Char Blank(' ');
const QLatin1Char Equals('=');

// What the rules look for, in either kind of text.
qsizetype IndexOf(QStringView Text, char C) {
  return Text.indexOf(QLatin1Char(C));
}
// Qt's searches in bytes are made for long texts: a byte or a mark of two
// bytes in a line is found sooner by the C and C++ libraries.
qsizetype IndexOf(QByteArrayView Text, char C) {
  if (Text.isEmpty())
    return -1;
  const auto* Found = static_cast<const char*>(std::memchr(Text.data(), C, size_t(Text.size())));
  return Found ? Found - Text.data() : -1;
}
bool Holds(QStringView Text, const char* Mark) {
  return Text.contains(QLatin1StringView(Mark));
}
bool Holds(QByteArrayView Text, const char* Mark) {
  return std::string_view(Text.data(), size_t(Text.size())).find(Mark) != std::string_view::npos;
}

// True when the text holds a "//" comment outside a literal. Most texts hold
// no "//" at all, which is quicker to find out.
template <class TView> bool HasComment(TView Text) {
  if (!Holds(Text, "//"))
    return false;
  bool Found = false;
  ScanCode(Text, [&Found](qsizetype, TCodePart Part) {
    Found = Part == TCodePart::Comment;
    return !Found;
  });
  return Found;
}

template <class TView> bool StartsWithComment(TView Text) {
  return Text.size() >= 2 && CodeOf(Text[0]) == '/' && CodeOf(Text[1]) == '/';
}

// The value part of a line taken into a definition.
template <class TView> TView ValuePart(TView Line, bool FirstLine) {
  if (!FirstLine)
    return Line;
  if (StartsWithComment(TrimBlanks(Line)))
    return {};
  const qsizetype E = IndexOf(Line, '=');
  return E < 0 ? TView() : Line.sliced(E + 1);
}

// A separator line: an "=" doubled somewhere and no apostrophe at all.
template <class TView> bool IsSeparatorLine(TView Line) {
  return IndexOf(Line, '\'') < 0 && Holds(Line, "==");
}

template <class TView> TPartsOf<TView> SplitParts(TView Line) {
  const qsizetype E = IndexOf(Line, '=');
  const qsizetype Q = IndexOf(Line, '\'');
  if (E < 0 && Q < 0)
    return {TrimBlanks(Line), {}};
  if (Q >= 0 && (E < 0 || Q < E))
    return {{}, TrimBlanks(Line.sliced(Q))};
  if (Q < 0 && Holds(Line, "=="))
    return {};
  return {TrimBlanks(Line.first(E)), TrimBlanks(Line.sliced(E + 1))};
}

template <class TView> TView CleanedValue(TView Text, bool Trim) {
  // The first ";" in code, and whether a comment follows it; without any "//"
  // there is none.
  qsizetype S = -1;
  bool CommentAfter = false;
  if (Holds(Text, "//"))
    ScanCode(Text, [&](qsizetype I, TCodePart Part) {
      if (S < 0 && Part == TCodePart::Code && CodeOf(Text[I]) == ';')
        S = I;
      CommentAfter = S >= 0 && Part == TCodePart::Comment;
      return !CommentAfter;
    });
  if (CommentAfter)
    Text.truncate(S + 1);
  return Trim ? TrimBlanks(Text) : Text;
}

template <class TView> bool ContinuesAfter(TView LastLine, bool FirstLine) {
  const TView Visible = TrimBlanks(LastLine);
  const bool EndsWithSemicolon = !Visible.isEmpty() && CodeOf(Visible.back()) == ';';
  return (!EndsWithSemicolon || HasComment(ValuePart(LastLine, FirstLine))) &&
         !IsSeparatorLine(LastLine);
}

template <class TText, class TView> void AppendLine(TText& Text, TView Line) {
  const TView Trimmed = TrimBlanks(Line);
  if (IndexOf(Trimmed, '+') < 0) {
    Text.append(Trimmed);
    return;
  }
  qsizetype Done = 0;
  ScanCode(Trimmed, [&](qsizetype I, TCodePart Part) {
    if (Part == TCodePart::Code && CodeOf(Trimmed[I]) == '+') {
      Text.append(Trimmed.sliced(Done, I + 1 - Done));
      Text.append("\r\n");
      Done = I + 1;
    }
    return Part != TCodePart::Comment;
  });
  Text.append(Trimmed.sliced(Done));
}

// The text itself when the part is all of it, so that no copy is made.
QString PartText(const QString& Text, QStringView Part) {
  return Part.size() == Text.size() ? Text : Part.toString();
}

} // namespace

TLineParts SplitIdAndValue(QStringView Line) {
  return SplitParts(Line);
}

TPartsOf<QByteArrayView> SplitIdAndValue(QByteArrayView Line) {
  return SplitParts(Line);
}

QString ParseLine(const QString& Line, bool IdSide) {
  const TLineParts Parts = SplitIdAndValue(Line);
  return PartText(Line, IdSide ? Parts.Id : Parts.Value);
}

QString CleanValue(const QString& Text, bool TrimBlanks) {
  return PartText(Text, CleanedValue(QStringView(Text), TrimBlanks));
}

QStringView CleanValue(QStringView Text, bool TrimBlanks) {
  return CleanedValue(Text, TrimBlanks);
}

QByteArrayView CleanValue(QByteArrayView Text, bool TrimBlanks) {
  return CleanedValue(Text, TrimBlanks);
}

bool IsIdLine(const QString& Line) {
  return !SplitIdAndValue(Line).Id.contains(Blank) && Line.contains(Equals);
}

QString PadId(const QString& Id, int32_t Width) {
  if (Width < Id.size())
    return Id;
  return Id + QString(Width - Id.size() + 1, Blank);
}

bool HasValueComment(QStringView Line, bool FirstLine) {
  return HasComment(ValuePart(Line, FirstLine));
}

bool HasValueComment(QByteArrayView Line, bool FirstLine) {
  return HasComment(ValuePart(Line, FirstLine));
}

bool DefinitionContinues(QStringView LastLine, bool FirstLine) {
  return ContinuesAfter(LastLine, FirstLine);
}

bool DefinitionContinues(QByteArrayView LastLine, bool FirstLine) {
  return ContinuesAfter(LastLine, FirstLine);
}

void AppendDefinitionLine(QString& Text, QStringView Line) {
  AppendLine(Text, Line);
}

void AppendDefinitionLine(QByteArray& Text, QByteArrayView Line) {
  AppendLine(Text, Line);
}
