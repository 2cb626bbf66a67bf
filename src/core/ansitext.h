#pragma once
// A text of the string table as its file holds it: one byte a character in the
// code page of the language files (ansi.h), half the room of the same text as a
// QString. It reads as the QString it decodes to wherever a QString is asked
// for; the code that walks every row of a large table reads its bytes instead.
// Made from a QString, every character the code page cannot hold becomes "?",
// as it will be written.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class TAnsiText {
public:
  TAnsiText() = default;
  TAnsiText(const QString& Text);
  // A text in UTF-8, as a QString takes it.
  TAnsiText(const char* Utf8);
  // The text these bytes spell, a character each.
  static TAnsiText OfBytes(QByteArray Bytes);

  operator QString() const { return Text(); }
  QString Text() const;
  // Decodes the text into Buffer, whose room serves again and again.
  void DecodeInto(QString& Buffer) const;
  QByteArrayView Bytes() const { return Data; }

  bool isEmpty() const { return Data.isEmpty(); }
  qsizetype size() const { return Data.size(); }

  friend bool operator==(const TAnsiText& A, const TAnsiText& B) { return A.Data == B.Data; }
  // The decoded text compared, with no copy made.
  friend bool operator==(const TAnsiText& A, QStringView B) { return A.Spells(B); }
  friend bool operator==(const TAnsiText& A, const QString& B) { return A == QStringView(B); }
  friend bool operator==(const TAnsiText& A, const char* Utf8) {
    return A == QString::fromUtf8(Utf8);
  }

private:
  bool Spells(QStringView Text) const;
  QByteArray Data;
};

size_t qHash(const TAnsiText& Text, size_t Seed = 0);
// IsBlank (text.h) of the text, read on its bytes.
bool IsBlank(const TAnsiText& Text);
