#include "support/StringExpression.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

bool IsLineBreak(QChar C) {
  return C == QLatin1Char('\r') || C == QLatin1Char('\n');
}

bool IsDigit(QChar C) {
  return C >= QLatin1Char('0') && C <= QLatin1Char('9');
}

// Reads code from a position of a text.
class TCodeReader {
public:
  TCodeReader(QStringView Code, qsizetype From) : Text(Code), Pos(From) {}

  qsizetype Position() const { return Pos; }

  // Reads a string expression up to and including its ";".
  std::optional<QString> Expression() {
    QString Spelled;
    for (;;) {
      SkipBlanks();
      if (!Term(Spelled))
        return std::nullopt;
      SkipBlanks();
      if (AtEnd())
        return std::nullopt;
      const QChar Next = Text[Pos++];
      if (Next == QLatin1Char(';'))
        return Spelled;
      if (Next != QLatin1Char('+'))
        return std::nullopt;
    }
  }

  // Passes blanks and a comment up to the end of the line; true when nothing
  // else stands there.
  bool RestOfLineIsBlank() {
    while (!AtEnd() && !IsLineBreak(Text[Pos])) {
      if (Text.sliced(Pos).startsWith(u"//"))
        return true;
      if (Text[Pos].unicode() > 32)
        return false;
      ++Pos;
    }
    return true;
  }

  // Passes blanks, line breaks and comments to the end; true when nothing else stands there.
  bool RestIsBlank() {
    SkipBlanks();
    return AtEnd();
  }

private:
  QStringView Text;
  qsizetype Pos;

  bool AtEnd() const { return Pos >= Text.size(); }

  void SkipBlanks() {
    while (!AtEnd()) {
      if (Text[Pos].unicode() <= 32) {
        ++Pos;
      } else if (Text.sliced(Pos).startsWith(u"//")) {
        while (!AtEnd() && !IsLineBreak(Text[Pos]))
          ++Pos;
      } else {
        return;
      }
    }
  }

  // Literals and character codes written together; false when there is none
  // or one is not valid.
  bool Term(QString& Spelled) {
    bool Read = false;
    while (!AtEnd() && (Text[Pos] == QLatin1Char('\'') || Text[Pos] == QLatin1Char('#'))) {
      if (!(Text[Pos] == QLatin1Char('\'') ? Literal(Spelled) : Code(Spelled)))
        return false;
      Read = true;
    }
    return Read;
  }

  // A quoted literal, closed on its own line.
  bool Literal(QString& Spelled) {
    for (++Pos; !AtEnd() && !IsLineBreak(Text[Pos]); ++Pos) {
      if (Text[Pos] != QLatin1Char('\'')) {
        Spelled += Text[Pos];
      } else if (Pos + 1 < Text.size() && Text[Pos + 1] == QLatin1Char('\'')) {
        Spelled += QLatin1Char('\'');
        ++Pos;
      } else {
        ++Pos;
        return true;
      }
    }
    return false;
  }

  // "#" and the decimal code of a character of the code page.
  bool Code(QString& Spelled) {
    const qsizetype Start = ++Pos;
    while (!AtEnd() && IsDigit(Text[Pos]))
      ++Pos;
    if (Pos == Start || Pos - Start > 3)
      return false;
    const uint Value = Text.sliced(Start, Pos - Start).toUInt();
    if (Value > 255)
      return false;
    Spelled += QChar(char16_t(Value));
    return true;
  }
};

// The first definition of every identifier, in the order of the lines.
std::vector<TCodeDefinition> FirstDefinitions(const QStringList& Lines) {
  std::vector<TCodeDefinition> First;
  QSet<QString> Seen;
  for (TCodeDefinition& Definition : CodeDefinitions(Lines))
    if (!Seen.contains(Definition.Id)) {
      Seen.insert(Definition.Id);
      First.push_back(std::move(Definition));
    }
  return First;
}

} // namespace

std::optional<QString> SpelledString(QStringView Text) {
  TCodeReader Reader(Text, 0);
  std::optional<QString> Spelled = Reader.Expression();
  return Spelled && Reader.RestIsBlank() ? Spelled : std::nullopt;
}

std::vector<TCodeDefinition> CodeDefinitions(const QStringList& Lines) {
  static const QRegularExpression NameAndEquals(
      QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*="));
  const QString Text = Lines.join(QLatin1Char('\n'));
  std::vector<qsizetype> Starts;
  qsizetype Offset = 0;
  for (const QString& Line : Lines) {
    Starts.push_back(Offset);
    Offset += Line.size() + 1;
  }
  std::vector<TCodeDefinition> Definitions;
  for (qsizetype I = 0; I < Lines.size(); ++I) {
    const QRegularExpressionMatch Match = NameAndEquals.match(Lines[I]);
    if (!Match.hasMatch())
      continue;
    TCodeReader Reader(Text, Starts[size_t(I)] + Match.capturedEnd());
    std::optional<QString> Spelled = Reader.Expression();
    if (Spelled && !Reader.RestOfLineIsBlank())
      Spelled.reset();
    Definitions.push_back({Match.captured(1), I, Spelled});
    if (Spelled) // the reading goes on after the line of the ";"
      I = qsizetype(std::upper_bound(Starts.begin(), Starts.end(), Reader.Position()) -
                    Starts.begin()) -
          1;
  }
  return Definitions;
}

TKeptStrings CompareStrings(const QStringList& Before, const QStringList& After) {
  QHash<QString, std::optional<QString>> Saved;
  for (const TCodeDefinition& Definition : FirstDefinitions(After))
    Saved.insert(Definition.Id, Definition.String);
  TKeptStrings Kept;
  for (const TCodeDefinition& Definition : FirstDefinitions(Before)) {
    if (!Definition.String)
      continue;
    ++Kept.Checked;
    const QString& Id = Definition.Id;
    const auto Found = Saved.constFind(Id);
    if (Found == Saved.cend() || !*Found) {
      ++Kept.Broken;
      Kept.Faults.append(Id + QStringLiteral(": broken"));
    } else if (**Found != *Definition.String) {
      ++Kept.Changed;
      Kept.Faults.append(Id + QStringLiteral(": \"") + *Definition.String +
                         QStringLiteral("\" became \"") + **Found + QLatin1Char('"'));
    }
  }
  return Kept;
}
