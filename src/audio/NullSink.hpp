// A sink that discards what it renders, paced in real time by the monotonic clock: headless modes
// and CI, where no sound server exists.
#pragma once

#include "audio/RenderThread.hpp"
#include "audio/Sink.hpp"

#include <ctime>

namespace plinkhaven {

class NullSink final : public Sink, private RenderPacer {
 public:
  NullSink() = default;
  ~NullSink() override { stop(); }

  int route(const std::string& uid, RouteMode mode) override;
  std::error_code start(SinkRenderer& renderer, std::function<void()> changed) override;
  void pause() override;
  void stop() override;
  bool isRunning() const override { return running_.load(std::memory_order_acquire); }

 private:
  bool waitWritable(int frames) override;
  void write(const float*, int) override {}
  void wake() override {}

  timespec next_{};
  bool fresh_ = true;  // render thread only
  std::atomic<bool> running_{false};
  RenderThread thread_{*this};
};

}  // namespace plinkhaven
