// The window's counter of one kind of process (LastCut, LastScribe,
// LastPoint): the number of processes minus one.  A record count below the
// kind's minimum counts as the minimum for what the pages show and for Add
// and Delete, so such a record never shows (and never saves) the previous
// file's texts; its own value is still written back as long as Add and
// Delete leave the counter alone.  A count above the maximum is kept as read.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tunekpx {

class ProcessCount {
 public:
  // `minimum`: the counter with the fewest processes of the kind (0 for
  // cut processes, -1, none, for scribe and point processes).
  explicit constexpr ProcessCount(int minimum) : minimum_(minimum), last_(minimum) {}

  void Load(std::int16_t recordValue) {
    loaded_ = recordValue;
    last_ = std::max<int>(recordValue, minimum_);
    stepped_ = false;
  }
  void Add() { Step(+1); }
  void Remove() { Step(-1); }

  int last() const { return last_; }
  int processes() const { return last_ + 1; }

  // What the record's count field gets: the value read until Add or Delete
  // stepped the counter, then the low 16 bits of the counter.
  std::int16_t RecordValue() const { return stepped_ ? static_cast<std::int16_t>(last_) : loaded_; }

 private:
  void Step(int by) {
    last_ += by;
    stepped_ = true;
  }

  int minimum_;
  int last_;
  std::int16_t loaded_ = 0;
  bool stepped_ = false;
};

}  // namespace tunekpx
