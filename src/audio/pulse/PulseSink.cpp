#include "audio/pulse/PulseSink.hpp"

#include <pulse/rtclock.h>

#include <algorithm>
#include <utility>

namespace plinkhaven {

namespace {

constexpr int kChannels = 2;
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

size_t periodBytes(int frames) { return static_cast<size_t>(frames) * kChannels * sizeof(float); }

PulseSink::Readiness readiness(pa_context_state_t state) {
  if (state == PA_CONTEXT_READY) return PulseSink::Readiness::Ready;
  return PA_CONTEXT_IS_GOOD(state) ? PulseSink::Readiness::Pending : PulseSink::Readiness::Failed;
}

PulseSink::Readiness readiness(pa_stream_state_t state) {
  if (state == PA_STREAM_READY) return PulseSink::Readiness::Ready;
  return PA_STREAM_IS_GOOD(state) ? PulseSink::Readiness::Pending : PulseSink::Readiness::Failed;
}

}  // namespace

const std::error_category& pulseCategory() {
  static const PulseCategory category;
  return category;
}

PulseSink::PulseSink(Options options) : options_(std::move(options)) {}

PulseSink::~PulseSink() { stop(); }

int PulseSink::route(const std::string& uid, RouteMode mode) {
  uid_ = uid;
  mode_ = mode;
  // Following the default needs no name: when the server's default could not be read, the server
  // picks it by itself.
  return uid.empty() && mode == RouteMode::Explicit ? PA_ERR_NOENTITY : 0;
}

std::error_code PulseSink::start(SinkRenderer& renderer, std::function<void()> changed) {
  if (mainloop_ != nullptr) {
    pa_threaded_mainloop_lock(mainloop_);
    const bool ready = stream_ != nullptr && pa_stream_get_state(stream_) == PA_STREAM_READY &&
                       pa_context_get_state(context_) == PA_CONTEXT_READY;
    if (ready) {
      changed_ = std::move(changed);
      renderer_ = &renderer;
      running_.store(true, std::memory_order_release);
      cork(false);
    }
    pa_threaded_mainloop_unlock(mainloop_);
    if (ready) {
      return {};
    }
    teardown();
  }
  if (const std::error_code error = connect()) {
    teardown();
    return error;
  }
  pa_threaded_mainloop_lock(mainloop_);
  changed_ = std::move(changed);
  renderer_ = &renderer;
  running_.store(true, std::memory_order_release);
  cork(false);
  pa_threaded_mainloop_unlock(mainloop_);
  return {};
}

// Mainloop lock held. A cork is flushed too, so the next sound starts in the first buffer, not behind
// the tail of the last one.
void PulseSink::cork(bool corked) {
  quiet_ = false;
  silentFrames_ = 0;
  if (!corked) {
    // The first buffer is written while still corked and the stream uncorked behind it. Uncorked
    // empty, the stream underran at once and its voice started through a rewind of the sink over
    // the silence played meanwhile, which the sink's monitor (any recording of the output) cannot
    // take back: there the head of the voice was missing.
    waking_ = true;
    if (kick_ != nullptr) pa_threaded_mainloop_get_api(mainloop_)->defer_enable(kick_, 1);
    return;
  }
  waking_ = false;
  if (pa_operation* op = pa_stream_cork(stream_, 1, nullptr, nullptr); op != nullptr) {
    pa_operation_unref(op);
  }
  if (pa_operation* op = pa_stream_flush(stream_, nullptr, nullptr); op != nullptr) {
    pa_operation_unref(op);
  }
}

// Mainloop lock held, libpulse's thread: the wake's first buffer is in the server.
void PulseSink::uncorkAfterWrite() {
  if (!std::exchange(waking_, false)) return;
  if (pa_operation* op = pa_stream_cork(stream_, 0, nullptr, nullptr); op != nullptr) {
    pa_operation_unref(op);
  }
}

// Corked (and the server has confirmed it) before rendering is given up, so the server never runs
// dry on the way.
void PulseSink::pause() {
  running_.store(false, std::memory_order_release);
  if (mainloop_ == nullptr) {
    return;
  }
  pa_threaded_mainloop_lock(mainloop_);
  if (stream_ != nullptr && pa_stream_get_state(stream_) == PA_STREAM_READY) {
    corking_ = pa_stream_cork(
        stream_, 1,
        [](pa_stream*, int, void* self) {
          pa_threaded_mainloop_signal(static_cast<PulseSink*>(self)->mainloop_, 0);
        },
        this);
    if (corking_ != nullptr) {
      awaitReady(
          [](PulseSink& sink) {
            return pa_operation_get_state(sink.corking_) == PA_OPERATION_RUNNING ? Readiness::Pending
                                                                                 : Readiness::Ready;
          },
          kStreamTimeoutMs);
      pa_operation_unref(std::exchange(corking_, nullptr));
    }
    if (pa_operation* op = pa_stream_flush(stream_, nullptr, nullptr); op != nullptr) {
      pa_operation_unref(op);
    }
  }
  renderer_ = nullptr;  // the server's requests while corked are left unanswered
  quiet_ = false;
  pa_threaded_mainloop_unlock(mainloop_);
}

// Under the lock, so it cannot fall between a render that found silence and the cork that follows.
void PulseSink::voiceStarted() {
  if (mainloop_ == nullptr || !running_.load(std::memory_order_acquire)) {
    return;
  }
  pa_threaded_mainloop_lock(mainloop_);
  if (quiet_ && stream_ != nullptr && pa_stream_get_state(stream_) == PA_STREAM_READY) {
    cork(false);
  }
  pa_threaded_mainloop_unlock(mainloop_);
}

void PulseSink::stop() {
  running_.store(false, std::memory_order_release);
  teardown();
}

std::error_code PulseSink::connect() {
  mainloop_ = pa_threaded_mainloop_new();
  if (mainloop_ == nullptr || pa_threaded_mainloop_start(mainloop_) < 0) {
    return {PA_ERR_INTERNAL, pulseCategory()};
  }
  // The client thread hands the server's requests to the render thread: under load, a late
  // hand-over is an underflow, so it gets the render thread's priority. Registered under the lock:
  // the running loop may otherwise run and free the one-shot event while it is being set up.
  pa_threaded_mainloop_lock(mainloop_);
  pa_threaded_mainloop_once_unlocked(
      mainloop_, [](pa_threaded_mainloop*, void*) { raiseAudioThreadPriority(); }, nullptr);
  pa_proplist* props = pa_proplist_new();
  pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Plinkhaven");
  pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "plinkhaven");
  context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(mainloop_), "Plinkhaven", props);
  pa_proplist_free(props);
  std::error_code error;
  const auto fail = [&](int code) {
    error = {code, pulseCategory()};
    pa_threaded_mainloop_unlock(mainloop_);
    return error;
  };
  if (context_ == nullptr) {
    return fail(PA_ERR_INTERNAL);
  }
  pa_context_set_state_callback(context_, &PulseSink::onContextState, this);
  const char* server = options_.server.empty() ? nullptr : options_.server.c_str();
  if (pa_context_connect(context_, server, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    return fail(pa_context_errno(context_));
  }
  if (const int error =
          awaitReady([](PulseSink& sink) { return readiness(pa_context_get_state(sink.context_)); },
                     kContextTimeoutMs)) {
    return fail(error);
  }

  const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, RenderThread::kSampleRate, kChannels};
  stream_ = pa_stream_new(context_, "Key sounds", &spec, nullptr);
  if (stream_ == nullptr) {
    return fail(pa_context_errno(context_));
  }
  pa_stream_set_state_callback(stream_, &PulseSink::onStreamState, this);
  pa_stream_set_write_callback(stream_, &PulseSink::onWritable, this);
  pa_stream_set_moved_callback(stream_, &PulseSink::onMoved, this);
  pa_stream_set_underflow_callback(stream_, &PulseSink::onUnderflow, this);
  const auto period = static_cast<uint32_t>(periodBytes(RenderThread::kPeriodFrames));
  const pa_buffer_attr attr{static_cast<uint32_t>(-1), period * static_cast<uint32_t>(options_.bufferPeriods),
                            static_cast<uint32_t>(-1), period, static_cast<uint32_t>(-1)};
  // Always connect by name: left to itself the server may restore a device the user once moved
  // this program's stream to.
  const char* device = uid_.empty() ? nullptr : uid_.c_str();
  if (pa_stream_connect_playback(stream_, device, &attr, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0) {
    return fail(pa_context_errno(context_));
  }
  if (const int error = awaitReady(
          [](PulseSink& sink) { return readiness(pa_stream_get_state(sink.stream_)); }, kStreamTimeoutMs)) {
    return fail(error);
  }
  streamReady_ = true;
  pa_mainloop_api* api = pa_threaded_mainloop_get_api(mainloop_);
  kick_ = api->defer_new(
      api,
      [](pa_mainloop_api* loopApi, pa_defer_event* self, void* sink) {
        loopApi->defer_enable(self, 0);
        if (auto* owner = static_cast<PulseSink*>(sink); owner->stream_ != nullptr) {
          onWritable(owner->stream_, 0, owner);
        }
      },
      this);
  if (kick_ != nullptr) {
    api->defer_enable(kick_, 0);
  }
  follow_ = FollowState{mode_ == RouteMode::FollowDefault, uid_, pa_stream_get_device_index(stream_)};
  pa_context_set_subscribe_callback(context_, &PulseSink::onSubscription, this);
  const auto mask =
      static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER);
  if (pa_operation* op = pa_context_subscribe(context_, mask, nullptr, nullptr); op != nullptr) {
    pa_operation_unref(op);
  }
  pa_threaded_mainloop_unlock(mainloop_);
  return {};
}

