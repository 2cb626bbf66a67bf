#include "core/filestamp.h"

#include "core/ansi.h"

#include <QCryptographicHash>
#include <QFileInfo>

TFileStamp FileStampOf(const QString& FileName) {
  if (!QFileInfo(FileName).isFile())
    return {};
  const TResult<QByteArray> Bytes = ReadFileBytes(FileName);
  if (!Bytes)
    return {TFileStamp::Unreadable, 0, {}};
  return StampOfBytes(*Bytes);
}

TFileStamp StampOfBytes(const QByteArray& Bytes) {
  return {TFileStamp::Content, Bytes.size(),
          QCryptographicHash::hash(Bytes, QCryptographicHash::Sha256)};
}

bool ChangedSince(const TFileStamp& Known, const QString& FileName) {
  const TFileStamp Now = FileStampOf(FileName);
  return Now.State == TFileStamp::Unreadable || (Now.State == TFileStamp::Content && Now != Known);
}
