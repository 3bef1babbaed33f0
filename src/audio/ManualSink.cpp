#include "audio/ManualSink.hpp"

#include "audio/RenderThread.hpp"

#include <algorithm>

int ManualSink::route(const std::string& uid, RouteMode) {
  uid_ = uid;
  return 0;
}

std::error_code ManualSink::start(SinkRenderer& renderer, std::function<void()> changed) {
  renderer_ = &renderer;
  changed_ = std::move(changed);
  running_ = true;
  return {};
}

void ManualSink::stop() {
  running_ = false;
  renderer_ = nullptr;
  changed_ = nullptr;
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

void ManualSink::fireConfigurationChanged() {
  if (changed_) {
    changed_();
  }
}
