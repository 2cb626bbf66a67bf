#include "core/textarena.h"

#include "core/ansi.h"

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

QString TTextArena::Decoded(QByteArrayView Bytes) {
  if (Bytes.isEmpty())
    return QString();
  if (Bytes.size() > MaxSharedChars)
    return DecodeAnsi(Bytes);
  const qsizetype Needed = Bytes.size() + 1;
  if (!Block.d_ptr() || Used + Needed > Block.constAllocatedCapacity()) {
    Block = QString::DataPointer(QTypedArrayData<char16_t>::allocate(BlockChars));
    Used = 0;
  }
  char16_t* const Text = Block.data() + Used;
  DecodeAnsiInto(Bytes, Text);
  Text[Bytes.size()] = u'\0';
  Used += Needed;
  // The text holds a reference to the block, as a copy of a QString would.
  Block.d_ptr()->ref();
  return QString(QString::DataPointer(Block.d_ptr(), Text, Bytes.size()));
}
