#pragma once
// The 8-bit text of the language files. Every byte maps to one character through
// a bijective Windows-1252 table (the five bytes the code page leaves undefined
// map to the C1 controls of the same value), so a file read and written back is
// byte-for-byte the same.

#include "core/error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QFile;

QString DecodeAnsi(const QByteArray& Bytes);
// The text of a whole file: its bytes decoded, without the UTF-8 byte-order
// mark that some editors put before the first line, which is no character of
// the text.
QString DecodeTextFile(const QByteArray& Bytes);
// Moves a file open for reading at its start past that byte-order mark, when it
// has one.
void SkipByteOrderMark(QFile& File);
// Characters that the code page cannot hold become "?".
QByteArray EncodeAnsi(const QString& Text);
// The text as it will be written: every character the code page cannot hold becomes "?".
QString FitToAnsi(const QString& Text);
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
