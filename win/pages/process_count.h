// The window's counter of one kind of process (LastCut, LastScribe,
// LastPoint): the number of processes minus one.  A record count outside
// the kind's range counts as the nearer end of it (the minimum below, the
// maximum above) for what the pages show and for Add and Delete, so such a
// record never shows (and never saves) the previous file's texts, and Add
// and Delete act on the kind's own columns; the record's own value is still
// written back as long as Add and Delete leave the counter alone.
#pragma once

#include <algorithm>
#include <cstdint>

namespace kpx::desktop {

class ProcessCount {
 public:
  // `minimum` and `maximum`: the counter with the fewest and with the most
  // processes of the kind (0 and 2 for cut processes; -1, none, and 1 or 4
  // for scribe and point processes).
  constexpr ProcessCount(int minimum, int maximum)
      : minimum_(minimum), maximum_(maximum), last_(minimum) {}

  void Load(std::int16_t recordValue) {
    loaded_ = recordValue;
    last_ = std::clamp<int>(recordValue, minimum_, maximum_);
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
  int maximum_;
  int last_;
  std::int16_t loaded_ = 0;
  bool stepped_ = false;
};

}  // namespace kpx::desktop
