#include "audio/pulse/PulseSink.hpp"

#include <algorithm>
#include <utility>

namespace plinkhaven {

namespace {

constexpr int kChannels = 2;
constexpr uint32_t kFrameBytes = kChannels * sizeof(float);
constexpr int kContextTimeoutMs = 2000;  // a socket-activated server at login takes its time
constexpr int kStreamTimeoutMs = 500;

class PulseCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "pulse"; }
  std::string message(int code) const override {
    const char* text = pa_strerror(code);
    return text != nullptr ? text : "Unknown error";
  }
};

size_t periodBytes(int frames) { return static_cast<size_t>(frames) * kFrameBytes; }

}  // namespace

const std::error_category& pulseCategory() {
  static const PulseCategory category;
  return category;
}

PulseSink::PulseSink(Options options)
    : options_(std::move(options)), connection_(PulseConnection::shared(options_.server)) {}

PulseSink::~PulseSink() { stop(); }

int PulseSink::route(const std::string& uid, RouteMode mode) {
  uid_ = uid;
  mode_ = mode;
  // Following the default needs no name: when the server's default could not be read, the server
  // picks it by itself.
  return uid.empty() && mode == RouteMode::Explicit ? PA_ERR_NOENTITY : 0;
}

std::error_code PulseSink::start(SinkRenderer& renderer, std::function<void()> changed) {
  if (connection_->loop() == nullptr) {
    return {PA_ERR_INTERNAL, pulseCategory()};
  }
  PulseConnection::Lock lock(*connection_);
  const bool opening = stream_ == nullptr || pa_stream_get_state(stream_.get()) != PA_STREAM_READY;
  if (opening) {
    closeStream();
    if (const int error = openStream()) {
      closeStream();
      return {error, pulseCategory()};
    }
  }
  changed_ = std::move(changed);
  renderer_ = &renderer;
  running_.store(true, std::memory_order_release);
  if (opening && renderer.silent()) {
    // The new stream waits corked and empty for the voice that follows, which then starts in the
    // first buffer instead of behind the silence rendered meanwhile.
    quiet_ = true;
  } else {
    cork(false);
  }
  return {};
}

// Mainloop lock held. A cork is flushed too, so the next sound starts in the first buffer, not behind
// the tail of the last one.
void PulseSink::cork(bool corked) {
  quiet_ = false;
  silentFrames_ = 0;
  writtenFrames_ = 0;
  if (!corked) {
    // The first buffer is written while still corked and the stream uncorked behind it. Uncorked
    // empty, the stream underran at once and its voice started through a rewind of the sink over
    // the silence played meanwhile, which the sink's monitor (any recording of the output) cannot
    // take back: there the head of the voice was missing.
    waking_ = true;
    if (kick_ != nullptr) connection_->api()->defer_enable(kick_, 1);
    return;
  }
  waking_ = false;
  PulseOperation{pa_stream_cork(stream_.get(), 1, nullptr, nullptr)};
  PulseOperation{pa_stream_flush(stream_.get(), nullptr, nullptr)};
}

// Mainloop lock held, libpulse's thread: the wake's first buffer is in the server.
void PulseSink::uncorkAfterWrite() {
  if (!std::exchange(waking_, false)) return;
  PulseOperation{pa_stream_cork(stream_.get(), 0, nullptr, nullptr)};
}

// The stream is let go, not corked: a corked stream still holds the server's sink at our latency,
// waking it every millisecond or so. The next start connects again, which costs one round trip.
void PulseSink::pause() {
  running_.store(false, std::memory_order_release);
  if (connection_->loop() == nullptr) {
    return;
  }
  PulseConnection::Lock lock(*connection_);
  releaseStream();
}

// Under the lock, so it cannot fall between a render that found silence and the cork that follows.
void PulseSink::voiceStarted() {
  if (connection_->loop() == nullptr || !running_.load(std::memory_order_acquire)) {
    return;
  }
  PulseConnection::Lock lock(*connection_);
  if (stream_ == nullptr || pa_stream_get_state(stream_.get()) != PA_STREAM_READY) {
    return;
  }
  if (quiet_) {
    cork(false);
  } else if (!waking_ && early_ != nullptr) {
    connection_->api()->defer_enable(early_, 1);
  }
}

void PulseSink::stop() {
  running_.store(false, std::memory_order_release);
  if (connection_->loop() == nullptr) {
    return;
  }
  PulseConnection::Lock lock(*connection_);
  closeStream();
}

