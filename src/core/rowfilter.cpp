/*
 * Compiles a row filter into a matcher and runs it over the string table. A row passes when the
 * expression is valid, its status is allowed, its text is found and its kind agrees, tested in
 * that order and stopping at the first failure. Plain text is searched in the cell's bytes, a
 * regular expression in its decoded text.
 */
#include "core/rowfilter.h"

#include "core/navigation.h"

// Regex, CaseSensitive and Column do not count here: with an empty text they change nothing.
bool TRowFilter::IsEmpty() const {
  return Text.isEmpty() && Kind == TFilterKind::All && !StringsOnly;
}

TRowMatcher::TRowMatcher(const TRowFilter& Filter) : Wanted(Filter) {
  if (!Wanted.Regex)
    Plain =
        TAnsiMatcher(Wanted.Text, Wanted.CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
  else if (!Wanted.Text.isEmpty()) {
    Expression.setPattern(Wanted.Text);
    Expression.setPatternOptions(Wanted.CaseSensitive ? QRegularExpression::NoPatternOption
                                                      : QRegularExpression::CaseInsensitiveOption);
    // Compiles the pattern now, so that the first row matched does not pay for it.
    Expression.optimize();
  }
}

QString TRowMatcher::Error() const {
  if (!Wanted.Regex || Wanted.Text.isEmpty() || Expression.isValid())
    return QString();
  return Expression.errorString();
}

bool TRowMatcher::Matches(const TStringTable& Table, qsizetype Row, const THasProblem& HasProblem,
                          const TIsToReview& ToReview) const {
  if (!IsValid())
    return false;
  const TStringRow& Cells = Table.Row(Row);
  // Goes by the status alone: a row with a translation but no reference text is hidden too.
  if (Wanted.StringsOnly && Cells.Status == StatusNoDefault)
    return false;
  // The kind is looked at last: a row's problems are the dearest to know.
  return MatchesText(Cells) && MatchesKind(Cells, Row, HasProblem, ToReview);
}

bool TRowMatcher::MatchesKind(const TStringRow& Cells, qsizetype Row, const THasProblem& HasProblem,
                              const TIsToReview& ToReview) const {
  // A row with StatusNoDefault is neither Untranslated nor Translated, so both kinds drop it.
  switch (Wanted.Kind) {
  case TFilterKind::Untranslated:
    return Cells.Status == StatusUntranslated;
  case TFilterKind::Translated:
    return Cells.Status == StatusTranslated;
  case TFilterKind::Problems:
    return HasProblem(Row);
  case TFilterKind::ToReview:
    // Calling an empty std::function throws, hence the test; HasProblem has none and must be
    // callable for Problems.
    return ToReview && ToReview(Row);
  default:
    return true;
  }
}

bool TRowMatcher::MatchesText(const TStringRow& Cells) const {
  if (Wanted.Text.isEmpty())
    return true;
  switch (Wanted.Column) {
  case TFilterColumn::Id:
    return TextIn(Cells.Id);
  case TFilterColumn::Reference:
    return TextIn(Cells.Default);
  case TFilterColumn::Translation:
    return TextIn(Cells.Current);
  default:
    // Each cell is searched by itself, so a text running from one into the next is not found.
    return TextIn(Cells.Id) || TextIn(Cells.Default) || TextIn(Cells.Current);
  }
}

bool TRowMatcher::TextIn(const TAnsiText& Cell) const {
  if (!Wanted.Regex)
    return Plain.FoundIn(Cell.Bytes());
  // Decoded into a buffer each thread keeps: a filter over a million rows
  // allocates nothing for their texts.
  thread_local QString Text;
  Cell.DecodeInto(Text);
  return Expression.match(Text).hasMatch();
}

bool RowHasProblem(const TReferenceIndex& Index, qsizetype Row) {
  return !RowProblems(Index, Row).empty();
}

std::vector<qsizetype> MatchingRows(const TStringTable& Table, const TRowMatcher& Matcher,
                                    const THasProblem& HasProblem, const TIsToReview& ToReview) {
  std::vector<qsizetype> Rows;
  for (qsizetype Row = 0; Row < Table.RowCount(); ++Row)
    if (Matcher.Matches(Table, Row, HasProblem, ToReview))
      Rows.push_back(Row);
  return Rows;
}
