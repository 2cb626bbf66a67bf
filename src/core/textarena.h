#pragma once
// The texts of a string table, or of a replace over it, kept in shared blocks:
// each text is a TAnsiText of its own that shares the block it lies in, so that
// the million texts of a large table take a few hundred allocations instead of
// millions, and no allocator overhead each. A block is freed with the last text
// in it.

#include "core/ansitext.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <utility>

class TTextArena {
public:
  TTextArena() = default;
  // Two arenas never keep texts in one block: a moved arena starts a block anew.
  TTextArena(TTextArena&& Other) noexcept;
  TTextArena& operator=(TTextArena&& Other) noexcept;
  TTextArena(const TTextArena&) = delete;
  TTextArena& operator=(const TTextArena&) = delete;
  ~TTextArena() = default;

  // The text these bytes of a language file spell, ended by a null byte as
  // every QByteArray is.
  TAnsiText Kept(QByteArrayView Bytes);
  // The text as the file will hold it (TAnsiText's), the same way.
  TAnsiText Encoded(QStringView Text);

private:
  // Room for a text of Size bytes and its null at the end of the block, in a
  // new block when this one is full; none for a text too long to share one.
  char* Room(qsizetype Size);
  // The text of Size bytes just written into the room at Text.
  TAnsiText Shared(char* Text, qsizetype Size);

  QByteArray::DataPointer Block; // the block texts are kept in now
  qsizetype Used = 0;            // its bytes taken
};
