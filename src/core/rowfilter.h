#pragma once
// Filtering the rows of the string table: a text, plain or a regular
// expression, looked for in a chosen column; a kind of row by its status or its
// problems; and the rows that are not strings (separators, comments, structure
// rows) hidden. The filter is compiled once into a matcher, which then tells
// whether a row matches without allocating.

#include "core/ansimatcher.h"
#include "core/referenceindex.h"
#include "core/stringtable.h"

#include <QRegularExpression>
#include <QString>
#include <functional>
#include <vector>

// The column a filter text is looked for in.
enum class TFilterColumn { Id, Reference, Translation, All };
// The kind of row a filter lets through.
enum class TFilterKind { All, Untranslated, Translated, Problems, ToReview };

struct TRowFilter {
  QString Text; // empty: any text
  bool Regex = false;
  bool CaseSensitive = false;
  TFilterColumn Column = TFilterColumn::All;
  TFilterKind Kind = TFilterKind::All;
  // Only the rows with a reference string: no separator, comment or structure row.
  bool StringsOnly = false;

  // True when the filter lets every row through.
  bool IsEmpty() const;
  bool operator==(const TRowFilter&) const = default;
};

// Whether a row's current string has a problem against its reference string.
using THasProblem = std::function<bool(qsizetype Row)>;
// Whether a row is to review: its reference text changed after its translation
// was made.
using TIsToReview = std::function<bool(qsizetype Row)>;

// A filter compiled for matching. A filter whose regular expression is not
// valid matches no row and tells why in Error.
class TRowMatcher {
public:
  explicit TRowMatcher(const TRowFilter& Filter = {});

  const TRowFilter& Filter() const { return Wanted; }
  bool IsValid() const { return Error().isEmpty(); }
  // The error of the regular expression, in the words of its engine; empty
  // when the filter is valid.
  QString Error() const;

  // True when the row matches. HasProblem (ToReview) is asked only for a
  // filter of rows with problems (to review), and only for a row that matches
  // the rest of the filter; without ToReview no row is to review.
  bool Matches(const TStringTable& Table, qsizetype Row, const THasProblem& HasProblem,
               const TIsToReview& ToReview = {}) const;

private:
  bool MatchesKind(const TStringRow& Cells, qsizetype Row, const THasProblem& HasProblem,
                   const TIsToReview& ToReview) const;
  bool MatchesText(const TStringRow& Cells) const;
  bool TextIn(const TAnsiText& Cell) const;

  TRowFilter Wanted;
  QRegularExpression Expression;
  // The plain text, with its skip table built once for every cell searched.
  TAnsiMatcher Plain;
};

// Whether the row of the index's table has a problem, checked now.
bool RowHasProblem(const TReferenceIndex& Index, qsizetype Row);

// Every row of the table that the matcher lets through, in the order of the table.
std::vector<qsizetype> MatchingRows(const TStringTable& Table, const TRowMatcher& Matcher,
                                    const THasProblem& HasProblem,
                                    const TIsToReview& ToReview = {});
