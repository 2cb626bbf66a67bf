#include "core/filestamp.h"

#include "core/ansi.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <time.h>

TFileStamp FileStampOf(const QString& FileName) {
  if (!QFileInfo(FileName).isFile())
    return {};
  const TResult<QByteArray> Bytes = ReadFileBytes(FileName);
  if (!Bytes)
    return {TFileStamp::Unreadable, 0, {}};
  return StampOfBytes(*Bytes);
}

TFileStamp StampOfBytes(const QByteArray& Bytes) {
  TStampOfPieces Pieces;
  Pieces.Add(Bytes);
  return Pieces.Stamp();
}

void TStampOfPieces::Add(QByteArrayView Piece) {
  Sha256.addData(Piece);
  Size += Piece.size();
}

TFileStamp TStampOfPieces::Stamp() const {
  return {TFileStamp::Content, Size, Sha256.result()};
}

bool ChangedSince(const TFileStamp& Known, const QString& FileName) {
  const TFileStamp Now = FileStampOf(FileName);
  return Now.State == TFileStamp::Unreadable || (Now.State == TFileStamp::Content && Now != Known);
}

namespace {

// A change older than this is past the granularity of the time stamps of any
// file system (two seconds at the coarsest): a later change moves the time.
constexpr qint64 SettledAfterNs = 3'000'000'000;

qint64 Nanoseconds(const struct timespec& Time) {
  return qint64(Time.tv_sec) * 1'000'000'000 + Time.tv_nsec;
}

// The moment before a file's status is asked for: a change later than that
// cannot be taken for settled.
struct timespec TimeNow() {
  struct timespec Now {};
  ::clock_gettime(CLOCK_REALTIME, &Now);
  return Now;
}

// The identity of the file that Info describes, asked for at Now.
TFileIdentity IdentityOfStatus(const struct stat& Info, const struct timespec& Now) {
  TFileIdentity Identity;
  Identity.Exists = true;
  // Only a regular file keeps what it held while its identity stays.
  if (!S_ISREG(Info.st_mode))
    return Identity;
  Identity.Regular = true;
  Identity.Device = quint64(Info.st_dev);
  Identity.Inode = quint64(Info.st_ino);
  Identity.Size = qint64(Info.st_size);
  Identity.ModifiedNs = Nanoseconds(Info.st_mtim);
  Identity.ChangedNs = Nanoseconds(Info.st_ctim);
  Identity.Settled = Nanoseconds(Now) - Identity.ModifiedNs > SettledAfterNs;
  return Identity;
}

} // namespace

bool operator==(const TFileIdentity& A, const TFileIdentity& B) {
  return A.Exists == B.Exists && A.Device == B.Device && A.Inode == B.Inode && A.Size == B.Size &&
         A.ModifiedNs == B.ModifiedNs && A.ChangedNs == B.ChangedNs;
}

TFileIdentity FileIdentityOf(const QString& FileName) {
  const struct timespec Now = TimeNow();
  struct stat Info {};
  if (FileName.isEmpty() || ::stat(QFile::encodeName(FileName).constData(), &Info) != 0)
    return {};
  return IdentityOfStatus(Info, Now);
}

TFileIdentity FileIdentityOf(const QFile& Open) {
  const struct timespec Now = TimeNow();
  struct stat Info {};
  if (Open.handle() < 0 || ::fstat(Open.handle(), &Info) != 0)
    return {};
  return IdentityOfStatus(Info, Now);
}

std::optional<std::chrono::milliseconds> TimeUntilSettled(const TFileIdentity& Identity) {
  if (!Identity.Regular || Identity.Settled)
    return std::nullopt;
  const qint64 LeftNs = Identity.ModifiedNs + SettledAfterNs - Nanoseconds(TimeNow());
  // Rounded up: at the moment it names, the file is settled.
  return std::chrono::milliseconds(qMax<qint64>(LeftNs, 0) / 1'000'000 + 1);
}
