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

// The bytes of the translation file and their index; none for a missing file.
struct TCurrentRead {
  std::optional<QByteArray> Bytes;
  TLookupIndex Index;
};

TResult<TCurrentRead> ReadCurrent(const QString& CurFile) {
  TCurrentRead Read;
  if (!QFile::exists(CurFile))
    return Read;
  TResult<QByteArray> Bytes = ReadFileBytes(CurFile);
  if (!Bytes)
    return Bytes.Error();
  Read.Bytes = *Bytes;
  Read.Index = TLookupIndex::OfFileBytes(std::move(*Bytes));
  return Read;
}

} // namespace

TResult<TFileStamp> LoadStringTableReading(TStringTable& Table, const QString& RowFile,
                                          const QString& DefFile, const QString& CurFile,
                                          const TBuildProgress& Progress) {
  // Every file is read whole before the table is touched: a failure leaves it
  // empty. The translation file is read and indexed on another processor while
  // the others are; a failure names the first file that failed, in the order
  // row file, default file, translation file.
  std::future<TResult<TCurrentRead>> Reading =
      std::async(std::launch::async, [&CurFile] { return ReadCurrent(CurFile); });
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
  TResult<TCurrentRead> Current = Reading.get();
  if (!Current)
    return Failed(Current.Error());
  // The hash of the bytes takes another processor while the table is built.
  std::future<TFileStamp> Stamp;
  if (Current->Bytes)
    Stamp = std::async(std::launch::async,
                       [Bytes = std::move(*Current->Bytes)] { return StampOfBytes(Bytes); });
  BuildStringTable(Table, Rows ? *Rows : *Defaults, *Defaults, Current->Index, Progress);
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
