#pragma once
// Texts decoded from the bytes of a language file, or copied, into shared
// blocks: each text is a QString of its own that shares the block it lies in,
// so that the million texts of a large table (or of a replace over it) take a
// few hundred allocations instead of millions,
// and no allocator overhead each. A block is freed with the last text in it; a
// text changed later is copied out of it, as any shared QString is.

#include <QByteArrayView>
#include <QString>
#include <QStringView>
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
  // A copy of the text, the same way.
  QString Copied(QStringView Text);

private:
  // Room for a text of Size characters and its null at the end of the block,
  // in a new block when this one is full; none for a text too long to share
  // one.
  char16_t* Room(qsizetype Size);
  // The text of Size characters just written into the room at Text.
  QString Shared(char16_t* Text, qsizetype Size);

  QString::DataPointer Block; // the block texts are decoded into now
  qsizetype Used = 0;         // its characters taken
};
