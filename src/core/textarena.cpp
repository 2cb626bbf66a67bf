#include "core/textarena.h"

#include "core/ansi.h"

#include <algorithm>

namespace {

// Characters of a block: 2 MB, a few hundred blocks for a million rows.
constexpr qsizetype BlockChars = qsizetype(1) << 20;
// A longer text takes an allocation of its own, so a block wastes little at its end.
constexpr qsizetype MaxSharedChars = BlockChars / 64;

} // namespace

TTextArena::TTextArena(TTextArena&& Other) noexcept
    : Block(std::exchange(Other.Block, {})), Used(std::exchange(Other.Used, 0)) {}

TTextArena& TTextArena::operator=(TTextArena&& Other) noexcept {
  Block = std::exchange(Other.Block, {});
  Used = std::exchange(Other.Used, 0);
  return *this;
}

char16_t* TTextArena::Room(qsizetype Size) {
  if (Size > MaxSharedChars)
    return nullptr;
  if (!Block.d_ptr() || Used + Size + 1 > Block.constAllocatedCapacity()) {
    Block = QString::DataPointer(QTypedArrayData<char16_t>::allocate(BlockChars));
    Used = 0;
  }
  return Block.data() + Used;
}

QString TTextArena::Shared(char16_t* Text, qsizetype Size) {
  Text[Size] = u'\0';
  Used += Size + 1;
  // The text holds a reference to the block, as a copy of a QString would.
  Block.d_ptr()->ref();
  return QString(QString::DataPointer(Block.d_ptr(), Text, Size));
}

QString TTextArena::Decoded(QByteArrayView Bytes) {
  if (Bytes.isEmpty())
    return QString();
  char16_t* const Text = Room(Bytes.size());
  if (!Text)
    return DecodeAnsi(Bytes);
  DecodeAnsiInto(Bytes, Text);
  return Shared(Text, Bytes.size());
}

QString TTextArena::Copied(QStringView Source) {
  if (Source.isEmpty())
    return QString();
  char16_t* const Text = Room(Source.size());
  if (!Text)
    return Source.toString();
  std::copy(Source.utf16(), Source.utf16() + Source.size(), Text);
  return Shared(Text, Source.size());
}
