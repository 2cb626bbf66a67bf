// Fuzz target: a string table of arbitrary rows is written to a file and loaded
// again from it, and every value that the file format can carry
// comes back byte for byte.
//
// The input: the first byte is the alignment width (modulo 64); the rest is a
// list of rows separated by the byte 0x1E, each a caption and a current string
// separated by the first byte 0x1F. A caption keeps what a caption taken from a
// default file can hold: trimmed, without "=", apostrophe or line break, and
// the first one without the characters of a UTF-8 byte-order mark at its start
// (which begins the file, and reading passes over); a blank caption makes a
// separator row, whose current string is empty.
//
// What the format carries. A row is written as its padded caption, "= " and
// its value, and a lookup of its identifier gives the trimmed value of the
// definition assembled from that line on. So:
// - a blank current string is carried as the empty value (no "=" is written);
// - a value comes back unchanged when it is trimmed, holds no line break (the
//   lines of a value come back joined), ends with ";" (else the next lines are
//   taken in), has no "//" outside a literal (a comment takes the next lines
//   in, and one after the ";" is cut), and holds no "==" unless it holds an
//   apostrophe (else its line is a separator line).
// A row is checked when the lookup of its identifier surely stops at the row's
// own line: no line before it defines the same identifier (the second and later
// lines of a value of several lines stand at column 1 and may define any), and,
// for an empty value, whose line takes the next lines in and may then not match,
// no line after it does either.
//
// The same bytes also choose, one byte a choice, the layout and the contents of
// a default file and its translation whose values are string expressions
// (literals, #nn codes, "+", comments, over one line or several). The
// translation is loaded beside the default file and saved, and the saved file
// loaded and saved again: every value still spells the string it spelled in the
// file first loaded.

#include "FuzzSupport.h"

#include "core/ansi.h"
#include "core/langformat.h"
#include "core/safesave.h"
#include "core/stringtable.h"
#include "core/tableload.h"
#include "core/tablewriter.h"
#include "core/text.h"
#include "support/StringExpression.h"
#include "support/ValueWriter.h"

#include <QHash>
#include <QSet>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr char RowSeparator = '\x1E';
constexpr char FieldSeparator = '\x1F';

struct TRow {
  QString Caption;
  QString Current;
};

QString CaptionOf(const QByteArray& Bytes) {
  QString Caption = DecodeAnsi(Bytes);
  for (const char Dropped : {'=', '\'', '\r', '\n'})
    Caption.remove(QLatin1Char(Dropped));
  return TrimBlanks(Caption);
}

// The first caption begins the file.
QString FirstCaptionOf(QString Caption) {
  const QString ByteOrderMark = DecodeAnsi("\xEF\xBB\xBF");
  while (Caption.startsWith(ByteOrderMark))
    Caption.remove(0, ByteOrderMark.size());
  return TrimBlanks(Caption);
}

std::vector<TRow> RowsOf(const QByteArray& Bytes) {
  std::vector<TRow> Rows;
  for (const QByteArray& Record : Bytes.split(RowSeparator)) {
    const qsizetype Split = Record.indexOf(FieldSeparator);
    QString Caption = CaptionOf(Record.left(Split < 0 ? Record.size() : Split));
    TRow Row{Rows.empty() ? FirstCaptionOf(Caption) : Caption, QString()};
    if (!Row.Caption.isEmpty() && Split >= 0)
      Row.Current = DecodeAnsi(Record.mid(Split + 1));
    Rows.push_back(Row);
  }
  return Rows;
}

bool HasLineBreak(const QString& Text) {
  return Text.contains(QLatin1Char('\r')) || Text.contains(QLatin1Char('\n'));
}

// True when a "//" stands outside the literals of a line, which apostrophes open
// and close.
bool HasComment(const QString& Line) {
  bool InLiteral = false;
  for (qsizetype I = 0; I < Line.size(); ++I) {
    if (Line[I] == QLatin1Char('\''))
      InLiteral = !InLiteral;
    else if (!InLiteral && QStringView(Line).sliced(I).startsWith(u"//"))
      return true;
  }
  return false;
}

bool IsCarried(const QString& Value) {
  return Value == TrimBlanks(Value) && !HasLineBreak(Value) && Value.endsWith(QLatin1Char(';')) &&
         !HasComment(Value) &&
         (Value.contains(QLatin1Char('\'')) || !Value.contains(QLatin1String("==")));
}

// The value that loading gives back for a row, when the format carries it.
std::optional<QString> CarriedValue(const TRow& Row) {
  if (IsBlank(Row.Current))
    return QString();
  if (IsCarried(Row.Current))
    return Row.Current;
  return std::nullopt;
}

// The identifiers that the lines of a row may define: its caption, and those of
// the lines after the first of a value of several lines.
QStringList LineIds(const TRow& Row) {
  QStringList Ids = {Row.Caption};
  const QStringList Lines = SplitTextLines(Row.Current);
  for (qsizetype I = 1; I < Lines.size(); ++I)
    Ids.append(ParseLine(Lines[I], true));
  return Ids;
}

