#include "core/ansi.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>

namespace {

// Windows-1252 characters of the bytes 0x80 to 0x9F; the undefined bytes keep their C1 control.
constexpr std::array<char16_t, 32> HighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char Unmappable = '?';

const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF");

// The byte of a character, or -1 when the code page cannot hold it.
int ByteOf(char16_t C) {
  if (C < 0x80 || (C >= 0xA0 && C <= 0xFF))
    return C;
  for (size_t I = 0; I < HighTable.size(); ++I)
    if (HighTable[I] == C)
      return int(0x80 + I);
  return -1;
}

} // namespace

QChar DecodeAnsiByte(char Byte) {
  const auto B = static_cast<unsigned char>(Byte);
  return QChar(B >= 0x80 && B < 0xA0 ? HighTable[B - 0x80] : char16_t(B));
}

void DecodeAnsiInto(QByteArrayView Bytes, char16_t* Out) {
  // The character of every byte, looked up without a branch.
  static const std::array<char16_t, 256> Characters = [] {
    std::array<char16_t, 256> Table{};
    for (size_t B = 0; B < Table.size(); ++B)
      Table[B] = DecodeAnsiByte(char(B)).unicode();
    return Table;
  }();
  const auto* In = reinterpret_cast<const unsigned char*>(Bytes.data());
  for (qsizetype I = 0; I < Bytes.size(); ++I)
    Out[I] = Characters[In[I]];
}

QString DecodeAnsi(QByteArrayView Bytes) {
  QString Text(Bytes.size(), Qt::Uninitialized);
  DecodeAnsiInto(Bytes, reinterpret_cast<char16_t*>(Text.data()));
  return Text;
}

QByteArrayView TextFileBytes(const QByteArray& Bytes) {
  const QByteArrayView All(Bytes);
  return All.startsWith(Utf8ByteOrderMark) ? All.sliced(Utf8ByteOrderMark.size()) : All;
}

QString DecodeTextFile(const QByteArray& Bytes) {
  return DecodeAnsi(TextFileBytes(Bytes));
}

void SkipByteOrderMark(QFile& File) {
  if (File.peek(Utf8ByteOrderMark.size()) == Utf8ByteOrderMark)
    File.skip(Utf8ByteOrderMark.size());
}

qsizetype EncodeAnsiInto(QStringView Text, char* Out) {
  qsizetype Written = 0;
  for (qsizetype I = 0; I < Text.size(); ++I) {
    const int B = ByteOf(Text[I].unicode());
    Out[Written++] = B < 0 ? Unmappable : static_cast<char>(B);
    // A character beyond the basic plane is one character, written as one "?".
    if (Text[I].isHighSurrogate() && I + 1 < Text.size() && Text[I + 1].isLowSurrogate())
      ++I;
  }
  return Written;
}

QByteArray EncodeAnsi(const QString& Text) {
  QByteArray Bytes(Text.size(), Qt::Uninitialized);
  Bytes.truncate(EncodeAnsiInto(Text, Bytes.data()));
  return Bytes;
}

std::optional<QByteArray> EncodeAnsiExactly(QStringView Text) {
  QByteArray Bytes(Text.size(), Qt::Uninitialized);
  for (qsizetype I = 0; I < Text.size(); ++I) {
    const int B = ByteOf(Text[I].unicode());
    if (B < 0)
      return std::nullopt;
    Bytes[I] = static_cast<char>(B);
  }
  return Bytes;
}

QString FitToAnsi(const QString& Text) {
  QString Fitted = DecodeAnsi(EncodeAnsi(Text));
  // A text that fits already is kept, sharing its characters rather than a copy.
  return Fitted == Text ? Text : Fitted;
}

void TAnsiLineWriter::Put(QChar C) {
  const bool LowAfterHigh = AfterHigh && C.isLowSurrogate();
  AfterHigh = C.isHighSurrogate();
  if (LowAfterHigh)
    return;
  const int B = ByteOf(C.unicode());
  PutByte(B < 0 ? Unmappable : static_cast<char>(B));
}

void TAnsiLineWriter::PutByte(char B) {
  if (B == '\n') {
    Bytes += "\r\n";
    PendingCr = InLine = false;
    return;
  }
  if (PendingCr) {
    Bytes += "\r\n";
    PendingCr = InLine = false;
  }
  if (B == '\r') {
    PendingCr = true;
    return;
  }
  Bytes += B;
  InLine = true;
}

void TAnsiLineWriter::Append(QStringView Text) {
  for (const QChar C : Text)
    Put(C);
}

void TAnsiLineWriter::AppendEncoded(QByteArrayView Text) {
  AfterHigh = false;
  for (const char B : Text)
    PutByte(B);
}

void TAnsiLineWriter::Append(QLatin1StringView Text) {
  for (const char C : Text)
    Put(QLatin1Char(C));
}

void TAnsiLineWriter::AppendBlanks(qsizetype Count) {
  for (qsizetype I = 0; I < Count; ++I)
    Put(QLatin1Char(' '));
}

void TAnsiLineWriter::Finish() {
  if (PendingCr || InLine)
    Bytes += "\r\n";
  PendingCr = InLine = AfterHigh = false;
}

QStringList SplitTextLines(const QString& Text) {
  QStringList Lines;
  qsizetype Start = 0;
  const qsizetype Size = Text.size();
  for (qsizetype I = 0; I < Size; ++I) {
    const QChar C = Text[I];
    if (C != QLatin1Char('\r') && C != QLatin1Char('\n'))
      continue;
    Lines.append(Text.mid(Start, I - Start));
    if (C == QLatin1Char('\r') && I + 1 < Size && Text[I + 1] == QLatin1Char('\n'))
      ++I;
    Start = I + 1;
  }
  if (Start < Size)
    Lines.append(Text.mid(Start));
  return Lines;
}

TError ReadErrorOf(const QFile& File, int Errno) {
  TError Error = SystemErrorOf(TErrorKind::Read, File.fileName(), Errno);
  Error.Text = File.errorString();
  return Error;
}

TResult<> OpenForReading(QFile& File) {
  // A pipe, a socket or a device is never opened: reading one could wait
  // forever or never end.
  const QFileInfo Info(File.fileName());
  if (Info.exists() && !Info.isFile())
    return TError{TErrorKind::NotAFile, File.fileName(), 0,
                  QStringLiteral("non è un file regolare")};
  if (!File.open(QIODevice::ReadOnly))
    return ReadErrorOf(File, errno);
  return {};
}

TResult<QByteArray> ReadFileBytes(const QString& FileName) {
  QFile File(FileName);
  if (TResult<> Opened = OpenForReading(File); !Opened)
    return Opened.Error();
  // Room for the file as it is, and no more: readAll would leave up to half as
  // much again unused, which a file of a million lines keeps while it is held.
  QByteArray Bytes(File.size(), Qt::Uninitialized);
  const qint64 Read = File.read(Bytes.data(), Bytes.size());
  if (Read >= 0) {
    Bytes.truncate(Read);
    // What a file that grew meanwhile holds beyond.
    Bytes += File.readAll();
  }
  if (Read < 0 || File.error() != QFileDevice::NoError)
    return ReadErrorOf(File, errno);
  return Bytes;
}

TResult<QStringList> ReadTextFileLines(const QString& FileName) {
  TResult<QByteArray> Bytes = ReadFileBytes(FileName);
  if (!Bytes)
    return Bytes.Error();
  return SplitTextLines(DecodeTextFile(*Bytes));
}
