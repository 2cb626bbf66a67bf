/*
 * Frames a payload with its tag, its byte count and a short hash, and on reading recomputes both
 * from the payload found, so a line that disagrees gives nothing.
 */
#include "core/framedlines.h"

#include <QCryptographicHash>

namespace {

constexpr char Blank = ' ';

// The check of a line's payload: the first 8 hex digits of its SHA-256.
QByteArray CheckOf(QByteArrayView Payload) {
  return Sha256Hex(Payload.toByteArray()).left(8);
}

} // namespace

QByteArray Sha256Hex(const QByteArray& Bytes) {
  return QCryptographicHash::hash(Bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray FramedLine(const QByteArray& Tag, const QByteArray& Payload) {
  return Tag + Blank + QByteArray::number(Payload.size()) + Blank + CheckOf(Payload) + Blank +
         Payload + '\n';
}

std::optional<QByteArray> PayloadOf(QByteArrayView Line, const QByteArray& Tag) {
  if (!Line.startsWith(Tag + Blank))
    return std::nullopt;
  const QByteArrayView Frame = Line.sliced(Tag.size() + 1);
  const qsizetype LengthEnd = Frame.indexOf(Blank);
  const qsizetype CheckEnd = LengthEnd < 0 ? -1 : Frame.indexOf(Blank, LengthEnd + 1);
  if (CheckEnd < 0)
    return std::nullopt;
  // Only the first two blanks of Frame separate fields, so the payload may hold blanks of its own.
  const QByteArrayView Payload = Frame.sliced(CheckEnd + 1);
  // The length is compared as text: for 5 bytes, 5 passes and 05 does not.
  if (Frame.first(LengthEnd) != QByteArray::number(Payload.size()) ||
      Frame.sliced(LengthEnd + 1, CheckEnd - LengthEnd - 1) != CheckOf(Payload))
    return std::nullopt;
  return Payload.toByteArray();
}

QByteArray EncodedField(const QString& Text) {
  // A percent sign becomes %25, so a literal %20 survives decoding.
  return Text.toUtf8().toPercentEncoding();
}

QString DecodedField(const QByteArray& Field) {
  return QString::fromUtf8(QByteArray::fromPercentEncoding(Field));
}
