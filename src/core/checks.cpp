#include "core/checks.h"

#include "core/ansi.h"
#include "core/syntaxwrap.h"
#include "core/text.h"
#include "core/words.h"

#include <QRegularExpression>
#include <QStringList>
#include <QStringView>
#include <array>
#include <initializer_list>
#include <optional>

namespace {

const QLatin1Char Quote('\'');
const QLatin1Char Hash('#');
const QLatin1Char Dollar('$');
const QLatin1Char Plus('+');
const QLatin1Char Semicolon(';');
const QLatin1String CommentMark("//");
// What a constant name or a number stands for in the text an expression spells.
const QChar Unknown(QChar::ReplacementCharacter);

const QString UndoubledApostrophe = QStringLiteral("apostrofo non raddoppiato");
const QString MissingClosingQuote = QStringLiteral("apice di chiusura mancante");
const QString MissingSemicolon = QStringLiteral("punto e virgola finale mancante");
const QString TextAfterSemicolon = QStringLiteral("testo dopo il punto e virgola finale");
const QString MissingTermAfterPlus = QStringLiteral("termine mancante dopo il +");
const QString InvalidCode = QStringLiteral("codice di carattere (#) non valido");
const QString InvalidExpression = QStringLiteral("espressione non valida");

bool IsLineBreak(QChar C) {
  return C == QLatin1Char('\r') || C == QLatin1Char('\n');
}
bool IsDigit(QChar C) {
  return C.unicode() >= u'0' && C.unicode() <= u'9';
}
bool IsHexDigit(QChar C) {
  const char16_t U = C.unicode();
  return IsDigit(C) || (U >= u'a' && U <= u'f') || (U >= u'A' && U <= u'F');
}
bool StartsName(QChar C) {
  const char16_t U = C.unicode();
  return (U >= u'a' && U <= u'z') || (U >= u'A' && U <= u'Z') || U == u'_';
}
bool InName(QChar C) {
  return StartsName(C) || IsDigit(C) || C == QLatin1Char('.');
}

// What a value spells once read as a string expression.
struct TExpression {
  // True for a value without any term: blanks and comments alone.
  bool Empty = true;
  // The text of the quoted literals, joined, with '' read as one apostrophe.
  QString Literals;
  // The literals and the characters of the #nn codes in their order, with a
  // constant name or a number as U+FFFD.
  QString Spelled;
};

// A value read as a string expression, or why it is not one.
struct TReading {
  TExpression Expression;
  QString Error; // empty when the value is a valid expression
};

struct TSyntaxError {
  QString Message;
};

// Reads a value as a string expression, throwing TSyntaxError at its first fault.
class TExpressionReader {
public:
  explicit TExpressionReader(QStringView Value) : Text(Value) {}

  TExpression Read() {
    SkipBlanks();
    if (AtEnd())
      return Result;
    for (;;) {
      const bool EndsWithLiteral = ReadTerm();
      Result.Empty = false;
      const qsizetype TermEnd = Pos;
      SkipBlanks();
      if (AtEnd())
        throw TSyntaxError{MissingSemicolon};
      if (Current() == Semicolon) {
        ++Pos;
        SkipBlanks();
        if (!AtEnd())
          throw TSyntaxError{TextAfterSemicolon};
        return Result;
      }
      if (Current() != Plus)
        FailAfterTerm(EndsWithLiteral, TermEnd);
      ++Pos;
      SkipBlanks();
      if (AtEnd() || Current() == Semicolon)
        throw TSyntaxError{MissingTermAfterPlus};
    }
  }

private:
  QStringView Text;
  qsizetype Pos = 0;
  TExpression Result;

  bool AtEnd() const { return Pos >= Text.size(); }
  QChar Current() const { return Text[Pos]; }

  // Passes over blanks, line breaks and "//" comments, which run to the end of their line.
  void SkipBlanks() {
    while (!AtEnd()) {
      if (IsBlankChar(Current()))
        ++Pos;
      else if (Text.sliced(Pos).startsWith(CommentMark))
        while (!AtEnd() && !IsLineBreak(Current()))
          ++Pos;
      else
        return;
    }
  }

  // Reads one term; true when it ends with a quoted literal.
  bool ReadTerm() {
    const QChar C = Current();
    if (C == Quote || C == Hash)
      return ReadCharacterString();
    if (StartsName(C)) {
      while (!AtEnd() && InName(Current()))
        ++Pos;
    } else if (!ReadNumber()) {
      throw TSyntaxError{InvalidExpression};
    }
    Result.Spelled += Unknown;
    return false;
  }

