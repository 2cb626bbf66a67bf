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

void LoadStringTable(TStringTable& Table, const QString& DefFile, const QString& CurFile,
                     const TBuildProgress& Progress) {
  try {
    const QStringList DefLines = LinesOf(DefFile);
    TLookupIndex Defaults(DefLines);
    TLookupIndex Current(QFile::exists(CurFile) ? LinesOf(CurFile) : QStringList());
    BuildStringTable(
        Table, DefLines, [&Defaults](const QString& Id) { return Defaults.Find(Id); },
        [&Current](const QString& Id) { return Current.Find(Id); }, Progress);
  } catch (...) {
    Table.Clear();
    Table.intTranslated = 0;
    Table.intTotal = 0;
    throw;
  }
}
