/*
 * Supplies sample version contents, and finds, reads and patches places in the bytes of a version
 * block, where numbers are little-endian words and keys are UTF-16 text ended by a zero word.
 */
#include "support/VersionBlockSamples.h"

#include <QtEndian>

QString SampleStringPath(const QString& Name) {
  return QStringLiteral("\\StringFileInfo\\") + SampleTableName + QStringLiteral("\\") + Name;
}

TVersionBlockContents SampleContents(const QString& FileVersion) {
  TVersionBlockContents C;
  // Text that does not parse gives a default TFileVersion, while the FileVersion string below
  // keeps the text as given.
  C.FileVersion = ParseFileVersion(FileVersion).value_or(TFileVersion{});
  C.Strings = {{QStringLiteral("CompanyName"), QStringLiteral("Quarnith di Dravelli")},
               {QStringLiteral("FileVersion"), FileVersion},
               {QStringLiteral("Comments"), QString()},
               {QStringLiteral("ProductName"), QStringLiteral("OrvaneTranslator")}};
  return C;
}

uint16_t WordAt(const QByteArray& Bytes, qsizetype Offset) {
  return qFromLittleEndian<uint16_t>(Bytes.constData() + Offset);
}

void SetWord(QByteArray& Bytes, qsizetype Offset, uint16_t Value) {
  qToLittleEndian<uint16_t>(Value, Bytes.data() + Offset);
}

qsizetype OffsetOfKey(const QByteArray& Bytes, const QString& Key) {
  QByteArray Utf16;
  for (QChar C : Key)
    Utf16 += QByteArray(1, char(C.unicode() & 0xFF)) + QByteArray(1, char(C.unicode() >> 8));
  return Bytes.indexOf(Utf16 + QByteArray(2, '\0'));
}

qsizetype NodeOffset(const QByteArray& Block, const QString& Key) {
  // A node starts with three 16-bit words before its key, hence 6.
  return OffsetOfKey(Block, Key) - 6;
}