  // Reads quoted literals and #nn codes written together; true when the last one is a literal.
  bool ReadCharacterString() {
    bool LastIsLiteral = false;
    while (!AtEnd() && (Current() == Quote || Current() == Hash)) {
      LastIsLiteral = Current() == Quote;
      if (LastIsLiteral)
        ReadLiteral();
      else
        ReadCode();
    }
    return LastIsLiteral;
  }

  // Reads a quoted literal, which must close on its own line.
  void ReadLiteral() {
    ++Pos;
    for (;;) {
      const qsizetype Start = Pos;
      while (!AtEnd() && Current() != Quote && !IsLineBreak(Current()))
        ++Pos;
      AppendLiteralText(Text.sliced(Start, Pos - Start));
      if (AtEnd() || IsLineBreak(Current()))
        throw TSyntaxError{MissingClosingQuote};
      ++Pos;
      if (AtEnd() || Current() != Quote)
        return;
      AppendLiteralText(QStringView(u"'"));
      ++Pos;
    }
  }

  void AppendLiteralText(QStringView Part) {
    Result.Literals += Part;
    Result.Spelled += Part;
  }

  // Reads a character code: "#" and a number.
  void ReadCode() {
    ++Pos;
    const std::optional<QChar> C = ReadNumber();
    if (!C)
      throw TSyntaxError{InvalidCode};
    Result.Spelled += *C;
  }

  // Reads a whole number, decimal or "$" and hexadecimal, and gives the character
  // of that code (U+FFFD past the basic plane); nothing, without moving, when no
  // number starts here.
  std::optional<QChar> ReadNumber() {
    const bool Hex = Current() == Dollar;
    const qsizetype Start = Pos + (Hex ? 1 : 0);
    qsizetype End = Start;
    while (End < Text.size() && (Hex ? IsHexDigit(Text[End]) : IsDigit(Text[End])))
      ++End;
    if (End == Start)
      return std::nullopt;
    Pos = End;
    bool Ok = false;
    const uint Code = Text.sliced(Start, End - Start).toUInt(&Ok, Hex ? 16 : 10);
    return Ok && Code <= 0xFFFF ? QChar(char16_t(Code)) : Unknown;
  }

