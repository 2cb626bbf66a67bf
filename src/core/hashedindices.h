#pragma once
// A hash table of indices into a table that its owner keeps: each index is
// stored with the hash of its key, and a lookup asks the owner whether the
// index found is the key's. Eight bytes a place and no copy of any key, for the
// indexes of every identifier or text of a file of a million lines. Beside it,
// the chains of the indices that share a key.

#include <cstddef>
#include <cstdint>
#include <vector>

class THashedIndices {
public:
  // Room for Count indices without growing.
  void Reserve(size_t Count);
  void Clear();
  // Moves the indices into the fewest places that keep a lookup short, up to
  // seven eighths of them taken: for a table looked up from now on. An index
  // added later makes it grow again.
  void Pack();

  // The first index stored under Hash for which Is(Index) holds; -1 when none.
  template <class TIs> int32_t Find(uint32_t Hash, const TIs& Is) const {
    if (Slots.empty())
      return -1;
    return Slots[SlotOf(Hash, Is)].Index;
  }

  // Asks the processor for the place where a lookup of Hash begins, ahead of
  // it: the lookups of a batch of keys, asked for together first, wait for
  // the memory once instead of once each.
  void Prefetch(uint32_t Hash) const {
    if (!Slots.empty())
      __builtin_prefetch(&Slots[Hash & (Slots.size() - 1)]);
  }

  // The same; when none, stores Index under Hash and gives -1.
  template <class TIs> int32_t FindOrAdd(uint32_t Hash, int32_t Index, const TIs& Is) {
    if (3 * (Count + 1) > 2 * Slots.size())
      Reserve(2 * (Count + 1));
    TSlot& Slot = Slots[SlotOf(Hash, Is)];
    if (Slot.Index >= 0)
      return Slot.Index;
    Slot = {Index, Hash};
    ++Count;
    return -1;
  }

private:
  // Index -1 for a free place.
  struct TSlot {
    int32_t Index = -1;
    uint32_t Hash = 0;
  };

  // Moves the indices into Size places, a power of two with a free one left.
  void Rehash(size_t Size);

  // The place that holds the index under Hash for which Is holds, or the
  // free place where it would go. Never more than two thirds of the places
  // are taken (seven eighths once packed), so there is always a free one.
  template <class TIs> size_t SlotOf(uint32_t Hash, const TIs& Is) const {
    const size_t Mask = Slots.size() - 1;
    for (size_t Slot = Hash & Mask;; Slot = (Slot + 1) & Mask) {
      const TSlot& Place = Slots[Slot];
      if (Place.Index < 0 || (Place.Hash == Hash && Is(Place.Index)))
        return Slot;
    }
  }

  // A power of two in size.
  std::vector<TSlot> Slots;
  size_t Count = 0;
};

// The indices of a chain: the first, and for each the next one (-1 after the last).
class TChain {
public:
  class TIterator {
  public:
    TIterator(const std::vector<int32_t>* Links, int32_t At) : Next(Links), Index(At) {}
    int32_t operator*() const { return Index; }
    TIterator& operator++() {
      Index = (*Next)[size_t(Index)];
      return *this;
    }
    bool operator==(const TIterator& Other) const { return Index == Other.Index; }

  private:
    const std::vector<int32_t>* Next;
    int32_t Index;
  };
  TChain(const std::vector<int32_t>& Links, int32_t FirstIndex) : Next(Links), First(FirstIndex) {}
  TIterator begin() const { return {&Next, First}; }
  TIterator end() const { return {&Next, -1}; }
  bool empty() const { return First < 0; }

private:
  const std::vector<int32_t>& Next;
  int32_t First;
};

// Indices grouped by their key, each group a chain in the order added; the
// first index of a chain stands for its key.
class TIndexChains {
public:
  // Room for the indices below Count without growing.
  void Reserve(size_t Count);
  void Clear();

  // Adds Index, higher than every index added before, to the chain of its
  // key; gives the first index of that chain (Index itself for a new key).
  template <class TIs> int32_t Add(uint32_t Hash, int32_t Index, const TIs& Is) {
    if (size_t(Index) >= Next.size()) {
      Next.resize(size_t(Index) + 1, -1);
      Last.resize(size_t(Index) + 1, -1);
    }
    const int32_t First = Firsts.FindOrAdd(Hash, Index, Is);
    if (First < 0) {
      Last[size_t(Index)] = Index;
      return Index;
    }
    Next[size_t(Last[size_t(First)])] = Index;
    Last[size_t(First)] = Index;
    return First;
  }

  // THashedIndices::Prefetch, for an Add or a FirstOf of Hash.
  void Prefetch(uint32_t Hash) const { Firsts.Prefetch(Hash); }

  // The first index of the chain of a key; -1 when none.
  template <class TIs> int32_t FirstOf(uint32_t Hash, const TIs& Is) const {
    return Firsts.Find(Hash, Is);
  }
  // The chain that starts at First.
  TChain ChainFrom(int32_t First) const { return {Next, First}; }
  // The index after Index in its chain; -1 after the last.
  int32_t NextOf(int32_t Index) const { return Next[size_t(Index)]; }

  // Forgets the ends of the chains: nothing more can be added.
  void Seal();
  // Seals the chains and packs the table of their first indices
  // (THashedIndices::Pack): for chains only looked up from now on.
  void Pack();

private:
  THashedIndices Firsts;
  std::vector<int32_t> Next;
  // For the first index of each chain, its last.
  std::vector<int32_t> Last;
};
