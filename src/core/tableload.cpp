#include "core/tableload.h"

#include "core/ansi.h"

#include <QFile>
#include <future>

TResult<QStringList> ReadLanguageFileLines(const QString& FileName) {
  return ReadTextFileLines(FileName);
}

void LoadStringTable(TStringTable& Table, const QStringList& DefLines, const TLookupIndex& Defaults,
                     const TLookupIndex& Current, const TBuildProgress& Progress) {
  BuildStringTable(
      Table, DefLines, [&Defaults](const QString& Id) { return Defaults.Find(Id); },
      [&Current](const QString& Id) { return Current.Find(Id); }, Progress);
}

namespace {

TResult<TLookupIndex> ReadIndex(const QString& FileName) {
  TResult<QByteArray> Bytes = ReadFileBytes(FileName);
  if (!Bytes)
    return Bytes.Error();
  return TLookupIndex::OfFileBytes(std::move(*Bytes));
}

} // namespace

TResult<TFileStamp> LoadStringTableReading(TStringTable& Table, const QString& RowFile,
                                          const QString& DefFile, const QString& CurFile,
                                          const TBuildProgress& Progress) {
  // Every file is read whole before the table is touched: a failure leaves it empty.
  const auto Failed = [&Table](const TError& Error) {
    Table.Clear();
    return Error;
  };
  std::optional<TLookupIndex> Rows;
  if (RowFile != DefFile) {
    TResult<TLookupIndex> Read = ReadIndex(RowFile);
    if (!Read)
      return Failed(Read.Error());
    Rows = std::move(*Read);
  }
  TResult<TLookupIndex> Defaults = ReadIndex(DefFile);
  if (!Defaults)
    return Failed(Defaults.Error());
  std::future<TFileStamp> Stamp;
  TLookupIndex Current;
  if (QFile::exists(CurFile)) {
    TResult<QByteArray> Read = ReadFileBytes(CurFile);
    if (!Read)
      return Failed(Read.Error());
    // The hash of the bytes takes another processor while the table is built.
    Stamp = std::async(std::launch::async, [Bytes = *Read] { return StampOfBytes(Bytes); });
    Current = TLookupIndex::OfFileBytes(std::move(*Read));
  }
  BuildStringTable(Table, Rows ? *Rows : *Defaults, *Defaults, Current, Progress);
  return Stamp.valid() ? Stamp.get() : TFileStamp{};
}

TResult<> LoadStringTable(TStringTable& Table, const QString& RowFile, const QString& DefFile,
                          const QString& CurFile, const TBuildProgress& Progress) {
  const TResult<TFileStamp> Loaded =
      LoadStringTableReading(Table, RowFile, DefFile, CurFile, Progress);
  if (!Loaded)
    return Loaded.Error();
  return {};
}

TResult<> LoadStringTable(TStringTable& Table, const QString& DefFile, const QString& CurFile,
                          const TBuildProgress& Progress) {
  return LoadStringTable(Table, DefFile, DefFile, CurFile, Progress);
}