  // Fails where something other than "+" or ";" follows a term. After a literal,
  // text that touches it, or an apostrophe further on, tells that an apostrophe
  // of the text closed the literal.
  [[noreturn]] void FailAfterTerm(bool EndsWithLiteral, qsizetype TermEnd) const {
    if (EndsWithLiteral && (Pos == TermEnd || Text.sliced(Pos).contains(Quote)))
      throw TSyntaxError{UndoubledApostrophe};
    throw TSyntaxError{InvalidExpression};
  }
};

TReading ReadExpression(const QString& Value) {
  try {
    return {TExpressionReader(Value).Read(), QString()};
  } catch (const TSyntaxError& E) {
    return {TExpression(), E.Message};
  }
}

// The placeholders of a format text, in order: "%%", the forms of Format ("%s",
// "%0:s", "%-10s", "%.2f", "%*d", ...) and "%1" to "%9".
QStringList Placeholders(const QString& Text) {
  static const QRegularExpression Pattern(QStringLiteral(
      R"(%(?:%|(?:(?:\d+|\*):)?-?(?:\d+|\*)?(?:\.(?:\d+|\*))?[dDuUeEfFgGnNmMpPsSxX]|[1-9]))"));
  QStringList Found;
  if (!Text.contains(QLatin1Char('%')))
    return Found;
  for (const QRegularExpressionMatch& Match : Pattern.globalMatch(Text))
    Found += Match.captured();
  return Found;
}

// The items of Items that Others does not have, counting repeats.
QStringList Lacking(QStringList Items, const QStringList& Others) {
  for (const QString& Other : Others)
    Items.removeOne(Other);
  return Items;
}

// The line breaks a text spells: CR LF pairs, lone CRs and lone LFs.
std::array<int, 3> CountLineBreaks(const QString& Text) {
  std::array<int, 3> Counts{};
  for (qsizetype I = 0; I < Text.size(); ++I) {
    if (Text[I] == QLatin1Char('\r') && I + 1 < Text.size() && Text[I + 1] == QLatin1Char('\n')) {
      ++Counts[0];
      ++I;
    } else if (Text[I] == QLatin1Char('\r')) {
      ++Counts[1];
    } else if (Text[I] == QLatin1Char('\n')) {
      ++Counts[2];
    }
  }
  return Counts;
}

// The blanks before and after a text, by the trimming rule of the files.
struct TEdgeBlanks {
  QStringView Leading;
  QStringView Trailing;
};
TEdgeBlanks EdgeBlanks(QStringView Text) {
  const QStringView Inner = TrimBlanks(Text);
  const qsizetype Start = Inner.data() - Text.data();
  return {Text.first(Start), Text.sliced(Start + Inner.size())};
}

// The final punctuation of a text past its trailing blanks: "..." (for "…" too),
// ".", ":", "!" or "?"; empty when the text ends otherwise.
QString FinalPunctuation(QStringView Text) {
  const QStringView Trimmed = TrimBlanks(Text);
  if (Trimmed.endsWith(u"...") || Trimmed.endsWith(u'\u2026'))
    return QStringLiteral("...");
  for (const char16_t Mark : {u'.', u':', u'!', u'?'})
    if (Trimmed.endsWith(Mark))
      return QString(QChar(Mark));
  return QString();
}

QString Quoted(const QString& Text) {
  return Text.isEmpty() ? QStringLiteral("nessuna")
                        : QStringLiteral("«") + Text + QStringLiteral("»");
}

std::optional<TProblem> CheckSyntax(const TReading& Value) {
  if (Value.Error.isEmpty())
    return std::nullopt;
  return TProblem{TCheckKind::Syntax, Value.Error};
}

std::optional<TProblem> CheckPlaceholders(const TExpression& Value, const TExpression& Reference) {
  const QStringList Own = Placeholders(Value.Literals);
  const QStringList Expected = Placeholders(Reference.Literals);
  const QStringList Missing = Lacking(Expected, Own);
  const QStringList Extra = Lacking(Own, Expected);
  if (Missing.isEmpty() && Extra.isEmpty())
    return std::nullopt;
  QStringList Parts;
  if (!Missing.isEmpty())
    Parts += QStringLiteral("mancanti: ") + Missing.join(QLatin1Char(' '));
  if (!Extra.isEmpty())
    Parts += QStringLiteral("in più: ") + Extra.join(QLatin1Char(' '));
  return TProblem{TCheckKind::Placeholders, QStringLiteral("segnaposto diversi dal riferimento (") +
                                                Parts.join(QStringLiteral("; ")) +
                                                QLatin1Char(')')};
}

std::optional<TProblem> CheckLineBreaks(const TExpression& Value, const TExpression& Reference) {
  static const std::array<QString, 3> Names = {QStringLiteral("#13#10"), QStringLiteral("#13"),
                                               QStringLiteral("#10")};
  const std::array<int, 3> Own = CountLineBreaks(Value.Spelled);
  const std::array<int, 3> Expected = CountLineBreaks(Reference.Spelled);
  QStringList Parts;
  for (size_t I = 0; I < Names.size(); ++I)
    if (Own[I] != Expected[I])
      Parts += Names[I] + QStringLiteral(": ") + QString::number(Own[I]) +
               QStringLiteral(" invece di ") + QString::number(Expected[I]);
  if (Parts.isEmpty())
    return std::nullopt;
  return TProblem{TCheckKind::LineBreaks, QStringLiteral("a capo diversi dal riferimento (") +
                                              Parts.join(QStringLiteral(", ")) + QLatin1Char(')')};
}

std::optional<TProblem> CheckBlanks(const TExpression& Value, const TExpression& Reference) {
  const TEdgeBlanks Own = EdgeBlanks(Value.Literals);
  const TEdgeBlanks Expected = EdgeBlanks(Reference.Literals);
  const bool Leading = Own.Leading != Expected.Leading;
  const bool Trailing = Own.Trailing != Expected.Trailing;
  if (!Leading && !Trailing)
    return std::nullopt;
  const QString Where = Leading && Trailing ? QStringLiteral("iniziali e finali")
                        : Leading           ? QStringLiteral("iniziali")
                                            : QStringLiteral("finali");
  return TProblem{TCheckKind::Blanks,
                  QStringLiteral("spazi ") + Where + QStringLiteral(" diversi dal riferimento")};
}

std::optional<TProblem> CheckPunctuation(const TExpression& Value, const TExpression& Reference) {
  const QString Own = FinalPunctuation(Value.Literals);
  const QString Expected = FinalPunctuation(Reference.Literals);
  if (Own == Expected)
    return std::nullopt;
  return TProblem{TCheckKind::Punctuation,
                  QStringLiteral("punteggiatura finale diversa dal riferimento (") + Quoted(Own) +
                      QStringLiteral(" invece di ") + Quoted(Expected) + QLatin1Char(')')};
}

// True when a text has an "&" accelerator: an "&" before a character that is
// neither a blank nor another "&" ("&&" writes an "&" itself).
bool HasAccelerator(QStringView Text) {
  for (qsizetype I = 0; I + 1 < Text.size(); ++I) {
    if (Text[I] != QLatin1Char('&'))
      continue;
    if (Text[I + 1] != QLatin1Char('&') && !IsBlankChar(Text[I + 1]))
      return true;
    ++I;
  }
  return false;
}

std::optional<TProblem> CheckAccelerator(const TExpression& Value, const TExpression& Reference) {
  if (!HasAccelerator(Reference.Literals) || HasAccelerator(Value.Literals))
    return std::nullopt;
  return TProblem{TCheckKind::Accelerator,
                  QStringLiteral("tasto di scelta rapida (&) mancante rispetto al riferimento")};
}

// A reference of one word may well stay as it is ("OK", "Velaria"); a longer one
// left as it is was most likely not translated.
std::optional<TProblem> CheckUnchanged(const TExpression& Value, const TExpression& Reference) {
  if (Value.Spelled != Reference.Spelled || LiteralTextWords(Reference.Literals, false).size() < 2)
    return std::nullopt;
  return TProblem{TCheckKind::Unchanged, QStringLiteral("non tradotta?")};
}

// The characters of a text that the code page cannot hold, each once, in their order.
std::optional<TProblem> CheckCodePage(const QString& Text) {
  QStringList Lost;
  for (const char32_t Code : Text.toUcs4()) {
    const QString Character = QString::fromUcs4(&Code, 1);
    if (FitToAnsi(Character) != Character && !Lost.contains(Character))
      Lost += Character;
  }
  if (Lost.isEmpty())
    return std::nullopt;
  return TProblem{
      TCheckKind::CodePage,
      QStringLiteral("caratteri non rappresentabili in Windows-1252 (diventano «?»): ") +
          Lost.join(QLatin1Char(' '))};
}

// The text that an apply stores for a typed text, before it is fitted to the
// code page: the characters that the fitting turns into "?" are reported by
// CheckCodePage alone, not once more as a final question mark.
QString AppliedText(const QString& Typed, const QString& Reference, bool Wrap) {
  if (IsBlank(Typed))
    return QString();
  return Wrap && Typed != Reference ? WrapInLiteral(Typed) : Typed;
}

} // namespace

