/*
 * Checks a translation by loading it with the reference into a string table and collecting the
 * results from there. Read keeps the reference lines and their index, which each Check uses again.
 * Check fills the table first, because the counters, the problems and the rows to review are all
 * taken from it. One locator then turns the identifiers of those rows into a file and a line. A
 * file that cannot be read ends the work with its error.
 */
#include "core/filecheck.h"

#include "core/langformat.h"
#include "core/navigation.h"
#include "core/stringtable.h"
#include "core/tableload.h"

#include <QFileInfo>
#include <QSet>
#include <optional>
#include <utility>

namespace {

// The line (0 for the first) of the definition of Id in a file, or of the first
// line naming it when no definition matches.
std::optional<qsizetype> LineOfId(const TLookupIndex& Index, const QString& Id) {
  // The definition wins even when an earlier line names the identifier.
  const std::optional<qsizetype> Line = Index.LineOf(Id);
  return Line ? Line : Index.FirstLineNaming(Id);
}

// Finds where an identifier of the table stands.
class TLocator {
public:
  // Only references to the names and indexes are kept, so the locator must not outlive them.
  TLocator(const QString& TranslationName, TLookupIndex& TranslationIndex,
           const QString& ReferenceName, TLookupIndex& ReferenceIndex)
      : TranslationFile(TranslationName), Translation(TranslationIndex),
        ReferenceFile(ReferenceName), Reference(ReferenceIndex) {}

  TIdLine Locate(const QString& Id) const {
    if (const std::optional<qsizetype> Line = LineOfId(Translation, Id))
      return {Id, TranslationFile, *Line + 1};
    const std::optional<qsizetype> Line = LineOfId(Reference, Id);
    return {Id, ReferenceFile, Line ? *Line + 1 : 0};
  }

private:
  const QString& TranslationFile;
  TLookupIndex& Translation;
  const QString& ReferenceFile;
  TLookupIndex& Reference;
};

// The identifiers of the definition lines of a file that no row of the table
// has, each at its first line.
std::vector<TIdLine> IdsOnlyIn(const QString& FileName, const QStringList& Lines,
                               const TStringTable& Table) {
  QSet<QString> Known;
  Known.reserve(Table.RowCount());
  for (qsizetype I = 0; I < Table.RowCount(); ++I)
    Known.insert(Table.Row(I).Id);
  std::vector<TIdLine> Found;
  for (qsizetype I = 0; I < Lines.size(); ++I) {
    if (!IsIdLine(Lines[I]))
      continue;
    const QString Id = ParseLine(Lines[I], true);
    if (Id.isEmpty() || Known.contains(Id))
      continue;
    // Once added here, a second definition of the same identifier fails the test above.
    Known.insert(Id);
    Found.push_back({Id, FileName, I + 1});
  }
  return Found;
}

} // namespace

// Index is built from the member Lines, since the parameter has been moved from by then. Lines
// must stay declared before Index, because members are initialized in the order of their
// declaration.
TReferenceFile::TReferenceFile(QString FileName, QStringList FileLines)
    : Name(std::move(FileName)), Lines(std::move(FileLines)), Index(Lines) {}

TResult<TReferenceFile> TReferenceFile::Read(const QString& FileName) {
  TResult<QStringList> Lines = ReadLanguageFileLines(FileName);
  if (!Lines)
    return Lines.Error();
  return TReferenceFile(FileName, std::move(*Lines));
}

TResult<TFileCheck> TReferenceFile::Check(const QString& TranslationFile, TSpeller* Speller,
                                          const TEarlierTextOf& Earlier) {
  const TResult<QStringList> Read = ReadLanguageFileLines(TranslationFile);
  if (!Read)
    return Read.Error();
  const QStringList& CurLines = *Read;
  TLookupIndex Current(CurLines);
  TStringTable Table;
  LoadStringTable(Table, Lines, Index, Current);
  const TLocator Locator(TranslationFile, Current, Name, Index);
  TFileCheck Result;
  Result.FileName = TranslationFile;
  Result.Translated = Table.Translated();
  Result.Total = Table.Total();
  Result.Statistics = StatisticsOf(Table);
  for (qsizetype I = 0; I < Table.RowCount(); ++I) {
    const TStringRow& Row = Table.Row(I);
    if (Row.Status == StatusUntranslated)
      Result.Untranslated.push_back(Locator.Locate(Row.Id));
  }
  const TReferenceIndex References(Table);
  for (const TRowProblem& Found : TableProblems(References, Speller))
    Result.Problems.push_back({Locator.Locate(Table.Row(Found.Row).Id), Found.Problem});
  Result.OnlyInTranslation = IdsOnlyIn(TranslationFile, CurLines, Table);
  // Filled from one source: with Earlier given the record is not consulted, and a record that
  // gives an error leaves the list empty without failing the check.
  std::vector<TRowReview> ToReview;
  if (Earlier)
    ToReview = ChangedReferenceRows(Table, Earlier);
  // The record lies in the backup folder beside the file, wherever it is named from.
  else if (TResult<TRecordedReview> Recorded = ChangedRecordedRows(
               Table, ReferenceRecordPathOf(QFileInfo(TranslationFile).absoluteFilePath()));
           Recorded)
    ToReview = std::move(Recorded->Rows);
  for (const TRowReview& Review : ToReview)
    Result.ToReview.push_back(Locator.Locate(Table.Row(Review.Row).Id));
  return Result;
}
