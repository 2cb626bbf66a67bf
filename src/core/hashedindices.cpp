/*
 * Sizes, rebuilds and empties an open-addressing table of indices and the chains that start from
 * it; sizes grow by doubling from 4, because Rehash masks hashes with Size - 1.
 */
#include "core/hashedindices.h"

void THashedIndices::Reserve(size_t Wanted) {
  size_t Size = 4;
  // At most two thirds full: 5 wanted gives 8 slots.
  while (2 * Size < 3 * Wanted)
    Size *= 2;
  if (Size > Slots.size())
    Rehash(Size);
}

void THashedIndices::Pack() {
  size_t Size = 4;
  // Packs tighter, up to seven eighths: 7 entries fit in 8 slots, and the free one still ends a
  // probe.
  while (8 * Count > 7 * Size)
    Size *= 2;
  if (Size < Slots.size())
    Rehash(Size);
}

void THashedIndices::Rehash(size_t Size) {
  std::vector<TSlot> Old(Size);
  Old.swap(Slots);
  const size_t Mask = Size - 1;
  // Every index kept is a different key, so each takes the first free place.
  for (const TSlot& Place : Old)
    if (Place.Index >= 0) {
      size_t Slot = Place.Hash & Mask;
      while (Slots[Slot].Index >= 0)
        Slot = (Slot + 1) & Mask;
      Slots[Slot] = Place;
    }
}

void THashedIndices::Clear() {
  // Assigning an empty vector gives up the storage, which clear() would keep.
  Slots = std::vector<TSlot>();
  Count = 0;
}

void TIndexChains::Reserve(size_t Count) {
  Firsts.Reserve(Count);
  Next.reserve(Count);
  Last.reserve(Count);
}

void TIndexChains::Clear() {
  Firsts.Clear();
  Next = {};
  Last = {};
}

void TIndexChains::Seal() {
  Last = {};
}

void TIndexChains::Pack() {
  Seal();
  Firsts.Pack();
}
