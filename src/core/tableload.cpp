#include "core/tableload.h"

#include "core/langlookup.h"
#include "core/untAnsi.h"
#include "core/untErrors.h"

#include <QFile>

namespace {

// The lines of a file; a failure names the file.
QStringList LinesOf(const QString& FileName) {
  try {
    return ReadTextFileLines(FileName);
  } catch (const EOrvaneError& E) {
    throw EFileError(FileName, QString::fromUtf8(E.what()));
  }
}

} // namespace

void LoadStringTable(TStringTable& Table, const QString& RowFile, const QString& DefFile,
                     const QString& CurFile, const TBuildProgress& Progress) {
  try {
    const QStringList RowLines = LinesOf(RowFile);
    TLookupIndex Defaults(RowFile == DefFile ? RowLines : LinesOf(DefFile));
    TLookupIndex Current(QFile::exists(CurFile) ? LinesOf(CurFile) : QStringList());
    BuildStringTable(
        Table, RowLines, [&Defaults](const QString& Id) { return Defaults.Find(Id); },
        [&Current](const QString& Id) { return Current.Find(Id); }, Progress);
  } catch (...) {
    Table.Clear();
    Table.intTranslated = 0;
    Table.intTotal = 0;
    throw;
  }
}

void LoadStringTable(TStringTable& Table, const QString& DefFile, const QString& CurFile,
                     const TBuildProgress& Progress) {
  LoadStringTable(Table, DefFile, DefFile, CurFile, Progress);
}
