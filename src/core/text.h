#pragma once
// Text rules of the language files: one character is one byte, trimming removes
// every character of code 32 or lower, and upper-casing touches a to z only.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The code of a character of a decoded text, and of a byte of a file: the
// rules read both alike, since every byte of code 127 or lower decodes to the
// character of that code and every other byte to a character above code 127.
inline char16_t CodeOf(QChar C) {
  return C.unicode();
}
inline char16_t CodeOf(char Byte) {
  return static_cast<unsigned char>(Byte);
}

// True for a character that trimming removes: one whose code is 32 or lower.
bool IsBlankChar(QChar C);
// Removes every leading and trailing character whose code is 32 or lower; on
// the bytes of a line it removes the bytes of those characters.
QString TrimBlanks(const QString& Text);
QStringView TrimBlanks(QStringView Text);
QByteArrayView TrimBlanks(QByteArrayView Text);
// True when the text is empty after TrimBlanks.
bool IsBlank(const QString& Text);
// Upper-cases the ASCII letters a to z and leaves every other character alone.
QString UpperAscii(const QString& Text);