// Lock held: the stream on the shared connection, connected first if need be. 0 or the error number.
int PulseSink::openStream() {
  if (const int error = connection_->ready(kContextTimeoutMs)) {
    return error;
  }
  pa_context* context = connection_->context();
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, RenderThread::kSampleRate, kChannels};
  stream_.reset(pa_stream_new(context, "Key sounds", &spec, nullptr));
  if (stream_ == nullptr) {
    return pa_context_errno(context);
  }
  connection_->add(*this);
  pa_stream_set_state_callback(stream_.get(), &PulseSink::onStreamState, this);
  pa_stream_set_write_callback(stream_.get(), &PulseSink::onWritable, this);
  pa_stream_set_moved_callback(stream_.get(), &PulseSink::onMoved, this);
  pa_stream_set_underflow_callback(stream_.get(), &PulseSink::onUnderflow, this);
  // Adjusting the latency, the server splits the length asked for between its sink's own latency,
  // (length - 2 * request size) / 2, and our buffer, the rest. The sink's latency is heard on every
  // sound and stays at half a period; the buffer gets the depth, which asks for a request size of
  // almost half of it. No pre-buffering: the stream starts and stops only by our cork. With the
  // server's default, a period that came late stopped the stream until a whole buffer was written
  // again, so a short underrun was heard as a gap of a buffer and more.
  const auto buffer =
      static_cast<uint32_t>(periodBytes(RenderThread::kPeriodFrames * options_.bufferPeriods));
  const auto sinkLatency = static_cast<uint32_t>(periodBytes(RenderThread::kPeriodFrames / 2));
  const pa_buffer_attr attr{static_cast<uint32_t>(-1), buffer + sinkLatency, 0, (buffer - sinkLatency) / 2,
                            static_cast<uint32_t>(-1)};
  // Always connect by name: left to itself the server may restore a device the user once moved
  // this program's stream to.
  const char* device = uid_.empty() ? nullptr : uid_.c_str();
  const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED);
  if (pa_stream_connect_playback(stream_.get(), device, &attr, flags, nullptr, nullptr) < 0) {
    return pa_context_errno(context);
  }
  const auto state = [this] { return pa_stream_get_state(stream_.get()); };
  connection_->waitUntil([&] { return !PA_STREAM_IS_GOOD(state()) || state() == PA_STREAM_READY; },
                         kStreamTimeoutMs);
  if (state() != PA_STREAM_READY) {
    return PA_STREAM_IS_GOOD(state()) ? PA_ERR_TIMEOUT : pa_context_errno(context);
  }
  streamReady_ = true;
  pa_mainloop_api* api = connection_->api();
  kick_ = api->defer_new(
      api,
      [](pa_mainloop_api* loopApi, pa_defer_event* self, void* sink) {
        loopApi->defer_enable(self, 0);
        if (auto* owner = static_cast<PulseSink*>(sink); owner->stream_ != nullptr) {
          onWritable(owner->stream_.get(), 0, owner);
        }
      },
      this);
  if (kick_ != nullptr) {
    api->defer_enable(kick_, 0);
  }
  early_ = api->defer_new(
      api,
      [](pa_mainloop_api* loopApi, pa_defer_event* self, void* sink) {
        loopApi->defer_enable(self, 0);
        static_cast<PulseSink*>(sink)->startVoicesEarly();
      },
      this);
  if (early_ != nullptr) {
    api->defer_enable(early_, 0);
  }
  written_.assign(static_cast<size_t>(options_.bufferPeriods) * RenderThread::kPeriodFrames * kChannels,
                  0.0f);
  writtenFrames_ = 0;
  follow_ = FollowState{mode_ == RouteMode::FollowDefault, uid_, pa_stream_get_device_index(stream_.get())};
  askSinkLatency();
  return 0;
}

// Lock held. The latency the server configured its sink for comes with the stream's timing
// information, which libpulse gives out only after one reading. Asked once per stream and after a
// move, never per period.
void PulseSink::askSinkLatency() {
  sinkLatencyFrames_ = -1;
  timing_.reset(pa_stream_update_timing_info(stream_.get(), &PulseSink::onTiming, this));
}

void PulseSink::onTiming(pa_stream* stream, int success, void* self) {
  auto* sink = static_cast<PulseSink*>(self);
  PulseOperation{sink->timing_.release()};  // answered: nothing left to cancel
  const pa_timing_info* timing = success != 0 ? pa_stream_get_timing_info(stream) : nullptr;
  // An old server says 0, which is no bound at all.
  if (timing != nullptr && timing->configured_sink_usec != 0) {
    sink->sinkLatencyFrames_ =
        static_cast<int>(timing->configured_sink_usec * RenderThread::kSampleRate / PA_USEC_PER_SEC);
  }
}

// Lock held. Callbacks are cleared first, so no event reaches the engine once this runs.
void PulseSink::closeStream() {
  releaseStream();
  connection_->remove(*this);
  events_.cancel();
  changed_ = nullptr;
  streamReady_ = false;
  failed_ = false;
}

