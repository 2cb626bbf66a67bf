/*
 * Both functions work on the group that the index gives for a row; a negative group gives no
 * problem and no rows.
 */
#include "core/consistency.h"

std::optional<TProblem> CheckSameReference(const TReferenceIndex& Index, qsizetype Row) {
  const int32_t Group = Index.GroupOf(Row);
  if (Group < 0 || Index.Table().Row(Row).Current.isEmpty() || !Index.HasSeveralTranslations(Group))
    return std::nullopt;
  return TProblem{TCheckKind::SameReference,
                  QStringLiteral("stesso riferimento, traduzioni diverse")};
}

std::vector<qsizetype> UntranslatedAlike(const TReferenceIndex& Index, qsizetype Row) {
  std::vector<qsizetype> Rows;
  const int32_t Group = Index.GroupOf(Row);
  if (Group < 0)
    return Rows;
  // Row itself is skipped, so a lone untranslated row gives an empty list.
  for (const int32_t Other : Index.RowsOf(Group))
    if (Other != Row && Index.Table().Row(Other).Status == StatusUntranslated)
      Rows.push_back(Other);
  return Rows;
}
