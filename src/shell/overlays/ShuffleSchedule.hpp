// How often a random-pinned visualizer moves: it stays for `randomEvery` key downs, then jumps.
// A plain value of the overlay controller; main thread.
#pragma once

#include <algorithm>
#include <cstdint>

namespace plinkhaven::overlays {

struct ShuffleSchedule {
  int64_t count = 0;

  /// A key down with the random pin: true when the panel moves. It moves when it is not on screen
  /// or its count is 0, and otherwise once the count passes max(1, randomEvery).
  bool keyDown(bool onScreen, int64_t randomEvery) {
    if (onScreen && count != 0) {
      ++count;
      if (count <= std::max<int64_t>(1, randomEvery)) return false;
    }
    count = 1;
    return true;
  }
};

}  // namespace plinkhaven::overlays
