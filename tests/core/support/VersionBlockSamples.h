#pragma once
// A sample version block and the byte-level helpers that read and damage it,
// shared by the tests of the block and of the version information read from it.

#include "core/versionblock.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The name of the one string table of the sample block.
inline const QString SampleTableName = QStringLiteral("041004E4");

// The query path of a string of the sample block's table.
QString SampleStringPath(const QString& Name);

// The contents of the program's own block, with the file version given.
TVersionBlockContents SampleContents(const QString& FileVersion = QStringLiteral("2.2.0.181"));

// The little-endian 16-bit word at the offset.
uint16_t WordAt(const QByteArray& Bytes, qsizetype Offset);
void SetWord(QByteArray& Bytes, qsizetype Offset, uint16_t Value);

// The offset of the UTF-16LE text (with its terminator) inside the bytes.
qsizetype OffsetOfKey(const QByteArray& Bytes, const QString& Key);
// The offset of the node whose key is Key.
qsizetype NodeOffset(const QByteArray& Block, const QString& Key);
