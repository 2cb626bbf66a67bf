#pragma once
// What a file held when this program last read or wrote it, so that a later
// write can tell whether another program has changed the file meanwhile.

#include <QByteArray>
#include <QString>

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

// True when writing the file now would replace bytes that are not those of
// Known: the file is there, and it holds other bytes, or bytes that cannot be
// read. A file that is gone holds nothing to lose.
bool ChangedSince(const TFileStamp& Known, const QString& FileName);
