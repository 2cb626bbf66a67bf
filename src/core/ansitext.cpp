/*
 * Holds a text as code-page bytes, encoded on construction and decoded on request, while equality,
 * hash and blank test work from the bytes.
 */
#include "core/ansitext.h"

#include "core/ansi.h"
#include "core/text.h"

#include <QHashFunctions>
#include <utility>

TAnsiText::TAnsiText(const QString& Text) : Data(EncodeAnsi(Text)) {}

TAnsiText::TAnsiText(const char* Utf8) : TAnsiText(QString::fromUtf8(Utf8)) {}

TAnsiText TAnsiText::OfBytes(QByteArray Bytes) {
  TAnsiText Made;
  Made.Data = std::move(Bytes);
  return Made;
}

QString TAnsiText::Text() const {
  return DecodeAnsi(Data);
}

void TAnsiText::DecodeInto(QString& Buffer) const {
  // Comes first because DecodeAnsiInto writes one char16_t per byte and checks no room.
  Buffer.resize(Data.size());
  DecodeAnsiInto(Data, reinterpret_cast<char16_t*>(Buffer.data()));
}

bool TAnsiText::Spells(QStringView Text) const {
  if (Data.size() != Text.size())
    return false;
  // A text made from "→" holds "?", so it does not equal "→" here.
  for (qsizetype I = 0; I < Text.size(); ++I)
    if (DecodeAnsiByte(Data[I]) != Text[I])
      return false;
  return true;
}

size_t qHash(const TAnsiText& Text, size_t Seed) {
  // Agrees with operator==, which compares the same bytes.
  return qHash(Text.Bytes(), Seed);
}

bool IsBlank(const TAnsiText& Text) {
  return TrimBlanks(Text.Bytes()).isEmpty();
}
