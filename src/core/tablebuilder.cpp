#include "core/tablebuilder.h"

#include "core/langformat.h"
#include "core/text.h"

namespace {

bool IsImplementation(const QString& Id) {
  return UpperAscii(Id) == QLatin1String("IMPLEMENTATION");
}

// Appends the row of an identifier with the separator rows around it, and
// counts it.
void AppendIdRow(TStringTable& Table, const QString& Line, const QString& Id, QString Def,
                 QString Cur) {
  if (IsImplementation(Id))
    Table.AddBlankRows(3);
  if (Def.isEmpty())
    Table.AddBlankRows(1);
  const int Status = StatusOf(Def, Cur);
  Table.AppendRow({Id, std::move(Def), std::move(Cur), Status});
  if (IsIdLine(Line))
    Table.WidenIds(int32_t(Id.size()));
  if (Status == StatusNoDefault)
    Table.AddBlankRows(1);
}

} // namespace

void BuildStringTable(TStringTable& Table, const QStringList& RowLines, const TValueOf& DefaultOf,
                      const TValueOf& CurrentOf, const TBuildProgress& Progress) {
  Table.Clear();
  Table.Reserve(RowLines.size());
  int64_t NonBlankLines = 0;
  for (const QString& Line : RowLines) {
    const QString Id = ParseLine(Line, true);
    if (!Id.isEmpty())
      AppendIdRow(Table, Line, Id, DefaultOf(Id), CurrentOf(Id));
    if (!IsBlank(Line))
      ++NonBlankLines;
    if (Progress)
      Progress(NonBlankLines, RowLines.size());
  }
}
