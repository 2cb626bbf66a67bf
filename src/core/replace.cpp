#include "core/replace.h"

#include "core/text.h"

#include <numeric>
#include <utility>

namespace {

const QLatin1Char Quote('\'');
const QLatin1String DoubledQuote("''");
const QLatin1String CommentMark("//");

bool IsLineBreak(QChar C) {
  return C == QLatin1Char('\r') || C == QLatin1Char('\n');
}

// The end of the literal whose text starts at Start: the position of its
// closing apostrophe, or of the line break or the end that cuts it short.
qsizetype LiteralEnd(const QString& Value, qsizetype Start) {
  qsizetype Pos = Start;
  while (Pos < Value.size() && !IsLineBreak(Value[Pos])) {
    if (Value[Pos] == Quote) {
      if (Pos + 1 < Value.size() && Value[Pos + 1] == Quote)
        ++Pos;
      else
        return Pos;
    }
    ++Pos;
  }
  return Pos;
}

// The end of the line a comment starting at Pos runs to.
qsizetype LineEnd(const QString& Value, qsizetype Pos) {
  while (Pos < Value.size() && !IsLineBreak(Value[Pos]))
    ++Pos;
  return Pos;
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
  qsizetype Pos = 0;
  while (Pos < Value.size()) {
    if (Value[Pos] != Quote) {
      Pos = QStringView(Value).sliced(Pos).startsWith(CommentMark) ? LineEnd(Value, Pos) : Pos + 1;
      continue;
    }
    const qsizetype Start = Pos + 1;
    const qsizetype End = LiteralEnd(Value, Start);
    Pos = End + 1;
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
  const QString Replaced = ReplaceInText(Value);
  return Replaced.isNull() ? Value : Replaced;
}

TResult<std::vector<TRowReplacement>> FindReplacements(const TStringTable& Table,
                                                       const TReplaceQuery& Query,
                                                       std::span<const qsizetype> Rows) {
  const TReplacer Replacer(Query);
  if (!Replacer.Error().isEmpty())
    return TError{TErrorKind::Other, QString(), 0, Replacer.Error()};
  std::vector<TRowReplacement> Found;
  for (const qsizetype Index : Rows) {
    if (!Table.IsValidRow(Index))
      continue;
    const QString& Old = Table.Row(Index).Current;
    if (IsBlank(Old))
      continue;
    QString New = Replacer.ReplaceInValue(Old);
    if (New != Old)
      Found.push_back({Index, Old, std::move(New)});
  }
  return Found;
}

TResult<std::vector<TRowReplacement>> FindReplacements(const TStringTable& Table,
                                                       const TReplaceQuery& Query) {
  std::vector<qsizetype> Rows(size_t(Table.RowCount()));
  std::iota(Rows.begin(), Rows.end(), qsizetype(0));
  return FindReplacements(Table, Query, Rows);
}
