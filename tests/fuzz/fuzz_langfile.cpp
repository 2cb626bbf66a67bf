// Fuzz target: the line operations, the definition assembly and the lookup
// index on the lines of arbitrary bytes. The index answers every identifier of
// the file exactly as FindStringInFile does on the same bytes on disk, and no
// input crashes, hangs or makes an operation report a failure.

#include "FuzzSupport.h"

#include "core/ansi.h"
#include "core/langformat.h"
#include "core/langlookup.h"
#include "core/text.h"

#include <QSet>
#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace {

// What holds for any line: both sides are trimmed pieces of the line, a
// comment cut keeps the start of the value, and a padded identifier is the
// identifier followed by blanks up to the width.
void CheckLineOperations(const QString& Line) {
  const QString Id = ParseLine(Line, true);
  const QString Value = ParseLine(Line, false);
  FuzzCheck(Id == TrimBlanks(Id) && Line.contains(Id), "the identifier is a trimmed part", Line);
  FuzzCheck(Value == TrimBlanks(Value) && Line.contains(Value), "the value is a trimmed part",
            Line);
  const QString Cut = CleanValue(Value, false);
  FuzzCheck(Value.startsWith(Cut) && CleanValue(Value, true) == TrimBlanks(Cut),
            "CleanValue cuts the end of the value", Line);
  IsIdLine(Line);
  for (const int32_t Width : {-1, 0, int32_t(Id.size()) - 1, int32_t(Id.size()), 40}) {
    const QString Padded = PadId(Id, Width);
    FuzzCheck(Padded.startsWith(Id) && Padded.size() == std::max<qsizetype>(Id.size(), Width + 1) &&
                  IsBlank(Padded.mid(Id.size())),
              "PadId pads with blanks to the width", Line);
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzCore();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const QString Path = ScratchPath(QStringLiteral("Lingua.paslng"));
  WriteScratch(Path, QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)));
  const QStringList Lines = FuzzValue(ReadTextFileLines(Path), "the scratch file reads");
  QStringList Ids;
  QSet<QString> Seen;
  for (const QString& Line : Lines) {
    CheckLineOperations(Line);
    const QString Id = ParseLine(Line, true);
    if (!Id.isEmpty() && !Seen.contains(Id)) {
      Seen.insert(Id);
      Ids.append(Id);
    }
  }
  TLookupIndex Index(Lines);
  for (const QString& Id : Ids) {
    const QString Indexed = Index.Find(Id);
    const QString Read = FuzzValue(FindStringInFile(Path, Id), "the lookup reads the file");
    FuzzCheck(Indexed == Read, "the index answers as FindStringInFile",
              QStringLiteral("ID \"%1\": index \"%2\", file \"%3\"").arg(Id, Indexed, Read));
  }
  return 0;
}
