#include "SinkRecording.hpp"

#include "PrivatePulseServer.hpp"

#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

namespace plinkhaven {

namespace {

constexpr int kRate = 48000;

/// The monitor through libpulse. The server hands the monitor's frames over in lumps as it renders
/// them, so a fragment that had to be waited for marks the start of a lump: its first frame was
/// rendered no later than it arrived. The fragments read straight after it arrived early for their
/// frames and would put a sound before its key. A frame's offset is the least (arrival − first
/// frame's time) of such fragments in the 20 ms from it on, which a late reader only makes larger.
/// Only from the frame on: the sample clock jumps against the monotonic clock when an output starts
/// and drifts while a low-latency stream holds the sink, so earlier lumps may tell another offset.
class PulseRecording final : public SinkRecording {
 public:
  explicit PulseRecording(const PrivatePulseServer& server) : recorder_(server, kStep) {}
  bool ok() const override { return recorder_.ok(); }

  std::vector<float> stop() override {
    std::vector<float> samples = recorder_.stop();
    double previous = -INFINITY;
    for (std::size_t first = 0; (first + kStep) * 2 <= samples.size(); first += kStep) {
      const double arrived = recorder_.arrival(first * 2);
      const bool waited = arrived - previous > kWaitedSeconds;
      offsets_.push_back(waited ? arrived - static_cast<double>(first) / kRate : INFINITY);
      previous = arrived;
    }
    return samples;
  }

  double renderedAt(std::size_t frame) const override {
    const std::size_t from = frame / kStep;
    double offset = INFINITY;
    for (std::size_t i = from; i < std::min(offsets_.size(), from + kAhead); ++i) {
      offset = std::min(offset, offsets_[i]);
    }
    // A reader that fell behind waited for nothing in the whole stretch: the nearest waited-for lump.
    for (std::size_t reach = 1; std::isinf(offset) && (reach <= from || from + reach < offsets_.size());
         ++reach) {
      if (reach <= from) offset = offsets_[from - reach];
      if (from + reach < offsets_.size()) offset = std::min(offset, offsets_[from + reach]);
    }
    return static_cast<double>(frame) / kRate + offset;
  }

 private:
  static constexpr int kStep = 48;                           // frames a fragment
  static constexpr std::size_t kAhead = kRate / 50 / kStep;  // 20 ms of fragments
  static constexpr double kWaitedSeconds = 0.0003;           // a fragment already there reads in µs
  MonitorRecorder recorder_;
  std::vector<double> offsets_;
};

/// A PipeWire capture of the sink's output, each buffer stamped with the start of the graph cycle
/// in which the sink mixed its frames. The private server's sink drives the graph, and a driver's
/// monitor reaches its readers at the start of the next cycle: the frames arriving now were mixed
/// in the cycle before, which lasted as many frames as arrive.
class PipeWireRecording final : public SinkRecording {
 public:
  explicit PipeWireRecording(const PrivatePulseServer& server) {
    static std::once_flag once;
    std::call_once(once, [] { pw_init(nullptr, nullptr); });
    samples_.reserve(static_cast<std::size_t>(kRate) * 2 * kMostSeconds);
    stamps_.reserve(static_cast<std::size_t>(kRate) * kMostSeconds / 32);
    loop_ = pw_thread_loop_new("bench.record", nullptr);
    context_ = pw_context_new(pw_thread_loop_get_loop(loop_), nullptr, 0);
    if (context_ == nullptr || pw_thread_loop_start(loop_) != 0) return;
    pw_thread_loop_lock(loop_);
    core_ = pw_context_connect(
        context_, pw_properties_new(PW_KEY_REMOTE_NAME, server.pipeWireRemote().c_str(), nullptr), 0);
    if (core_ != nullptr) {
      stream_ = pw_stream_new(core_, "bench recorder",
                              pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Capture",
                                                PW_KEY_TARGET_OBJECT, "keysink", PW_KEY_STREAM_CAPTURE_SINK,
                                                "true", PW_KEY_NODE_LATENCY, kQuantum, nullptr));
    }
    if (stream_ != nullptr) connect();
    pw_thread_loop_unlock(loop_);
  }

  ~PipeWireRecording() override {
    stop();
    if (context_ != nullptr) pw_context_destroy(context_);
    if (loop_ != nullptr) pw_thread_loop_destroy(loop_);
  }

  bool ok() const override { return streaming_; }

  std::vector<float> stop() override {
    if (loop_ != nullptr && !stopped_) {
      pw_thread_loop_lock(loop_);
      if (stream_ != nullptr) pw_stream_destroy(stream_);
      if (core_ != nullptr) pw_core_disconnect(core_);
      pw_thread_loop_unlock(loop_);
      pw_thread_loop_stop(loop_);
      stopped_ = true;
    }
    return {samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(frames_.load() * 2)};
  }

