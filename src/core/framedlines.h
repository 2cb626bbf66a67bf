#pragma once
// The lines of the program's own text files in Backup/ (the journal, the record
// of the reference texts): 7-bit text, one line per entry, each ended by LF,
//
//   <tag> <length> <check> <payload>
//
// where <length> is the byte count of the payload and <check> the first 8 hex
// digits of its SHA-256: a line cut short, without its LF, or damaged in any
// way is recognised, and every whole line around it still reads. Texts inside
// a payload are fields: percent-encoded UTF-8, with no blank, CR or LF inside.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// The SHA-256 of the bytes, in hex.
QByteArray Sha256Hex(const QByteArray& Bytes);

// "<tag> <length> <check> <payload>" and LF.
QByteArray FramedLine(const QByteArray& Tag, const QByteArray& Payload);

// The payload of a line (without its LF) that carries the tag and whose length
// and check agree with it; nothing when the line is anything else.
std::optional<QByteArray> PayloadOf(QByteArrayView Line, const QByteArray& Tag);

QByteArray EncodedField(const QString& Text);
QString DecodedField(const QByteArray& Field);
