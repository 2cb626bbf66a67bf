// The tables the lookups find lines by: the hash table of indices, packed or
// not, with keys that share a hash, and the offsets of lines past 4 GiB.

#include "core/hashedindices.h"
#include "core/linestarts.h"

#include <QtGlobal>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Key K is stored as index K; keys of one tenth share a hash, so that a lookup
// walks past the places of other keys.
uint32_t HashOfKey(int32_t Key) {
  return uint32_t(Key % 10 == 0 ? 7 : Key * 2654435761u);
}

int32_t Find(const THashedIndices& Table, int32_t Key) {
  return Table.Find(HashOfKey(Key), [Key](int32_t Index) { return Index == Key; });
}

TEST(HashedIndices, EveryIndexIsFoundBeforeAndAfterPacking) {
  for (const int32_t Count : {0, 1, 3, 7, 8, 100, 917, 5000}) {
    THashedIndices Table;
    Table.Reserve(size_t(Count) * 4);
    for (int32_t Key = 0; Key < Count; ++Key)
      ASSERT_EQ(Table.FindOrAdd(HashOfKey(Key), Key, [Key](int32_t I) { return I == Key; }), -1);
    for (const bool Packed : {false, true}) {
      if (Packed)
        Table.Pack();
      for (int32_t Key = 0; Key < Count; ++Key)
        ASSERT_EQ(Find(Table, Key), Key) << Count << " keys, packed " << Packed;
      // Keys never stored, among them some of the shared hash.
      for (const int32_t Missing : {Count, Count + 10, Count + 20, -1})
        EXPECT_EQ(Find(Table, Missing), -1) << Count << " keys, packed " << Packed;
    }
    // A packed table still takes more, and finds them with the rest.
    const int32_t More = Count + 1000;
    for (int32_t Key = Count; Key < More; ++Key)
      ASSERT_EQ(Table.FindOrAdd(HashOfKey(Key), Key, [Key](int32_t I) { return I == Key; }), -1);
    for (int32_t Key = 0; Key < More; ++Key)
      ASSERT_EQ(Find(Table, Key), Key) << Count << " keys and more";
  }
}

TEST(HashedIndices, PackedChainsKeepTheirIndicesInOrder) {
  TIndexChains Chains;
  Chains.Reserve(4);
  // Indices 0 to 29 in three chains, by their remainder.
  for (int32_t Index = 0; Index < 30; ++Index)
    Chains.Add(uint32_t(Index % 3), Index, [Index](int32_t Other) { return Other % 3 == Index % 3; });
  Chains.Pack();
  for (int32_t Key = 0; Key < 3; ++Key) {
    const int32_t First = Chains.FirstOf(uint32_t(Key), [Key](int32_t I) { return I % 3 == Key; });
    ASSERT_EQ(First, Key);
    std::vector<int32_t> Walked;
    for (const int32_t Index : Chains.ChainFrom(First))
      Walked.push_back(Index);
    std::vector<int32_t> Expected;
    for (int32_t Index = Key; Index < 30; Index += 3)
      Expected.push_back(Index);
    EXPECT_EQ(Walked, Expected) << "key " << Key;
  }
}

TEST(LineStarts, OffsetsPastFourGibibytesStayWhole) {
  constexpr qsizetype GiB4 = qsizetype(1) << 32;
  // A line of more than 4 GiB passes two steps at once.
  const std::vector<qsizetype> Offsets = {0,        10,       GiB4 - 1,     GiB4,
                                          GiB4 + 5, GiB4 + 5, 3 * GiB4 + 1, 3 * GiB4 + 2};
  TLineStarts Starts;
  for (const qsizetype Offset : Offsets)
    Starts.Append(Offset);
  ASSERT_EQ(Starts.size(), Offsets.size());
  for (size_t Line = 0; Line < Offsets.size(); ++Line)
    EXPECT_EQ(Starts[Line], Offsets[Line]) << "line " << Line;
}

} // namespace
