#include "core/replace.h"

#include "core/langformat.h"
#include "core/text.h"
#include "core/textarena.h"

#include <utility>

namespace {

const QLatin1Char Quote('\'');
const QLatin1String DoubledQuote("''");

// The spans of the literals of Value, each from its first character to its
// closing apostrophe (or to the line break or the end that cuts it short), as
// the code scanner of the language files reads them.
std::vector<std::pair<qsizetype, qsizetype>> LiteralSpans(const QString& Value) {
  std::vector<std::pair<qsizetype, qsizetype>> Spans;
  qsizetype Start = -1;
  bool AfterFirstOfDoubled = false;
  ScanCode(Value, [&](qsizetype Pos, TCodePart Part) {
    if (Start < 0) {
      if (Part == TCodePart::Quote)
        Start = Pos + 1;
      return true;
    }
    const bool SecondOfDoubled = AfterFirstOfDoubled && Part == TCodePart::Quote;
    AfterFirstOfDoubled = Part == TCodePart::Literal && Value[Pos] == Quote;
    if (Part == TCodePart::Literal || SecondOfDoubled)
      return true;
    // The closing apostrophe, or a line break that cuts the literal short.
    Spans.emplace_back(Start, Pos);
    Start = -1;
    return true;
  });
  if (Start >= 0)
    Spans.emplace_back(Start, Value.size());
  return Spans;
}

// The rows among Count rows, the one at Position given by RowAt, whose current
// text the replace changes.
template <class TRowAt>
TResult<std::vector<TRowReplacement>> ReplacementsIn(const TStringTable& Table,
                                                     const TReplaceQuery& Query, size_t Count,
                                                     const TRowAt& RowAt) {
  const TReplacer Replacer(Query);
  if (!Replacer.Error().isEmpty())
    return TError{TErrorKind::Other, QString(), 0, Replacer.Error()};
  // Room for every row asked for at once: grown by doubling, the list of a
  // million rows would be held twice while it moves.
  std::vector<TRowReplacement> Found;
  Found.reserve(Count);
  // The new texts share blocks, as the texts of a load do, with no room left
  // over from their growth: a replace over a million rows makes a few hundred
  // allocations for them, not a million.
  TTextArena NewTexts;
  QString Old;
  for (size_t Position = 0; Position < Count; ++Position) {
    const qsizetype Index = RowAt(Position);
    if (!Table.IsValidRow(Index))
      continue;
    if (IsBlank(Table.Row(Index).Current))
      continue;
    // Decoded into a buffer that serves every row.
    Table.Row(Index).Current.DecodeInto(Old);
    const QString New = Replacer.ReplaceInValue(Old);
    if (New == Old)
      continue;
    // A new text that the code page writes as the old one ("?" for a
    // character it cannot hold, put in place of a "?") changes nothing.
    if (TAnsiText Kept = NewTexts.Encoded(New); Kept != Table.Row(Index).Current)
      Found.push_back({Index, std::move(Kept)});
  }
  return Found;
}

} // namespace

TReplacer::TReplacer(TReplaceQuery Replace) : Query(std::move(Replace)) {
  if (Query.Find.isEmpty()) {
    strError = QStringLiteral("il testo da cercare è vuoto");
    return;
  }
  if (!Query.RegularExpression)
    return;
  Expression.setPattern(Query.Find);
  if (!Query.CaseSensitive)
    Expression.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
  if (!Expression.isValid())
    strError = QStringLiteral("espressione regolare non valida: %1 (posizione %2)")
                   .arg(Expression.errorString())
                   .arg(Expression.patternErrorOffset() + 1);
}

QString TReplacer::ReplaceInText(QStringView Text) const {
  if (!Query.RegularExpression) {
    const Qt::CaseSensitivity Case = Query.CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (!Text.contains(Query.Find, Case))
      return QString();
    return Text.toString().replace(Query.Find, Query.Replacement, Case);
  }
  if (!Expression.match(Text).hasMatch())
    return QString();
  QString Replaced = Text.toString();
  Replaced.replace(Expression, Query.Replacement);
  // An expression that matches only empty text, replaced by nothing, changes nothing.
  return Replaced == Text ? QString() : Replaced;
}

// Each literal is searched in the text it spells; the code between the
// literals is copied as it is.
QString TReplacer::ReplaceInLiterals(const QString& Value) const {
  QString Result;
  qsizetype Copied = 0;
  for (const auto& [Start, End] : LiteralSpans(Value)) {
    const QStringView Written = QStringView(Value).sliced(Start, End - Start);
    QString Spelled;
    const bool Doubled = Written.contains(DoubledQuote);
    if (Doubled)
      Spelled = Written.toString().replace(DoubledQuote, QString(Quote));
    QString Replaced = ReplaceInText(Doubled ? QStringView(Spelled) : Written);
    if (Replaced.isNull())
      continue;
    Result += QStringView(Value).sliced(Copied, Start - Copied);
    Result += Replaced.replace(Quote, DoubledQuote);
    Copied = End;
  }
  if (Copied == 0)
    return Value;
  Result += QStringView(Value).sliced(Copied);
  return Result;
}

QString TReplacer::ReplaceInValue(const QString& Value) const {
  if (!strError.isEmpty())
    return Value;
  if (!Query.OutsideLiterals)
    return ReplaceInLiterals(Value);
  QString Replaced = ReplaceInText(Value);
  return Replaced.isNull() ? Value : Replaced;
}

TResult<std::vector<TRowReplacement>> FindReplacements(const TStringTable& Table,
                                                       const TReplaceQuery& Query,
                                                       std::span<const qsizetype> Rows) {
  return ReplacementsIn(Table, Query, Rows.size(),
                        [Rows](size_t Position) { return Rows[Position]; });
}

TResult<std::vector<TRowReplacement>> FindReplacements(const TStringTable& Table,
                                                       const TReplaceQuery& Query) {
  // The rows counted, not listed.
  return ReplacementsIn(Table, Query, size_t(Table.RowCount()),
                        [](size_t Position) { return qsizetype(Position); });
}
