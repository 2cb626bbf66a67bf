#pragma once
// The 8-bit text of the language files. Every byte maps to one character through
// a bijective Windows-1252 table (the five bytes the code page leaves undefined
// map to the C1 controls of the same value), so a file read and written back is
// byte-for-byte the same.

#include "core/error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

class QFile;

// The character of one byte.
QChar DecodeAnsiByte(char Byte);
QString DecodeAnsi(QByteArrayView Bytes);
// Decodes the bytes into Out, which has room for them.
void DecodeAnsiInto(QByteArrayView Bytes, char16_t* Out);
// The text of a whole file: its bytes decoded, without the UTF-8 byte-order
// mark that some editors put before the first line, which is no character of
// the text.
QString DecodeTextFile(const QByteArray& Bytes);
// Moves a file open for reading at its start past that byte-order mark, when it
// has one.
void SkipByteOrderMark(QFile& File);
// Characters that the code page cannot hold become "?".
QByteArray EncodeAnsi(const QString& Text);
// Encodes the text into Out, which has room for a byte a character; gives the
// bytes written.
qsizetype EncodeAnsiInto(QStringView Text, char* Out);
// The bytes of a text whose every character the code page holds; none when
// one is not held.
std::optional<QByteArray> EncodeAnsiExactly(QStringView Text);
// The bytes of a whole file without the UTF-8 byte-order mark before its first
// line (DecodeTextFile's text, undecoded).
QByteArrayView TextFileBytes(const QByteArray& Bytes);
// The text as it will be written: every character the code page cannot hold becomes "?".
QString FitToAnsi(const QString& Text);
// Writes texts, one after the other, into the bytes of a language file: every
// character in the code page ("?" when it cannot hold it, once for a character
// beyond the basic plane), every line end (CR LF, LF or a lone CR) as CR LF,
// and the last line ended with CR LF too.
class TAnsiLineWriter {
public:
  explicit TAnsiLineWriter(QByteArray& Target) : Bytes(Target) {}
  void Append(QStringView Text);
  void Append(QLatin1StringView Text);
  // Appends bytes already in the code page, a character each.
  void AppendEncoded(QByteArrayView Text);
  // Appends Count blanks.
  void AppendBlanks(qsizetype Count);
  // Ends the last line when it has no line end.
  void Finish();

private:
  void Put(QChar C);
  void PutByte(char B);
  QByteArray& Bytes;
  bool PendingCr = false; // a CR whose LF, if any, is still to come
  bool InLine = false;    // a character written since the last line end
  bool AfterHigh = false; // the last character was the first half of a pair
};

// Splits a text at CR LF, lone LF and lone CR; a final line break makes no extra line.
QStringList SplitTextLines(const QString& Text);
// Opens a file for reading; fails, naming the file, when it cannot be opened
// or is no regular file (or link to one): a pipe, a socket or a device is
// never opened, since reading one may block the program or never end.
TResult<> OpenForReading(QFile& File);
// The bytes of a whole regular file; fails, naming it, when it cannot be
// opened or read.
TResult<QByteArray> ReadFileBytes(const QString& FileName);
// Reads a whole file as 8-bit text (DecodeTextFile) and splits it into lines;
// fails, naming it, when the file cannot be opened or read.
TResult<QStringList> ReadTextFileLines(const QString& FileName);
// The error of a read of an open file that failed (QFile::error() set), with
// the errno the failed call left; the file's own text is its reason.
TError ReadErrorOf(const QFile& File, int Errno);