std::vector<TProblem> CheckValue(const QString& Value, const QString& Reference) {
  const TReading Own = ReadExpression(Value);
  if (const std::optional<TProblem> Problem = CheckSyntax(Own))
    return {*Problem};
  if (Own.Expression.Empty)
    return {};
  const TReading Expected = ReadExpression(Reference);
  if (!Expected.Error.isEmpty() || Expected.Expression.Empty)
    return {};
  std::vector<TProblem> Problems;
  for (const auto Rule : {CheckPlaceholders, CheckLineBreaks, CheckBlanks, CheckPunctuation,
                          CheckAccelerator, CheckUnchanged})
    if (const std::optional<TProblem> Problem = Rule(Own.Expression, Expected.Expression))
      Problems.push_back(*Problem);
  return Problems;
}

std::vector<TProblem> CheckTypedText(const QString& Typed, const QString& Reference, bool Wrap) {
  std::vector<TProblem> Problems = CheckValue(AppliedText(Typed, Reference, Wrap), Reference);
  if (const std::optional<TProblem> Problem = CheckCodePage(Typed))
    Problems.push_back(*Problem);
  return Problems;
}

QString DoubleApostrophes(const QString& Typed) {
  // The closing quote, ";" or "' +" that the wrapping into a literal keeps as its own.
  static const QRegularExpression Closing(QStringLiteral(R"((?:'\s*\+|';|'|;)\z)"));
  QString Body = Typed;
  QString Head;
  if (Body.startsWith(Quote)) {
    Head = Quote;
    Body.remove(0, 1);
  }
  const QString Tail = Closing.match(Body).captured();
  Body.chop(Tail.size());
  QString Doubled;
  for (qsizetype I = 0; I < Body.size();) {
    if (Body[I] != Quote) {
      Doubled += Body[I++];
      continue;
    }
    qsizetype Run = 0;
    for (; I < Body.size() && Body[I] == Quote; ++I)
      ++Run;
    Doubled += QString(Run + Run % 2, Quote);
  }
  return Head + Doubled + Tail;
}
