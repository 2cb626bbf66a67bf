#include "core/reviewmarks.h"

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

TEarlierTextOf EarlierTextsOf(const TReferenceTexts& Recorded) {
  return [&Recorded](const QString& Id) -> std::optional<QString> {
    const auto Found = Recorded.constFind(Id);
    if (Found == Recorded.constEnd() || Found->isEmpty())
      return std::nullopt;
    return *Found;
  };
}

TEarlierTextOf EarlierTextsIn(const TLookupIndex& Index) {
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

TReferenceTexts TReviewMarks::RecordOf(const TStringTable& Table) const {
  TReferenceTexts Record;
  for (qsizetype Row = 0; Row < Table.RowCount(); ++Row) {
    const TStringRow& Cells = Table.Row(Row);
    if (Cells.Id.isEmpty() || Cells.Default.isEmpty() || Record.contains(Cells.Id))
      continue;
    Record.insert(Cells.Id, Marks.value(Row, Cells.Default));
  }
  return Record;
}
