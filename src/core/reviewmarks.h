#pragma once
// The rows to review: translated rows whose reference text changed after their
// translation was made. Each keeps the reference text it was translated
// against, to show what changed; the record of the reference texts
// (referencerecord.h) keeps them between runs.

#include "core/langlookup.h"
#include "core/referencerecord.h"
#include "core/stringtable.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The reference text that an identifier had when its translation was made;
// none when it is not known (an identifier new since then).
using TEarlierTextOf = std::function<std::optional<QString>(const QString& Id)>;

// A row to review and the reference text it was translated against.
struct TRowReview {
  qsizetype Row = -1;
  QString Earlier;
  friend bool operator==(const TRowReview&, const TRowReview&) = default;
};

// The translated rows of the table whose reference text differs from the
// earlier one, in the order of the table.
std::vector<TRowReview> ChangedReferenceRows(const TStringTable& Table,
                                             const TEarlierTextOf& EarlierOf);

// The rows to review by a record, and what its reading found.
struct TRecordedReview {
  TRecordReading Reading;
  std::vector<TRowReview> Rows;
};
// The translated rows of the table whose reference text differs from the one
// recorded for their identifier in the record at RecordPath (a text, not an
// empty one), in the order of the table. The record is read a line at a time.
// Fails as the reading of the record fails.
TResult<TRecordedReview> ChangedRecordedRows(const TStringTable& Table, const QString& RecordPath);
// The earlier texts of an earlier reference file read into Index: the value of
// an identifier's definition there, when it has one that is not empty.
TEarlierTextOf EarlierTextsIn(const TLookupIndex& Index);

class TReviewMarks {
public:
  void Clear() { Marks.clear(); }
  // Marks the row, with the reference text it was translated against, or
  // takes its mark away (none).
  void Set(qsizetype Row, const std::optional<QString>& Earlier);
  bool IsMarked(qsizetype Row) const { return Marks.contains(Row); }
  // The reference text that a row to review was translated against.
  std::optional<QString> EarlierText(qsizetype Row) const;
  qsizetype Count() const { return Marks.size(); }
  // The rows to review, in no order.
  std::vector<qsizetype> Rows() const { return {Marks.keyBegin(), Marks.keyEnd()}; }

  // What the record keeps of the table: every identifier that has a reference
  // text, once, in the order of the table, with the text of its first row
  // now, or the earlier one while that row is to review. The table and the
  // marks must outlive the texts given.
  TRecordedTexts RecordOf(const TStringTable& Table) const;

private:
  QHash<qsizetype, QString> Marks;
};