const TStringRow* FindRow(const TStringTable& Table, const QString& Caption) {
  for (qsizetype I = 0; I < Table.RowCount(); ++I)
    if (Table.Row(I).Id == Caption)
      return &Table.Row(I);
  return nullptr;
}

// The loaded row of the caption holds the value that the format carries, with
// its status.
void CheckLoaded(const TStringTable& Table, const TRow& Row, const QString& Expected) {
  const TStringRow* Loaded = FindRow(Table, Row.Caption);
  FuzzCheck(Loaded, "the row of the caption is loaded again", Row.Caption);
  FuzzCheck(Loaded->Current == Expected, "the value comes back",
            QStringLiteral("ID \"%1\": saved \"%2\", loaded \"%3\"")
                .arg(Row.Caption, Row.Current, Loaded->Current));
  FuzzCheck(Loaded->Status == (Expected.isEmpty() ? StatusNoDefault : StatusTranslated),
            "the status follows the value", Row.Caption);
}

// Gives the bytes one at a time, then zeros.
class TByteChoices {
public:
  TByteChoices(const uint8_t* Bytes, size_t Count) : Data(Bytes), Size(Count) {}
  uint32_t operator()() { return Next < Size ? Data[Next++] : 0; }

private:
  const uint8_t* Data;
  size_t Size;
  size_t Next = 0;
};

// Loads the translation file beside the default file and writes the table
// into Saved, as the window's open and save do.
void LoadAndSave(const QString& DefFile, const QString& CurFile, const QString& Saved) {
  TStringTable Table;
  FuzzSucceeds(LoadStringTable(Table, DefFile, CurFile), "the files load");
  FuzzSucceeds(WriteFileSafely(Saved, LanguageFileBytes(StringTableText(Table))), "the file saves");
}

// Every string of the files that the bytes choose comes through two loads
// and saves.
void CheckStringsKept(const uint8_t* Data, size_t Size) {
  static const QString DefFile = ScratchPath(QStringLiteral("Espressioni.deflng"));
  static const QString CurFile = ScratchPath(QStringLiteral("Espressioni.paslng"));
  static const QString Saved = ScratchPath(QStringLiteral("Salvato.paslng"));
  TByteChoices Choices(Data, Size);
  const TLanguageFiles Files = WriteLanguageFiles(std::ref(Choices), 1 + int(Size % 16));
  WriteScratch(DefFile, Files.Default);
  WriteScratch(CurFile, Files.Translation);
  const QStringList Input = FuzzValue(ReadTextFileLines(CurFile), "the translation reads");
  for (const QString& From : {CurFile, Saved}) {
    LoadAndSave(DefFile, From, Saved);
    const QStringList Output = FuzzValue(ReadTextFileLines(Saved), "the saved file reads");
    const TKeptStrings Kept = CompareStrings(Input, Output);
    FuzzCheck(Kept.Checked == Files.Translated, "every value written is a string expression",
              Input.join(QLatin1Char('\n')));
    FuzzCheck(Kept.Broken == 0 && Kept.Changed == 0, "every string comes through a save",
              Kept.Faults.join(QLatin1Char('\n')) + QStringLiteral("\ninput:\n") +
                  Input.join(QLatin1Char('\n')) + QStringLiteral("\nsaved:\n") +
                  Output.join(QLatin1Char('\n')));
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzCore();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0)
    return 0;
  static const QString Path = ScratchPath(QStringLiteral("Italiano.paslng"));
  const std::vector<TRow> Rows =
      RowsOf(QByteArray(reinterpret_cast<const char*>(Data) + 1, qsizetype(Size) - 1));
  TStringTable Table;
  for (const TRow& Row : Rows)
    Table.AppendRow({Row.Caption, QString(), Row.Current, StatusNoDefault});
  Table.WidenIds(Data[0] % 64);
  FuzzSucceeds(WriteFileSafely(Path, LanguageFileBytes(StringTableText(Table))), "the file saves");

  FuzzSucceeds(LoadStringTable(Table, Path, Path), "the saved file loads");
  QHash<QString, int> DefiningLines;
  for (const TRow& Row : Rows)
    for (const QString& Id : LineIds(Row))
      ++DefiningLines[Id];
  QSet<QString> DefinedEarlier;
  for (const TRow& Row : Rows) {
    const std::optional<QString> Expected = CarriedValue(Row);
    if (!Row.Caption.isEmpty() && Expected && !DefinedEarlier.contains(Row.Caption) &&
        (!Expected->isEmpty() || DefiningLines.value(Row.Caption) == 1))
      CheckLoaded(Table, Row, *Expected);
    for (const QString& Id : LineIds(Row))
      DefinedEarlier.insert(Id);
  }
  CheckStringsKept(Data, Size);
  return 0;
}
