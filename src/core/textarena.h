#pragma once
// Texts decoded from the bytes of a language file into shared blocks: each text
// is a QString of its own that shares the block it lies in, so that the million
// texts of a large table take a few hundred allocations instead of millions,
// and no allocator overhead each. A block is freed with the last text in it; a
// text changed later is copied out of it, as any shared QString is.

#include <QByteArrayView>
#include <QString>
#include <utility>

class TTextArena {
public:
  TTextArena() = default;
  // Two arenas never decode into one block: a moved arena starts a block anew.
  TTextArena(TTextArena&& Other) noexcept;
  TTextArena& operator=(TTextArena&& Other) noexcept;
  TTextArena(const TTextArena&) = delete;
  TTextArena& operator=(const TTextArena&) = delete;
  ~TTextArena() = default;

  // The bytes decoded (ansi.h), as a text ended by a null character as every
  // QString is.
  QString Decoded(QByteArrayView Bytes);

private:
  QString::DataPointer Block; // the block texts are decoded into now
  qsizetype Used = 0;         // its characters taken
};
