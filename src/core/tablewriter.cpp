#include "core/tablewriter.h"

#include "core/langformat.h"
#include "core/text.h"

QString StringTableText(const TStringTable& Table) {
  QString Text;
  for (qsizetype I = 0; I < Table.RowCount(); ++I) {
    const TStringRow& Row = Table.Row(I);
    Text += PadId(Row.Id, Table.MaxIdLen());
    if (!IsBlank(Row.Id) && !IsBlank(Row.Current))
      Text += QLatin1String("= ");
    Text += Row.Current;
    Text += QLatin1String("\r\n");
  }
  return Text;
}