// Callbacks are cleared under the lock first, so no event reaches the engine once this runs.
void PulseSink::teardown() {
  if (mainloop_ == nullptr) {
    return;
  }
  pa_threaded_mainloop_lock(mainloop_);
  endRendering();
  if (kick_ != nullptr) {
    pa_threaded_mainloop_get_api(mainloop_)->defer_free(std::exchange(kick_, nullptr));
  }
  changed_ = nullptr;
  if (stream_ != nullptr) {
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_set_moved_callback(stream_, nullptr, nullptr);
    pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }
  if (context_ != nullptr) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_set_subscribe_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }
  streamReady_ = false;
  failed_ = false;
  pa_threaded_mainloop_unlock(mainloop_);
  pa_threaded_mainloop_stop(mainloop_);
  pa_threaded_mainloop_free(mainloop_);
  mainloop_ = nullptr;
}

// Waits with the lock held until `state` is settled or the time-out passed: 0 when ready, else the
// server's error number. libpulse's mainloop has no timed wait, so a timer event wakes it.
int PulseSink::awaitReady(Readiness (*state)(PulseSink&), int timeoutMs) {
  pa_mainloop_api* api = pa_threaded_mainloop_get_api(mainloop_);
  timedOut_ = false;
  pa_time_event* timer = pa_context_rttime_new(
      context_, pa_rtclock_now() + static_cast<pa_usec_t>(timeoutMs) * PA_USEC_PER_MSEC,
      [](pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
        auto* sink = static_cast<PulseSink*>(self);
        sink->timedOut_ = true;
        pa_threaded_mainloop_signal(sink->mainloop_, 0);
      },
      this);
  while (state(*this) == Readiness::Pending && !timedOut_) {
    pa_threaded_mainloop_wait(mainloop_);
  }
  if (timer != nullptr) {
    api->time_free(timer);
  }
  switch (state(*this)) {
    case Readiness::Ready:
      return 0;
    case Readiness::Failed:
      return pa_context_errno(context_);
    case Readiness::Pending:
      break;
  }
  return PA_ERR_TIMEOUT;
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
  } ending{mainloop_, bound, false};
  pa_mainloop_api* api = pa_threaded_mainloop_get_api(mainloop_);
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
    pa_threaded_mainloop_wait(mainloop_);
  }
}

