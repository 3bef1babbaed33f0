#include "audio/RenderThread.hpp"

#include "common/ThreadNames.hpp"

#include <pthread.h>
#include <sched.h>

namespace plinkhaven {

void raiseAudioThreadPriority() {
  sched_param param{};
  param.sched_priority = 5;
  pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
}

void RenderThread::run(SinkRenderer& renderer) {
  renderer_.store(&renderer, std::memory_order_release);
  state_.store(kRunning, std::memory_order_release);
  state_.notify_one();
  if (!thread_.joinable()) {
    thread_ = std::thread([this] { loop(); });
  }
}

void RenderThread::pause() {
  int expected = kRunning;
  state_.compare_exchange_strong(expected, kPaused, std::memory_order_acq_rel);
  pacer_.wake();
}

void RenderThread::stop() {
  state_.store(kQuit, std::memory_order_release);
  state_.notify_one();
  pacer_.wake();
  if (thread_.joinable()) {
    thread_.join();
  }
}

void RenderThread::loop() {
  nameThisThread(threadName::kRender);
  raiseAudioThreadPriority();
  alignas(64) float buffer[kPeriodFrames * 2];
  for (;;) {
    const int state = state_.load(std::memory_order_acquire);
    if (state == kQuit) {
      break;
    }
    if (state == kPaused) {
      state_.wait(kPaused, std::memory_order_acquire);
      continue;
    }
    if (!pacer_.waitWritable(kPeriodFrames) || state_.load(std::memory_order_acquire) != kRunning) {
      continue;
    }
    renderer_.load(std::memory_order_acquire)->renderPeriod(buffer, kPeriodFrames);
    pacer_.write(buffer, kPeriodFrames);
  }
  if (SinkRenderer* renderer = renderer_.load(std::memory_order_acquire)) {
    renderer->renderingEnds();
  }
}

}  // namespace plinkhaven
