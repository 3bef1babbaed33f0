// A sink for tests: nothing renders until the test pumps frames, on the test's own thread.
#pragma once

#include "audio/Sink.hpp"

#include <vector>

namespace plinkhaven {

class ManualSink final : public Sink {
 public:
  int route(const std::string& uid, RouteMode mode) override;
  std::error_code start(SinkRenderer& renderer, std::function<void()> changed) override;
  void pause() override { running_ = false; }
  void stop() override;
  bool isRunning() const override { return running_; }

  /// Renders `frames` stereo frames in periods and returns them interleaved; nothing while paused.
  std::vector<float> pump(int frames);
  /// Starts the voices waiting in the last `frames` frames of `pumped`, as a sink that has written
  /// them ahead does; whether any was started.
  bool startWaitingVoicesEarlier(std::vector<float>& pumped, int frames);

 private:
  SinkRenderer* renderer_ = nullptr;
  bool running_ = false;
};

}  // namespace plinkhaven
