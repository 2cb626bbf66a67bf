#include "core/tableload.h"

#include "core/ansi.h"

#include <QFile>

TResult<QStringList> ReadLanguageFileLines(const QString& FileName) {
  return ReadTextFileLines(FileName);
}

void LoadStringTable(TStringTable& Table, const QStringList& DefLines, TLookupIndex& Defaults,
                     TLookupIndex& Current, const TBuildProgress& Progress) {
  BuildStringTable(
      Table, DefLines, [&Defaults](const QString& Id) { return Defaults.Find(Id); },
      [&Current](const QString& Id) { return Current.Find(Id); }, Progress);
}

namespace {

// The lines that a load reads: those of the row file, the default file and the
// translation file (none when it is missing).
struct TLoadedLines {
  QStringList Rows;
  QStringList Defaults;
  QStringList Current;
};

TResult<TLoadedLines> ReadLoadedLines(const QString& RowFile, const QString& DefFile,
                                      const QString& CurFile) {
  TLoadedLines Lines;
  TResult<QStringList> Rows = ReadLanguageFileLines(RowFile);
  if (!Rows)
    return Rows.Error();
  Lines.Rows = std::move(*Rows);
  if (RowFile == DefFile) {
    Lines.Defaults = Lines.Rows;
  } else {
    TResult<QStringList> Defaults = ReadLanguageFileLines(DefFile);
    if (!Defaults)
      return Defaults.Error();
    Lines.Defaults = std::move(*Defaults);
  }
  if (QFile::exists(CurFile)) {
    TResult<QStringList> Current = ReadLanguageFileLines(CurFile);
    if (!Current)
      return Current.Error();
    Lines.Current = std::move(*Current);
  }
  return Lines;
}

} // namespace

TResult<> LoadStringTable(TStringTable& Table, const QString& RowFile, const QString& DefFile,
                          const QString& CurFile, const TBuildProgress& Progress) {
  TResult<TLoadedLines> Lines = ReadLoadedLines(RowFile, DefFile, CurFile);
  if (!Lines) {
    Table.Clear();
    return Lines.Error();
  }
  TLookupIndex Defaults(std::move(Lines->Defaults));
  TLookupIndex Current(std::move(Lines->Current));
  LoadStringTable(Table, Lines->Rows, Defaults, Current, Progress);
  return {};
}

TResult<> LoadStringTable(TStringTable& Table, const QString& DefFile, const QString& CurFile,
                          const TBuildProgress& Progress) {
  return LoadStringTable(Table, DefFile, DefFile, CurFile, Progress);
}