// Lock held. Only the stream goes: the server's events still reach the engine, so a new default or a
// removed output while paused is followed as while playing.
void PulseSink::releaseStream() {
  endRendering();
  for (pa_defer_event** event : {&kick_, &early_}) {
    if (*event != nullptr) connection_->api()->defer_free(std::exchange(*event, nullptr));
  }
  timing_.reset();  // a question about the stream goes before the stream
  stream_.reset();
  quiet_ = false;
  waking_ = false;
}

// Lock held. The renderer lets go of what it holds for rendering on the thread that rendered:
// libpulse's, reached through a deferred event that runs there under the lock.
void PulseSink::endRendering() {
  renderer_ = nullptr;
  SinkRenderer* bound = std::exchange(bound_, nullptr);
  if (bound == nullptr) {
    return;
  }
  struct Ending {
    pa_threaded_mainloop* loop;
    SinkRenderer* renderer;
    bool done;
  } ending{connection_->loop(), bound, false};
  pa_mainloop_api* api = connection_->api();
  pa_defer_event* event = api->defer_new(
      api,
      [](pa_mainloop_api* loopApi, pa_defer_event* self, void* data) {
        auto* ending = static_cast<Ending*>(data);
        ending->renderer->renderingEnds();
        ending->done = true;
        loopApi->defer_free(self);
        pa_threaded_mainloop_signal(ending->loop, 0);
      },
      &ending);
  while (event != nullptr && !ending.done) {
    pa_threaded_mainloop_wait(connection_->loop());
  }
}

// libpulse's thread, lock held: renders what the server asks for straight into its buffer. Nothing
// here allocates or waits; a stream that has been silent long enough corks itself.
void PulseSink::onWritable(pa_stream*, size_t bytes, void* self) {
  auto* sink = static_cast<PulseSink*>(self);
  SinkRenderer* renderer = sink->renderer_;
  if (renderer == nullptr || sink->quiet_) {
    return;
  }
  sink->bound_ = renderer;
  sink->fill(*renderer, bytes);
  sink->uncorkAfterWrite();
}

