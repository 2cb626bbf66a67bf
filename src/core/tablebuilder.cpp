#include "core/tablebuilder.h"

#include "core/ansi.h"
#include "core/langformat.h"
#include "core/text.h"
#include "core/textarena.h"

#include <span>

namespace {

bool IsImplementation(const TAnsiText& Id) {
  static const QLatin1String Implementation("IMPLEMENTATION");
  // The length first: most identifiers are not, and need no upper-cased copy.
  return Id.size() == Implementation.size() && UpperAscii(Id) == Implementation;
}

// Appends the row of an identifier with the separator rows around it, and
// counts it; Aligned tells whether its line counts for the alignment width.
void AppendIdRow(TStringTable& Table, TAnsiText Id, bool Aligned, TAnsiText Def, TAnsiText Cur) {
  if (IsImplementation(Id))
    Table.AddBlankRows(3);
  if (Def.isEmpty())
    Table.AddBlankRows(1);
  const int Status = StatusOf(Def, Cur);
  const auto Width = int32_t(Id.size());
  Table.AppendRow({std::move(Id), std::move(Def), std::move(Cur), Status});
  if (Aligned)
    Table.WidenIds(Width);
  if (Status == StatusNoDefault)
    Table.AddBlankRows(1);
}

// IsIdLine on the bytes of a line whose identifier side is Id: blank and "="
// are single bytes of their own.
bool IsIdLineBytes(QByteArrayView Line, QByteArrayView Id) {
  return Id.indexOf(' ') < 0 && Line.indexOf('=') >= 0;
}

// Tells the progress after every ProgressLines lines and after the last line:
// often enough for a window, rarely enough to cost nothing.
void TellProgress(const TBuildProgress& Progress, qsizetype Line, qsizetype LineCount,
                  int64_t NonBlankLines) {
  constexpr qsizetype ProgressLines = 256;
  if (Progress && ((Line + 1) % ProgressLines == 0 || Line + 1 == LineCount))
    Progress(NonBlankLines, LineCount);
}

} // namespace

void BuildStringTable(TStringTable& Table, const QStringList& RowLines, const TValueOf& DefaultOf,
                      const TValueOf& CurrentOf, const TBuildProgress& Progress) {
  Table.Clear();
  Table.Reserve(RowLines.size());
  int64_t NonBlankLines = 0;
  for (qsizetype I = 0; I < RowLines.size(); ++I) {
    const QString& Line = RowLines[I];
    const QString Id = ParseLine(Line, true);
    if (!Id.isEmpty())
      AppendIdRow(Table, Id, IsIdLine(Line), DefaultOf(Id), CurrentOf(Id));
    if (!IsBlank(Line))
      ++NonBlankLines;
    TellProgress(Progress, I, RowLines.size(), NonBlankLines);
  }
}

void BuildStringTable(TStringTable& Table, const TLookupIndex& Rows, const TLookupIndex& Defaults,
                      const TLookupIndex& Current, const TBuildProgress& Progress) {
  Table.Clear();
  Table.Reserve(Rows.LineCount());
  const bool RowsAreDefaults = &Rows == &Defaults;
  // The identifiers and the values of the rows, in shared blocks.
  TTextArena Texts;
  // The identifiers of a batch of lines are fetched ahead in the indexes
  // before any is looked up.
  int64_t NonBlankLines = 0;
  Rows.ForEachIdLineBatch([&](std::span<const TLookupIndex::TIdLine> Batch, qsizetype End) {
    for (const TLookupIndex::TIdLine& Row : Batch) {
      Current.PrefetchId(Row.Hash);
      if (!RowsAreDefaults)
        Defaults.PrefetchId(Row.Hash);
    }
    for (const TLookupIndex::TIdLine& Row : Batch)
      if (!Row.Id.isEmpty())
        AppendIdRow(Table, Texts.Kept(Row.Id), IsIdLineBytes(Rows.LineBytes(Row.Line), Row.Id),
                    RowsAreDefaults ? Defaults.FindIdOfLine(Row.Line, Row.Id, Texts)
                                    : Defaults.FindEncoded(Row.Id, Row.Hash, Texts),
                    Current.FindEncoded(Row.Id, Row.Hash, Texts));
    NonBlankLines += int64_t(Batch.size());
    TellProgress(Progress, End - 1, Rows.LineCount(), NonBlankLines);
  });
}