  double renderedAt(std::size_t frame) const override {
    const std::size_t count = stampCount_.load();
    const auto end = stamps_.begin() + static_cast<std::ptrdiff_t>(count);
    auto stamp = std::upper_bound(stamps_.begin(), end, frame,
                                  [](std::size_t f, const Stamp& s) { return f < s.firstFrame; });
    if (stamp == stamps_.begin()) return NAN;
    --stamp;
    return static_cast<double>(stamp->cycleNs) * 1e-9 +
           static_cast<double>(frame - stamp->firstFrame) / kRate;
  }

 private:
  struct Stamp {
    std::size_t firstFrame;
    int64_t cycleNs;
  };
  static constexpr int kMostSeconds = 180;
  // The graph's period while recording, as small as the program's own: a recorder at the default
  // 1024 frames would hold every output that starts behind a 21 ms cycle.
  static constexpr const char* kQuantum = "128/48000";

  void connect() {
    events_.version = PW_VERSION_STREAM_EVENTS;
    events_.process = [](void* self) { static_cast<PipeWireRecording*>(self)->process(); };
    events_.state_changed = [](void* self, pw_stream_state, pw_stream_state state, const char*) {
      auto* recording = static_cast<PipeWireRecording*>(self);
      recording->streaming_ = state == PW_STREAM_STATE_STREAMING;
      recording->settled_ = state == PW_STREAM_STATE_STREAMING || state == PW_STREAM_STATE_ERROR;
      pw_thread_loop_signal(recording->loop_, false);
    };
    pw_stream_add_listener(stream_, &listener_, &events_, this);
    uint8_t buffer[512];
    spa_pod_builder builder{};
    spa_pod_builder_init(&builder, buffer, sizeof(buffer));
    spa_audio_info_raw info{};
    info.format = SPA_AUDIO_FORMAT_F32;
    info.rate = kRate;
    info.channels = 2;
    info.position[0] = SPA_AUDIO_CHANNEL_FL;
    info.position[1] = SPA_AUDIO_CHANNEL_FR;
    const spa_pod* params[1] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info)};
    const auto flags = static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS |
                                                    PW_STREAM_FLAG_RT_PROCESS);
    if (pw_stream_connect(stream_, PW_DIRECTION_INPUT, PW_ID_ANY, flags, params, 1) < 0) return;
    timespec deadline{};
    pw_thread_loop_get_time(loop_, &deadline, 3 * SPA_NSEC_PER_SEC);
    while (!settled_ && pw_thread_loop_timed_wait_full(loop_, &deadline) == 0) {
    }
  }

  // Real-time thread: copies into storage reserved up front.
  void process() {
    pw_buffer* buffer = pw_stream_dequeue_buffer(stream_);
    if (buffer == nullptr) return;
    pw_time time{};
    pw_stream_get_time_n(stream_, &time, sizeof(time));
    const spa_data& data = buffer->buffer->datas[0];
    const std::size_t frames = data.data == nullptr ? 0 : data.chunk->size / (2 * sizeof(float));
    const std::size_t first = frames_.load(std::memory_order_relaxed);
    if (frames > 0 && (first + frames) * 2 <= samples_.capacity() && stampCount_ < stamps_.capacity()) {
      const auto* from = static_cast<const float*>(SPA_PTROFF(data.data, data.chunk->offset, void));
      samples_.insert(samples_.end(), from, from + frames * 2);
      const auto cycleNs = static_cast<int64_t>(frames * SPA_NSEC_PER_SEC / kRate);
      stamps_.push_back({first, time.now - cycleNs});
      stampCount_.store(stamps_.size(), std::memory_order_release);
      frames_.store(first + frames, std::memory_order_release);
    }
    pw_stream_queue_buffer(stream_, buffer);
  }

  pw_thread_loop* loop_ = nullptr;
  pw_context* context_ = nullptr;
  pw_core* core_ = nullptr;
  pw_stream* stream_ = nullptr;
  spa_hook listener_{};
  pw_stream_events events_{};
  std::atomic<bool> streaming_{false};
  bool settled_ = false;  // thread-loop lock
  bool stopped_ = false;
  std::vector<float> samples_;
  std::vector<Stamp> stamps_;
  std::atomic<std::size_t> frames_{0};
  std::atomic<std::size_t> stampCount_{0};
};

}  // namespace

std::unique_ptr<SinkRecording> recordSink(const PrivatePulseServer& server) {
  if (server.kind() == ServerKind::PipeWire) return std::make_unique<PipeWireRecording>(server);
  return std::make_unique<PulseRecording>(server);
}

}  // namespace plinkhaven