// Lock held, libpulse's thread: renders `requested` bytes (0: what the server wants now) or until
// the stream went quiet. The request callback hands over what the server asked for, so libpulse is
// not asked again: each call into it costs a system call, hundreds of times a second.
void PulseSink::fill(SinkRenderer& renderer, size_t requested) {
  size_t wanted = requested != 0 ? requested : pa_stream_writable_size(stream_.get());
  const pa_buffer_attr* attr = pa_stream_get_buffer_attr(stream_.get());
  if (waking_ && attr != nullptr && wanted != size_t(-1)) {
    // Corked and flushed, the server holds nothing whatever it has asked for so far: the wake
    // fills the whole buffer, which is also what the estimate of what the server holds starts from.
    wanted = std::max<size_t>(wanted, attr->tlength);
  } else {
    // A voice that came since the last request joins what is written, not behind this.
    startVoicesEarly();
  }
  bool wrote = false;
  while (wanted >= kFrameBytes && wanted != size_t(-1)) {
    void* data = nullptr;
    size_t bytes = wanted;
    if (pa_stream_begin_write(stream_.get(), &data, &bytes) < 0 || data == nullptr) {
      return;
    }
    bytes = std::min(bytes, wanted) / kFrameBytes * kFrameBytes;
    const auto frames = static_cast<int>(bytes / kFrameBytes);
    auto* samples = static_cast<float*>(data);
    for (int done = 0; done < frames; done += RenderThread::kPeriodFrames) {
      const int n = std::min(RenderThread::kPeriodFrames, frames - done);
      renderer.renderPeriod(samples + static_cast<ptrdiff_t>(done) * kChannels, n);
      silentFrames_ = renderer.silent() ? silentFrames_ + n : 0;
    }
    // Kept first: the buffer belongs to libpulse once written.
    keepWritten(samples, frames);
    if (bytes == 0 || pa_stream_write(stream_.get(), data, bytes, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
      pa_stream_cancel_write(stream_.get());
      return;
    }
    wanted -= bytes;
    wrote = true;
    if (silentFrames_ != 0 && silentFrames_ >= quietFrames() && !waking_) {
      cork(true);
      quiet_ = true;
      quietSpells_.fetch_add(1, std::memory_order_relaxed);
      return;
    }
  }
  if (requested != 0 || wrote) filledAt_ = std::chrono::steady_clock::now();
}

// Lock held: what was just written, kept for as long as the server may hold it unread.
void PulseSink::keepWritten(const float* interleaved, int frames) {
  const auto capacity = static_cast<int>(written_.size() / kChannels);
  const int kept = std::min(frames, capacity);
  const int moved = std::min(writtenFrames_, capacity - kept);
  std::copy(written_.end() - moved * kChannels, written_.end(), written_.end() - (moved + kept) * kChannels);
  std::copy(interleaved + (frames - kept) * kChannels, interleaved + frames * kChannels,
            written_.end() - kept * kChannels);
  writtenFrames_ = moved + kept;
}

// Lock held. At most what the server held when its last request was filled, less what it has read
// since at the output's rate; less still when that request was answered late, which the margin covers.
int PulseSink::queuedFrames() const {
  const pa_buffer_attr* attr = pa_stream_get_buffer_attr(stream_.get());
  if (attr == nullptr) return 0;
  const double read = std::chrono::duration<double>(std::chrono::steady_clock::now() - filledAt_).count() *
                      RenderThread::kSampleRate;
  return static_cast<int>(std::max(0.0, static_cast<double>(attr->tlength / kFrameBytes) - read));
}

// libpulse's thread, lock held. Voices that came while sounding join what the server holds, a margin
// ahead of where it reads: the frames written without them are written again with them. Seeking back
// from our own write index leaves the server's accounting of what it asked for as it was.
void PulseSink::startVoicesEarly() {
  SinkRenderer* renderer = renderer_;
  if (renderer == nullptr || stream_ == nullptr || quiet_ || waking_) {
    return;
  }
  const int frames =
      std::min(writtenFrames_, queuedFrames() - options_.startMarginPeriods * RenderThread::kPeriodFrames);
  if (frames <= 0) {
    return;  // the next request starts them
  }
  float* region = written_.data() + written_.size() - static_cast<size_t>(frames) * kChannels;
  if (!renderer->startWaitingVoicesEarlier(region, frames)) {
    return;
  }
  bound_ = renderer;
  silentFrames_ = 0;
  const auto bytes = static_cast<int64_t>(frames) * kFrameBytes;
  if (pa_stream_write(stream_.get(), region, static_cast<size_t>(bytes), nullptr, -bytes, PA_SEEK_RELATIVE) ==
      0) {
    earlyStarts_.fetch_add(1, std::memory_order_relaxed);
  }
}

// Lock held. Silence after which the stream corks itself. The cork takes back what the server has
// mixed but not yet played, and the flush behind it drops that: everything audible must have been
// played by then. It sat in our buffer, at most the buffer the server gave us, and then in the
// server's sink, at most the latency the server configured it for. Until the server has told that
// latency, it is taken to be our buffer again. The latency is told in microseconds and the server
// mixes in blocks of its own, so one period more covers the rounding: a busy server was seen to
// take back the sound's last few frames without it. Every period rendered past that costs a
// wake-up for nothing.
int PulseSink::quietFrames() const {
  constexpr int kUnknownBufferFrames = RenderThread::kSampleRate * 30 / 1000;
  const pa_buffer_attr* attr = pa_stream_get_buffer_attr(stream_.get());
  if (attr == nullptr) return kUnknownBufferFrames;
  const auto buffer = static_cast<int>(attr->tlength / kFrameBytes);
  return buffer + (sinkLatencyFrames_ >= 0 ? sinkLatencyFrames_ : buffer) + RenderThread::kPeriodFrames;
}

// A lost server fails the context and the stream: one incident, reported once.
void PulseSink::report(const PulseEvent& event) {
  if (event.kind == PulseEvent::Kind::StreamFailed || event.kind == PulseEvent::Kind::ContextFailed) {
    running_.store(false, std::memory_order_release);
    if (std::exchange(failed_, true)) {
      return;
    }
  }
  if (isConfigurationChange(event, follow_) && changed_) {
    if (event.kind == PulseEvent::Kind::ServerChanged) {
      follow_.defaultSink = event.defaultSink;
    }
    changed_();
  }
}

void PulseSink::connectionLost() { report({PulseEvent::Kind::ContextFailed, streamReady_, {}, 0}); }

void PulseSink::onStreamState(pa_stream* stream, void* self) {
  auto* sink = static_cast<PulseSink*>(self);
  if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) {
    sink->report({PulseEvent::Kind::StreamFailed, sink->streamReady_, {}, 0});
  }
  pa_threaded_mainloop_signal(sink->connection_->loop(), 0);
}

void PulseSink::onMoved(pa_stream* stream, void* self) {
  auto* sink = static_cast<PulseSink*>(self);
  sink->askSinkLatency();
  sink->follow_.ourSink = pa_stream_get_device_index(stream);
  sink->report({PulseEvent::Kind::StreamMoved, true, {}, sink->follow_.ourSink});
}

void PulseSink::onUnderflow(pa_stream*, void* self) {
  static_cast<PulseSink*>(self)->underflows_.fetch_add(1, std::memory_order_relaxed);
}

void PulseSink::serverEvent(pa_subscription_event_type_t type, uint32_t index) {
  events_.serverEvent(connection_->context(), type, index);
}

}  // namespace plinkhaven
