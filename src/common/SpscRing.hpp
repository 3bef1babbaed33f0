// A fixed ring from one producer thread to one consumer thread, without locks or allocation after
// construction: how the engine queue hands work to a real-time thread.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace plinkhaven {

template <typename T, size_t Capacity>
class SpscRing {
  static_assert((Capacity & (Capacity - 1)) == 0, "the capacity is a power of two");

 public:
  /// Producer: false when the ring is full.
  bool push(const T& item) {
    const uint64_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == Capacity) return false;
    items_[tail & (Capacity - 1)] = item;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  /// Consumer: the oldest item, if any.
  std::optional<T> pop() {
    const uint64_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return std::nullopt;
    T item = items_[head & (Capacity - 1)];
    head_.store(head + 1, std::memory_order_release);
    return item;
  }

  /// Items pushed so far; a producer's mark for "everything up to here".
  uint64_t pushed() const { return tail_.load(std::memory_order_acquire); }
  /// Items popped so far.
  uint64_t popped() const { return head_.load(std::memory_order_acquire); }
  bool empty() const { return pushed() == popped(); }

 private:
  std::array<T, Capacity> items_{};
  alignas(64) std::atomic<uint64_t> head_{0};
  alignas(64) std::atomic<uint64_t> tail_{0};
};

}  // namespace plinkhaven
