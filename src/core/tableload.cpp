#include "core/tableload.h"

#include "core/untAnsi.h"
#include "core/untErrors.h"

#include <QFile>

QStringList ReadLanguageFileLines(const QString& FileName) {
  try {
    return ReadTextFileLines(FileName);
  } catch (const EOrvaneError& E) {
    throw EFileError(FileName, QString::fromUtf8(E.what()));
  }
}

void LoadStringTable(TStringTable& Table, const QStringList& DefLines, TLookupIndex& Defaults,
                     TLookupIndex& Current, const TBuildProgress& Progress) {
  BuildStringTable(
      Table, DefLines, [&Defaults](const QString& Id) { return Defaults.Find(Id); },
      [&Current](const QString& Id) { return Current.Find(Id); }, Progress);
}

void LoadStringTable(TStringTable& Table, const QString& RowFile, const QString& DefFile,
                     const QString& CurFile, const TBuildProgress& Progress) {
  try {
    const QStringList RowLines = ReadLanguageFileLines(RowFile);
    TLookupIndex Defaults(RowFile == DefFile ? RowLines : ReadLanguageFileLines(DefFile));
    TLookupIndex Current(QFile::exists(CurFile) ? ReadLanguageFileLines(CurFile) : QStringList());
    LoadStringTable(Table, RowLines, Defaults, Current, Progress);
  } catch (...) {
    Table.Clear();
    throw;
  }
}

void LoadStringTable(TStringTable& Table, const QString& DefFile, const QString& CurFile,
                     const TBuildProgress& Progress) {
  LoadStringTable(Table, DefFile, DefFile, CurFile, Progress);
}
