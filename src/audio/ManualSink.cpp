#include "audio/ManualSink.hpp"

#include "audio/RenderThread.hpp"

#include <algorithm>

namespace plinkhaven {

int ManualSink::route(const std::string&, RouteMode) { return 0; }

std::error_code ManualSink::start(SinkRenderer& renderer, std::function<void()>) {
  renderer_ = &renderer;
  running_ = true;
  return {};
}

void ManualSink::stop() {
  running_ = false;
  renderer_ = nullptr;
}

std::vector<float> ManualSink::pump(int frames) {
  std::vector<float> out;
  if (!running_ || renderer_ == nullptr) {
    return out;
  }
  out.resize(static_cast<size_t>(frames) * 2);
  for (int done = 0; done < frames;) {
    const int n = std::min(RenderThread::kPeriodFrames, frames - done);
    renderer_->renderPeriod(out.data() + static_cast<ptrdiff_t>(done) * 2, n);
    done += n;
  }
  renderer_->renderingEnds();
  return out;
}

bool ManualSink::startWaitingVoicesEarlier(std::vector<float>& pumped, int frames) {
  if (!running_ || renderer_ == nullptr || frames <= 0 || pumped.size() < static_cast<size_t>(frames) * 2) {
    return false;
  }
  const bool started = renderer_->startWaitingVoicesEarlier(
      pumped.data() + pumped.size() - static_cast<size_t>(frames) * 2, frames);
  renderer_->renderingEnds();
  return started;
}

}  // namespace plinkhaven
