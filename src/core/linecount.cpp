#include "core/linecount.h"

#include "core/ansi.h"
#include <QFile>
#include <cerrno>

namespace {

constexpr qint64 PieceSize = 256 * 1024;

// The count of a stream of bytes fed piece by piece. Every byte is one
// character, and every byte above 32 decodes to a character above code 32.
class TLineCounter {
public:
  void Feed(const char* Bytes, qint64 Size) {
    for (qint64 I = 0; I < Size; ++I) {
      const auto Byte = static_cast<unsigned char>(Bytes[I]);
      const bool LfAfterCr = AfterCr && Byte == '\n';
      AfterCr = false;
      if (LfAfterCr)
        continue;
      if (Byte == '\r' || Byte == '\n') {
        EndLine();
        AfterCr = Byte == '\r';
      } else {
        InLine = true;
        Visible = Visible || Byte > 32;
      }
    }
  }

  TLineCount Finish() {
    if (InLine)
      EndLine();
    return Count;
  }

private:
  void EndLine() {
    ++Count.Lines;
    if (Visible)
      ++Count.NonBlankLines;
    InLine = false;
    Visible = false;
  }

  TLineCount Count;
  bool InLine = false;  // a character read since the last line end
  bool Visible = false; // one of them above code 32
  bool AfterCr = false; // the last byte was a CR
};

} // namespace

TResult<TLineCount> CountFileLines(const QString& FileName,
                                   const std::function<void()>& BeforePiece) {
  QFile File(FileName);
  if (TResult<> Opened = OpenForReading(File); !Opened)
    return Opened.Error();
  TLineCounter Counter;
  QByteArray Piece(PieceSize, Qt::Uninitialized);
  while (true) {
    if (BeforePiece)
      BeforePiece();
    const qint64 Read = File.read(Piece.data(), PieceSize);
    if (Read < 0)
      return ReadErrorOf(File, errno);
    if (Read == 0)
      return Counter.Finish();
    Counter.Feed(Piece.constData(), Read);
  }
}