// libpulse's thread, lock held: renders what the server asks for straight into its buffer. Nothing
// here allocates or waits; a stream that has been silent long enough corks itself.
void PulseSink::onWritable(pa_stream*, size_t, void* self) {
  auto* sink = static_cast<PulseSink*>(self);
  SinkRenderer* renderer = sink->renderer_;
  if (renderer == nullptr || sink->quiet_) {
    return;
  }
  sink->bound_ = renderer;
  sink->fill(*renderer);
  sink->uncorkAfterWrite();
}

// Lock held, libpulse's thread: renders until the server's buffer is full or the stream went quiet.
void PulseSink::fill(SinkRenderer& renderer) {
  constexpr size_t kFrameBytes = kChannels * sizeof(float);
  for (size_t wanted = pa_stream_writable_size(stream_); wanted >= kFrameBytes && wanted != size_t(-1);
       wanted = pa_stream_writable_size(stream_)) {
    void* data = nullptr;
    size_t bytes = wanted;
    if (pa_stream_begin_write(stream_, &data, &bytes) < 0 || data == nullptr) {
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
    if (bytes == 0 || pa_stream_write(stream_, data, bytes, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
      pa_stream_cancel_write(stream_);
      return;
    }
    if (silentFrames_ >= kQuietFrames && !waking_) {
      cork(true);
      quiet_ = true;
      quietSpells_.fetch_add(1, std::memory_order_relaxed);
      return;
    }
  }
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

void PulseSink::onContextState(pa_context* context, void* self) {
  auto* sink = static_cast<PulseSink*>(self);
  if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) {
    sink->report({PulseEvent::Kind::ContextFailed, sink->streamReady_, {}, 0});
  }
  pa_threaded_mainloop_signal(sink->mainloop_, 0);
}

void PulseSink::onStreamState(pa_stream* stream, void* self) {
  auto* sink = static_cast<PulseSink*>(self);
  if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) {
    sink->report({PulseEvent::Kind::StreamFailed, sink->streamReady_, {}, 0});
  }
  pa_threaded_mainloop_signal(sink->mainloop_, 0);
}

void PulseSink::onMoved(pa_stream* stream, void* self) {
  auto* sink = static_cast<PulseSink*>(self);
  sink->follow_.ourSink = pa_stream_get_device_index(stream);
  sink->report({PulseEvent::Kind::StreamMoved, true, {}, sink->follow_.ourSink});
}

void PulseSink::onUnderflow(pa_stream*, void* self) {
  static_cast<PulseSink*>(self)->underflows_.fetch_add(1, std::memory_order_relaxed);
}

void PulseSink::onSubscription(pa_context* context, pa_subscription_event_type_t type, uint32_t index,
                               void* self) {
  auto* sink = static_cast<PulseSink*>(self);
  const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
  const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
  if (facility == PA_SUBSCRIPTION_EVENT_SINK && kind == PA_SUBSCRIPTION_EVENT_REMOVE) {
    sink->report({PulseEvent::Kind::SinkRemoved, true, {}, index});
  } else if (facility == PA_SUBSCRIPTION_EVENT_SERVER && kind == PA_SUBSCRIPTION_EVENT_CHANGE) {
    if (pa_operation* op = pa_context_get_server_info(context, &PulseSink::onServerInfo, self);
        op != nullptr) {
      pa_operation_unref(op);
    }
  }
}

void PulseSink::onServerInfo(pa_context*, const pa_server_info* info, void* self) {
  if (info != nullptr && info->default_sink_name != nullptr) {
    static_cast<PulseSink*>(self)->report(
        {PulseEvent::Kind::ServerChanged, true, info->default_sink_name, 0});
  }
}

}  // namespace plinkhaven
