/*
 * Finds translated rows whose reference text differs from an earlier one, taken from a lookup or
 * from the record on disk, and keeps earlier texts by row number. These marks feed the next
 * record: a marked row is written with its earlier text, so the difference survives a save. Rows
 * are found by the hash of their identifier, with RowNamed settling collisions.
 */
#include "core/reviewmarks.h"

#include "core/hashedindices.h"

#include <algorithm>

namespace {

// Whether a row of the table has the identifier: how the rows of an
// identifier are found by its hash.
auto RowNamed(const TStringTable& Table, const TAnsiText& Id) {
  return [&Table, &Id](int32_t Row) { return Table.Row(Row).Id == Id; };
}

} // namespace

std::vector<TRowReview> ChangedReferenceRows(const TStringTable& Table,
                                             const TEarlierTextOf& EarlierOf) {
  std::vector<TRowReview> Changed;
  for (qsizetype Row = 0; Row < Table.RowCount(); ++Row) {
    const TStringRow& Cells = Table.Row(Row);
    if (Cells.Status != StatusTranslated)
      continue;
    const std::optional<QString> Earlier = EarlierOf(Cells.Id);
    if (Earlier && *Earlier != Cells.Default)
      Changed.push_back({Row, *Earlier});
  }
  return Changed;
}

TResult<TRecordedReview> ChangedRecordedRows(const TStringTable& Table, const QString& RecordPath) {
  TIndexChains Translated;
  Translated.Reserve(size_t(Table.RowCount()));
  for (qsizetype Row = 0; Row < Table.RowCount(); ++Row)
    if (const TStringRow& Cells = Table.Row(Row); Cells.Status == StatusTranslated)
      Translated.Add(uint32_t(qHash(Cells.Id)), int32_t(Row), RowNamed(Table, Cells.Id));
  // A later line of an identifier decides in place of an earlier one.
  QHash<int32_t, QString> Earlier;
  const TResult<TRecordReading> Reading =
      ReadReferenceRecord(RecordPath, [&](const QString& Id, const QString& Text) {
        // Hashed as the same type as the table's identifiers, or the lookup would miss the rows
        // added above.
        const TAnsiText Named(Id);
        for (const int32_t Row : Translated.ChainFrom(
                 Translated.FirstOf(uint32_t(qHash(Named)), RowNamed(Table, Named)))) {
          // With the default "Open", a line "Close" marks the row and a later line "Open" unmarks
          // it, as does an empty text.
          if (!Text.isEmpty() && Text != Table.Row(Row).Default)
            Earlier.insert(Row, Text);
          else
            Earlier.remove(Row);
        }
      });
  if (!Reading)
    return Reading.Error();
  TRecordedReview Review{*Reading, {}};
  Review.Rows.reserve(size_t(Earlier.size()));
  for (auto It = Earlier.cbegin(); It != Earlier.cend(); ++It)
    Review.Rows.push_back({It.key(), It.value()});
  // QHash yields its keys in no set order, so table order is restored here.
  std::sort(Review.Rows.begin(), Review.Rows.end(),
            [](const TRowReview& A, const TRowReview& B) { return A.Row < B.Row; });
  return Review;
}

TEarlierTextOf EarlierTextsIn(const TLookupIndex& Index) {
  // Holds the index by reference, so the index must outlive the returned function.
  return [&Index](const QString& Id) -> std::optional<QString> {
    QString Text = Index.Find(Id);
    if (Text.isEmpty())
      return std::nullopt;
    return Text;
  };
}

void TReviewMarks::Set(qsizetype Row, const std::optional<QString>& Earlier) {
  if (Earlier)
    Marks.insert(Row, *Earlier);
  else
    Marks.remove(Row);
}

std::optional<QString> TReviewMarks::EarlierText(qsizetype Row) const {
  const auto Found = Marks.constFind(Row);
  if (Found == Marks.constEnd())
    return std::nullopt;
  return *Found;
}

TRecordedTexts TReviewMarks::RecordOf(const TStringTable& Table) const {
  // Marks and table are read when this runs, not when it is made; both must still exist then.
  return [this, &Table](const TTakeRecorded& Take) {
    THashedIndices Taken;
    Taken.Reserve(size_t(Table.RowCount()));
    for (qsizetype Row = 0; Row < Table.RowCount(); ++Row) {
      const TStringRow& Cells = Table.Row(Row);
      // The empty tests come first so that a row without a reference text doesn't claim its
      // identifier from a later row. Among the rest the first row decides, and a mark on a later
      // duplicate is not written.
      if (Cells.Id.isEmpty() || Cells.Default.isEmpty() ||
          Taken.FindOrAdd(uint32_t(qHash(Cells.Id)), int32_t(Row), RowNamed(Table, Cells.Id)) >= 0)
        continue;
      const auto Marked = Marks.constFind(Row);
      Take(Cells.Id, Marked == Marks.cend() ? Cells.Default.Text() : *Marked);
    }
  };
}
