#pragma once
// The offsets where the lines of a file start, four bytes a line: each offset
// keeps its low 32 bits, and the lines where the offsets pass each further
// 4 GiB are kept apart, so that a larger file still has its offsets whole.

#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <vector>

class TLineStarts {
public:
  void Reserve(size_t Count) { Low.reserve(Count); }
  void ShrinkToFit() { Low.shrink_to_fit(); }
  // Appends an offset, at or after every offset appended before.
  void Append(qsizetype Offset) {
    while (size_t(quint64(Offset) >> 32) > Passes.size())
      Passes.push_back(uint32_t(Low.size()));
    Low.push_back(uint32_t(quint64(Offset)));
  }
  qsizetype operator[](size_t Line) const {
    const auto Passed = Passes.empty() ? 0
                                       : std::upper_bound(Passes.begin(), Passes.end(), Line) -
                                             Passes.begin();
    return qsizetype((quint64(Passed) << 32) | Low[Line]);
  }
  size_t size() const { return Low.size(); }
  bool empty() const { return Low.empty(); }

private:
  std::vector<uint32_t> Low;
  // For each 4 GiB passed, the first line whose offset lies beyond it.
  std::vector<uint32_t> Passes;
};
