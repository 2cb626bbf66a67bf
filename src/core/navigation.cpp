/*
 * Searches a string table for rows that meet a condition, and gathers the problems of rows.
 * FindRowWrapping, on which NextRowWithStatus rests, goes round the table, while
 * NextTranslatableRow and NextRowAfterApply stop at its ends. TableProblems runs RowProblems over
 * the whole table. No position is kept between calls: the caller passes in the row to start from.
 */
#include "core/navigation.h"

#include "core/consistency.h"

namespace {

// Calling an empty std::function throws, so an unset filter must be caught before the call.
bool IsAmong(const TRowSet& Among, qsizetype Row) {
  return !Among || Among(Row);
}

} // namespace

qsizetype FindRowWrapping(const TStringTable& Table, qsizetype From, bool Forward,
                          const std::function<bool(qsizetype)>& Matches) {
  const qsizetype Count = Table.RowCount();
  if (Count == 0)
    return -1;
  // Going back adds Count - 1 modulo Count, which avoids a negative remainder: with 5 rows, row 0
  // gives (0 + 4) % 5 = 4.
  const qsizetype Step = Forward ? 1 : Count - 1;
  // Without a starting row the search starts just outside the table.
  qsizetype Row = Table.IsValidRow(From) ? From : (Forward ? Count - 1 : 0);
  // Count steps visit each row once and reach a valid From last, so a lone match at From is still
  // found.
  for (qsizetype Seen = 0; Seen < Count; ++Seen) {
    Row = (Row + Step) % Count;
    if (Matches(Row))
      return Row;
  }
  return -1;
}

qsizetype NextRowWithStatus(const TStringTable& Table, qsizetype From, int Status, bool Forward,
                            const TRowSet& Among) {
  return FindRowWrapping(Table, From, Forward, [&Table, &Among, Status](qsizetype Row) {
    return Table.Row(Row).Status == Status && IsAmong(Among, Row);
  });
}

std::vector<TProblem> RowProblems(const TReferenceIndex& Index, qsizetype Row, TSpeller* Speller) {
  const TStringRow& Cells = Index.Table().Row(Row);
  std::vector<TProblem> Problems = CheckValue(Cells.Current, Cells.Default);
  if (std::optional<TProblem> Problem = CheckSameReference(Index, Row))
    Problems.push_back(std::move(*Problem));
  if (Speller)
    if (std::optional<TProblem> Spelling = CheckSpelling(Cells.Current, *Speller))
      Problems.push_back(std::move(*Spelling));
  return Problems;
}

qsizetype NextTranslatableRow(const TStringTable& Table, qsizetype From, bool Forward,
                              const TRowSet& Among) {
  const qsizetype Step = Forward ? 1 : -1;
  qsizetype Row = Table.IsValidRow(From) ? From : (Forward ? -1 : Table.RowCount());
  for (Row += Step; Table.IsValidRow(Row); Row += Step)
    if (Table.Row(Row).Status != StatusNoDefault && IsAmong(Among, Row))
      return Row;
  return -1;
}

qsizetype NextRowAfterApply(const TStringTable& Table, qsizetype Index, const TRowSet& Among) {
  qsizetype Last = Index;
  for (qsizetype Row = Index + 1; Row < Table.RowCount(); ++Row) {
    if (!IsAmong(Among, Row))
      continue;
    if (Table.Row(Row).Status != StatusNoDefault)
      return Row;
    // Only rows of Among get here, so a row the filter hides never becomes the fallback.
    Last = Row;
  }
  return Last;
}

std::vector<TRowProblem> TableProblems(const TReferenceIndex& Index, TSpeller* Speller) {
  std::vector<TRowProblem> Problems;
  for (qsizetype Row = 0; Row < Index.Table().RowCount(); ++Row)
    for (TProblem& Problem : RowProblems(Index, Row, Speller))
      Problems.push_back({Row, std::move(Problem)});
  return Problems;
}
