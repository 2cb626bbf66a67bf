#include "core/statistics.h"

#include "core/langformat.h"

namespace {

// Keeps a word together across a single apostrophe or hyphen.
bool IsJoiner(QChar C) {
  return C == QLatin1Char('\'') || C == QLatin1Char('-') || C == QChar(0x2019);
}

} // namespace

TTextCount CountLiteralText(QStringView Value) {
  // Where the last character read leaves the current word: outside any, in
  // one, or just after a joiner that follows a letter or digit.
  enum class TWordState { Outside, InWord, AfterJoiner };
  TTextCount Count;
  TWordState State = TWordState::Outside;
  ScanCode(Value, [&](qsizetype I, TCodePart Part) {
    if (Part == TCodePart::Quote)
      return true;
    if (Part != TCodePart::Literal) {
      State = TWordState::Outside;
      return true;
    }
    ++Count.Chars;
    const QChar C = Value[I];
    if (C.isLetterOrNumber()) {
      if (State == TWordState::Outside)
        ++Count.Words;
      State = TWordState::InWord;
    } else {
      State = State == TWordState::InWord && IsJoiner(C) ? TWordState::AfterJoiner
                                                         : TWordState::Outside;
    }
    return true;
  });
  return Count;
}

TTableStatistics StatisticsOf(const TStringTable& Table) {
  TTableStatistics Statistics;
  for (qsizetype I = 0; I < Table.RowCount(); ++I) {
    const TStringRow& Row = Table.Row(I);
    if (Row.Default.isEmpty())
      continue;
    const TTextCount Count = CountLiteralText(Row.Default.Text());
    const bool Translated = !Row.Current.isEmpty();
    TTextCount& Sum = Translated ? Statistics.Translated : Statistics.Untranslated;
    Sum.Words += Count.Words;
    Sum.Chars += Count.Chars;
    ++(Translated ? Statistics.RowsTranslated : Statistics.RowsUntranslated);
  }
  return Statistics;
}
