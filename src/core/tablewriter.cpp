#include "core/tablewriter.h"

#include "core/ansi.h"
#include "core/langformat.h"
#include "core/text.h"

namespace {

const QLatin1StringView Assign("= ");
const QLatin1StringView LineEnd("\r\n");

// Writes the line of a row through Writer (its Append and AppendBlanks).
template <class TWriter> void WriteRow(TWriter& Writer, const TStringRow& Row, int32_t Width) {
  Writer.AppendEncoded(Row.Id.Bytes());
  if (Width >= Row.Id.size())
    Writer.AppendBlanks(Width - Row.Id.size() + 1);
  if (!IsBlank(Row.Id) && !IsBlank(Row.Current))
    Writer.Append(Assign);
  Writer.AppendEncoded(Row.Current.Bytes());
  Writer.Append(LineEnd);
}

// Gathers the line of a row as text.
class TTextWriter {
public:
  explicit TTextWriter(QString& Target) : Text(Target) {}
  void Append(QStringView Part) { Text += Part; }
  void Append(QLatin1StringView Part) { Text += Part; }
  void AppendEncoded(QByteArrayView Part) { Text += DecodeAnsi(Part); }
  void AppendBlanks(qsizetype Count) { Text.resize(Text.size() + Count, QLatin1Char(' ')); }

private:
  QString& Text;
};

} // namespace

QString StringTableText(const TStringTable& Table) {
  QString Text;
  TTextWriter Writer(Text);
  for (qsizetype I = 0; I < Table.RowCount(); ++I)
    WriteRow(Writer, Table.Row(I), Table.MaxIdLen());
  return Text;
}

bool WriteStringTable(const TStringTable& Table, const TPieceSink& Put,
                      const TWriteProgress& Progress) {
  constexpr qsizetype Piece = 256 << 10;
  QByteArray Bytes;
  Bytes.reserve(Piece);
  TAnsiLineWriter Writer(Bytes);
  for (qsizetype I = 0; I < Table.RowCount(); ++I) {
    WriteRow(Writer, Table.Row(I), Table.MaxIdLen());
    // A row ends with its line end: nothing of it is left for the next piece.
    if (Bytes.size() >= Piece) {
      if (!Put(Bytes))
        return false;
      Bytes.resize(0);
    }
    if (Progress)
      Progress(I + 1, Table.RowCount());
  }
  Writer.Finish();
  return Bytes.isEmpty() || Put(Bytes);
}
