#include "core/textarena.h"

#include "core/ansi.h"

#include <algorithm>

namespace {

// Bytes of a block: 1 MB, a few hundred blocks for a million rows.
constexpr qsizetype BlockBytes = qsizetype(1) << 20;
// A longer text takes an allocation of its own, so a block wastes little at its end.
constexpr qsizetype MaxSharedBytes = BlockBytes / 64;

} // namespace

TTextArena::TTextArena(TTextArena&& Other) noexcept
    : Block(std::exchange(Other.Block, {})), Used(std::exchange(Other.Used, 0)) {}

TTextArena& TTextArena::operator=(TTextArena&& Other) noexcept {
  Block = std::exchange(Other.Block, {});
  Used = std::exchange(Other.Used, 0);
  return *this;
}

char* TTextArena::Room(qsizetype Size) {
  if (Size > MaxSharedBytes)
    return nullptr;
  if (!Block.d_ptr() || Used + Size + 1 > Block.constAllocatedCapacity()) {
    Block = QByteArray::DataPointer(QTypedArrayData<char>::allocate(BlockBytes));
    Used = 0;
  }
  return Block.data() + Used;
}

TAnsiText TTextArena::Shared(char* Text, qsizetype Size) {
  Text[Size] = '\0';
  Used += Size + 1;
  // The text holds a reference to the block, as a copy of a QByteArray would.
  Block.d_ptr()->ref();
  return TAnsiText::OfBytes(QByteArray(QByteArray::DataPointer(Block.d_ptr(), Text, Size)));
}

TAnsiText TTextArena::Kept(QByteArrayView Bytes) {
  if (Bytes.isEmpty())
    return {};
  char* const Text = Room(Bytes.size());
  if (!Text)
    return TAnsiText::OfBytes(Bytes.toByteArray());
  std::copy(Bytes.begin(), Bytes.end(), Text);
  return Shared(Text, Bytes.size());
}

TAnsiText TTextArena::Encoded(QStringView Source) {
  if (Source.isEmpty())
    return {};
  char* const Text = Room(Source.size());
  if (!Text)
    return TAnsiText(Source.toString());
  return Shared(Text, EncodeAnsiInto(Source, Text));
}
