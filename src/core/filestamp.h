#pragma once
// What a file held when this program last read or wrote it, so that a later
// write can tell whether another program has changed the file meanwhile.

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <chrono>
#include <optional>

struct TFileStamp {
  enum EState {
    Missing,    // no file of that name
    Content,    // a file of Size bytes with that SHA-256
    Unreadable, // a file whose bytes could not be read
  };
  EState State = Missing;
  qint64 Size = 0;
  QByteArray Sha256;
  friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};

// The stamp of the file as it is on disk now. Anything in its place that is not
// a regular file (or a link to one) is never opened and counts as missing.
TFileStamp FileStampOf(const QString& FileName);

// The stamp of a file that holds these bytes.
TFileStamp StampOfBytes(const QByteArray& Bytes);
// The stamp of a file whose bytes come a piece at a time, as they are
// written: the same as StampOfBytes of them all.
class TStampOfPieces {
public:
  void Add(QByteArrayView Piece);
  TFileStamp Stamp() const;

private:
  QCryptographicHash Sha256{QCryptographicHash::Sha256};
  qint64 Size = 0;
};

// True when writing the file now would replace bytes that are not those of
// Known: the file is there, and it holds other bytes, or bytes that cannot be
// read. A file that is gone holds nothing to lose.
bool ChangedSince(const TFileStamp& Known, const QString& FileName);

// Who a file is on disk, told without reading it: its inode and device, its
// size and the time of its last change. Reading a file again is needed only
// when its identity differs from the one it had when it was read, unless it
// was read so soon after a change that a second change could have kept the
// same time (Settled false): then only its bytes tell.
struct TFileIdentity {
  bool Exists = false;
  quint64 Device = 0;
  quint64 Inode = 0;
  qint64 Size = 0;
  qint64 ModifiedNs = 0;
  qint64 ChangedNs = 0;
  // A regular file: only one keeps what it holds while its identity stays.
  bool Regular = false;
  // The last change of the content lies well before the moment the identity
  // was taken.
  bool Settled = false;
  // Two identities name the same content when every field but Settled agrees.
  friend bool operator==(const TFileIdentity& A, const TFileIdentity& B);
};

// The identity of the file (a link followed) as it is now. That of a missing
// file does not exist; anything else that is not a regular file is never
// settled, since what it gives can change at any time.
TFileIdentity FileIdentityOf(const QString& FileName);
// The same for a file open: the one it reads, whatever has its name now.
TFileIdentity FileIdentityOf(const QFile& Open);
// How long from now until a file of this identity, left as it is, would be
// settled; none when it was settled when taken, or never will be.
std::optional<std::chrono::milliseconds> TimeUntilSettled(const TFileIdentity& Identity);
