#include "audio/NullSink.hpp"

#include <cstdint>

namespace plinkhaven {

namespace {

constexpr int64_t kNanos = 1'000'000'000;

int64_t toNanos(const timespec& t) { return int64_t{t.tv_sec} * kNanos + t.tv_nsec; }

timespec fromNanos(int64_t n) {
  return timespec{static_cast<time_t>(n / kNanos), static_cast<long>(n % kNanos)};
}

}  // namespace

int NullSink::route(const std::string&, RouteMode) { return 0; }

std::error_code NullSink::start(SinkRenderer& renderer, std::function<void()>) {
  running_.store(true, std::memory_order_release);
  thread_.run(renderer);
  return {};
}

void NullSink::pause() {
  running_.store(false, std::memory_order_release);
  thread_.pause();
}

void NullSink::stop() {
  running_.store(false, std::memory_order_release);
  thread_.stop();
}

// Deadlines come from the frames rendered since the start, never from relative sleeps, so the pace
// does not drift; after a stall of more than four periods the schedule restarts instead of bursting.
bool NullSink::waitWritable(int frames) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const int64_t period = int64_t{frames} * kNanos / RenderThread::kSampleRate;
  int64_t next = fresh_ ? toNanos(now) : toNanos(next_) + period;
  if (toNanos(now) - next > 4 * period) {
    next = toNanos(now);
  }
  fresh_ = false;
  next_ = fromNanos(next);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next_, nullptr) != 0) {
  }
  return true;
}

}  // namespace plinkhaven
