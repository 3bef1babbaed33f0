#include "audio/pipewire/PipeWireSink.hpp"

#include "audio/RenderThread.hpp"
#include "common/CHandle.hpp"
#include "common/ThreadNames.hpp"

#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>

namespace plinkhaven {

namespace {

constexpr int kChannels = 2;
constexpr uint32_t kFrameBytes = kChannels * sizeof(float);
constexpr int kConnectTimeoutMs = 2000;  // as for the Pulse server: a socket-activated server takes its time
constexpr int kListingTimeoutMs = 500;
/// Silence after which the stream goes inactive. Silence starts only once no voice plays and the
/// output has rung out to zero, so gaps inside a sound never count. The wake put 3 to 4 ms onto
/// every key of slow typing; 150 ms of hang-over still let most such keys find the stream inactive
/// (measured), 250 ms did not. Idle still lets the device go once it has passed.
constexpr auto kQuietFrames = static_cast<int>(RenderThread::kSampleRate * PipeWireSink::kHangOverSeconds);

void initOnce() {
  static std::once_flag once;
  std::call_once(once, [] { pw_init(nullptr, nullptr); });
}

/// Waits with the loop locked until `done` holds or the time-out passed.
template <class Done>
bool waitFor(pw_thread_loop* loop, int timeoutMs, Done done) {
  timespec deadline{};
  pw_thread_loop_get_time(loop, &deadline, static_cast<int64_t>(timeoutMs) * SPA_NSEC_PER_MSEC);
  while (!done()) {
    if (pw_thread_loop_timed_wait_full(loop, &deadline) != 0) {
      return done();
    }
  }
  return true;
}

}  // namespace

/// A client of the server: a thread loop, the context it runs and what is made through the core,
/// under the loop's lock, on it.
struct PipeWireSink::Client {
  /// A context with the configuration `configName` (none: the plain client one) on a loop whose
  /// thread is named `threadName`; either is null when it could not be made.
  Client(const char* threadName, const char* configName) : loop(pw_thread_loop_new(threadName, nullptr)) {
    if (!loop) return;
    pw_properties* props =
        configName != nullptr ? pw_properties_new(PW_KEY_CONFIG_NAME, configName, nullptr) : nullptr;
    context.reset(pw_context_new(pw_thread_loop_get_loop(loop.get()), props, 0));
  }
  ~Client() { close(); }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  /// The loop's own objects go under its lock, each before what it was made on; the loop's thread
  /// is stopped before the context it runs goes with the client.
  void close() {
    if (!loop) return;
    pw_thread_loop_lock(loop.get());
    listener.reset();
    stream.reset();
    core.reset();
    pw_thread_loop_unlock(loop.get());
    pw_thread_loop_stop(loop.get());
  }

  CHandle<pw_thread_loop, &pw_thread_loop_destroy> loop;
  CHandle<pw_context, &pw_context_destroy> context;
  CHandle<pw_core, &pw_core_disconnect> core;
  CHandle<pw_stream, &pw_stream_destroy> stream;  // none for a probe
  spa_hook hook{};
  CHandle<spa_hook, &spa_hook_remove> listener;  // on `hook`: of the stream, or of the core for a probe
};

PipeWireSink::PipeWireSink(Options options)
    : options_(std::move(options)), pulse_(PulseConnection::shared(options_.pulseServer)) {
  initOnce();
}

PipeWireSink::~PipeWireSink() { stop(); }

bool PipeWireSink::reachable(const std::string& remote, int timeoutMs) {
  initOnce();
  struct Sync {
    pw_thread_loop* loop = nullptr;
    int seq = -1;
    bool done = false;
  } sync;  // outlives the client, whose listener points at it
  pw_core_events events{};
  events.version = PW_VERSION_CORE_EVENTS;
  events.done = [](void* data, uint32_t id, int seq) {
    auto* s = static_cast<Sync*>(data);
    if (id == PW_ID_CORE && seq == s->seq) {
      s->done = true;
      pw_thread_loop_signal(s->loop, false);
    }
  };
  Client probe(threadName::kPwProbe, nullptr);
  if (!probe.context || pw_thread_loop_start(probe.loop.get()) != 0) return false;
  sync.loop = probe.loop.get();
  pw_thread_loop_lock(probe.loop.get());
  pw_properties* props =
      remote.empty() ? nullptr : pw_properties_new(PW_KEY_REMOTE_NAME, remote.c_str(), nullptr);
  probe.core.reset(pw_context_connect(probe.context.get(), props, 0));
  bool answered = false;
  if (probe.core) {
    pw_core_add_listener(probe.core.get(), &probe.hook, &events, &sync);
    probe.listener.reset(&probe.hook);
    sync.seq = pw_core_sync(probe.core.get(), PW_ID_CORE, 0);
    answered = waitFor(probe.loop.get(), timeoutMs, [&] { return sync.done; });
  }
  pw_thread_loop_unlock(probe.loop.get());
  return answered;
}

int PipeWireSink::route(const std::string& uid, RouteMode mode) {
  uid_ = uid;
  mode_ = mode;
  return uid.empty() && mode == RouteMode::Explicit ? ENOENT : 0;
}

std::error_code PipeWireSink::start(SinkRenderer& renderer, std::function<void()> changed) {
  if (client_) {
    pw_thread_loop_lock(client_->loop.get());
    const bool ready = ready_ && !failed_;
    pw_thread_loop_unlock(client_->loop.get());
    if (!ready) {
      teardown();
    }
  }
  if (!client_) {
    if (const std::error_code error = connect()) {
      teardown();
      return error;
    }
    watch();
  }
  {
    std::lock_guard lock(changedMutex_);
    changed_ = std::move(changed);
  }
  renderer_.store(&renderer, std::memory_order_release);
  running_.store(true, std::memory_order_release);
  quiet_.store(false);
  setActive(true);
  return {};
}

std::error_code PipeWireSink::connect() {
  // This configuration's real-time module gives the thread that renders a real-time priority (the
  // plain client configuration leaves it at a normal one). Without it, a machine busy with other
  // work ran the process callback late: quanta of a voice were lost and a wake took up to 40 ms.
  client_ = std::make_unique<Client>(threadName::kPwLoop, "client-rt.conf");
  pw_thread_loop* loop = client_->loop.get();
  if (loop == nullptr) return {errno != 0 ? errno : ENOMEM, std::generic_category()};
  if (!client_->context || pw_thread_loop_start(loop) != 0) return {ENOMEM, std::generic_category()};

  pw_thread_loop_lock(loop);
  const auto fail = [&](int code) {
    pw_thread_loop_unlock(loop);
    return std::error_code(code, std::generic_category());
  };
  pw_properties* remote = options_.remote.empty()
                              ? nullptr
                              : pw_properties_new(PW_KEY_REMOTE_NAME, options_.remote.c_str(), nullptr);
  client_->core.reset(pw_context_connect(client_->context.get(), remote, 0));
  if (!client_->core) return fail(errno != 0 ? errno : ECONNREFUSED);

  pw_properties* props = pw_properties_new(
      PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Playback", PW_KEY_APP_NAME, "Plinkhaven",
      PW_KEY_APP_ID, "plinkhaven", PW_KEY_NODE_NAME, "plinkhaven", PW_KEY_NODE_LATENCY, "128/48000", nullptr);
  // Always by name, the default's too while following it: left to itself the session manager may
  // restore a device the user once moved this program's stream to, and the sink we watch for
  // removal would not be the one we play on.
  if (!uid_.empty()) {
    pw_properties_set(props, PW_KEY_TARGET_OBJECT, uid_.c_str());
  }
  client_->stream.reset(pw_stream_new(client_->core.get(), "Key sounds", props));
  if (!client_->stream) return fail(errno != 0 ? errno : ENOMEM);
  static const pw_stream_events events = [] {
    pw_stream_events made{};
    made.version = PW_VERSION_STREAM_EVENTS;
    made.process = [](void* self) { static_cast<PipeWireSink*>(self)->process(); };
    made.state_changed = [](void* self, pw_stream_state, pw_stream_state state, const char*) {
      static_cast<PipeWireSink*>(self)->stateChanged(state);
    };
    return made;
  }();
  pw_stream_add_listener(client_->stream.get(), &client_->hook, &events, this);
  client_->listener.reset(&client_->hook);

  uint8_t buffer[512];
  spa_pod_builder builder{};
  spa_pod_builder_init(&builder, buffer, sizeof(buffer));
  spa_audio_info_raw info{};
  info.format = SPA_AUDIO_FORMAT_F32;
  info.rate = RenderThread::kSampleRate;
  info.channels = kChannels;
  info.position[0] = SPA_AUDIO_CHANNEL_FL;
  info.position[1] = SPA_AUDIO_CHANNEL_FR;
  const spa_pod* params[1] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info)};
  const auto flags = static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS |
                                                  PW_STREAM_FLAG_RT_PROCESS);
  if (const int result =
          pw_stream_connect(client_->stream.get(), PW_DIRECTION_OUTPUT, PW_ID_ANY, flags, params, 1);
      result < 0) {
    return fail(-result);
  }
  if (!waitFor(loop, kConnectTimeoutMs, [this] { return ready_ || failed_; })) return fail(ETIMEDOUT);
  if (failed_) return fail(ECONNREFUSED);
  // Only now that the stream is ready have both loops' threads entered their loops: an invoke made
  // before that runs on the calling thread instead. (A blocking invoke from another thread lets go
  // of the loop's lock while it waits, so it must hold it.)
  // The loop's thread carries each wake to the server and the server's answers back: at a normal
  // priority, a busy machine held it for several milliseconds per wake.
  pw_loop_invoke(
      pw_thread_loop_get_loop(loop),
      [](spa_loop*, bool, uint32_t, const void*, size_t, void*) {
        raiseAudioThreadPriority();
        return 0;
      },
      0, nullptr, 0, true, nullptr);
  // The thread that renders is the context's data loop. Left alone it carries the name of the
  // thread that made the context, the engine queue, and a per-thread profile put its work there.
  pw_loop_invoke(
      pw_data_loop_get_loop(pw_context_get_data_loop(client_->context.get())),
      [](spa_loop*, bool, uint32_t, const void*, size_t, void*) {
        nameThisThread(threadName::kPwRender);
        return 0;
      },
      0, nullptr, 0, true, nullptr);
  pw_thread_loop_unlock(loop);
  return {};
}

// The renderer lets go of what it holds for rendering on the real-time thread itself, before that
// thread ends with the context. The callbacks find the client until it has closed.
void PipeWireSink::teardown() {
  {
    std::lock_guard lock(changedMutex_);
    changed_ = nullptr;
  }
  unwatch();
  if (!client_) return;
  renderer_.store(nullptr, std::memory_order_release);
  if (SinkRenderer* bound = bound_.exchange(nullptr); bound != nullptr && client_->context) {
    pw_thread_loop_lock(client_->loop.get());
    pw_loop* data = pw_data_loop_get_loop(pw_context_get_data_loop(client_->context.get()));
    pw_loop_invoke(
        data,
        [](spa_loop*, bool, uint32_t, const void*, size_t, void* renderer) {
          static_cast<SinkRenderer*>(renderer)->renderingEnds();
          return 0;
        },
        0, nullptr, 0, true, bound);
    pw_thread_loop_unlock(client_->loop.get());
  }
  client_->close();
  client_.reset();
  ready_ = false;
  failed_ = false;
}

void PipeWireSink::setActive(bool active) {
  if (!client_) return;
  pw_thread_loop_lock(client_->loop.get());
  if (client_->stream) pw_stream_set_active(client_->stream.get(), active);
  pw_thread_loop_unlock(client_->loop.get());
}

void PipeWireSink::pause() {
  running_.store(false, std::memory_order_release);
  setActive(false);
  renderer_.store(nullptr, std::memory_order_release);
}

// The count of started voices tells the real-time thread that a voice came while it was deciding to
// go quiet; whichever side sees the other's mark last acts, so no voice is left unheard.
void PipeWireSink::voiceStarted() {
  voices_.fetch_add(1);
  if (quiet_.exchange(false) && running_.load(std::memory_order_acquire)) {
    setActive(true);
  }
}

void PipeWireSink::stop() {
  running_.store(false, std::memory_order_release);
  teardown();
}

// Real-time thread: no allocation, no lock, no I/O but the wake-up of the loop that deactivates.
void PipeWireSink::process() {
  pw_stream* stream = client_->stream.get();
  pw_buffer* buffer = pw_stream_dequeue_buffer(stream);
  if (buffer == nullptr) return;
  spa_data& data = buffer->buffer->datas[0];
  auto* samples = static_cast<float*>(data.data);
  if (samples == nullptr) {
    pw_stream_queue_buffer(stream, buffer);
    return;
  }
  uint32_t frames = data.maxsize / kFrameBytes;
  if (buffer->requested != 0) frames = std::min(frames, static_cast<uint32_t>(buffer->requested));
  const uint64_t voicesBefore = voices_.load();
  SinkRenderer* renderer = renderer_.load(std::memory_order_acquire);
  bool silent = renderer == nullptr;
  if (renderer != nullptr) {
    bound_.store(renderer, std::memory_order_relaxed);
    for (uint32_t done = 0; done < frames; done += RenderThread::kPeriodFrames) {
      const int n = static_cast<int>(std::min<uint32_t>(RenderThread::kPeriodFrames, frames - done));
      renderer->renderPeriod(samples + static_cast<ptrdiff_t>(done) * kChannels, n);
      silent = renderer->silent();
    }
  } else {
    std::fill(samples, samples + static_cast<size_t>(frames) * kChannels, 0.0f);
  }
  data.chunk->offset = 0;
  data.chunk->stride = kFrameBytes;
  data.chunk->size = frames * kFrameBytes;
  pw_stream_queue_buffer(stream, buffer);

  silentFrames_ = silent ? silentFrames_ + static_cast<int>(frames) : 0;
  if (silentFrames_ < kQuietFrames || quiet_.load()) return;
  silentFrames_ = 0;
  quiet_.store(true);
  if (voices_.load() != voicesBefore) {
    quiet_.store(false);  // a voice came meanwhile: stay active
    return;
  }
  quietSpells_.fetch_add(1, std::memory_order_relaxed);
  pw_loop_invoke(
      pw_thread_loop_get_loop(client_->loop.get()),
      [](spa_loop*, bool, uint32_t, const void*, size_t, void* self) {
        auto* sink = static_cast<PipeWireSink*>(self);
        pw_stream* stream = sink->client_ ? sink->client_->stream.get() : nullptr;
        if (sink->quiet_.load() && stream != nullptr) pw_stream_set_active(stream, false);
        return 0;
      },
      0, nullptr, 0, false, this);
}

void PipeWireSink::stateChanged(int state) {
  const auto now = static_cast<pw_stream_state>(state);
  if (now == PW_STREAM_STATE_PAUSED || now == PW_STREAM_STATE_STREAMING) {
    ready_ = true;
  } else if (now == PW_STREAM_STATE_ERROR || (now == PW_STREAM_STATE_UNCONNECTED && ready_)) {
    running_.store(false, std::memory_order_release);
    const bool afterReady = ready_;
    if (!std::exchange(failed_, true) && afterReady) reportChange();
  }
  pw_thread_loop_signal(client_->loop.get(), false);
}

// Any thread but the real-time one. Once per start: the engine replaces this sink when told.
void PipeWireSink::reportChange() {
  std::lock_guard lock(changedMutex_);
  if (const std::function<void()> changed = std::exchange(changed_, nullptr)) changed();
}

// The server's events come through its Pulse server, as the device listing does. The sink we play
// on is known there by its name: the chosen device's, or the default's when following it.
void PipeWireSink::watch() {
  if (pulse_->loop() == nullptr) return;
  const auto listing = pulse_->listing(kListingTimeoutMs);
  uint32_t ourSink = UINT32_MAX;
  if (listing) {
    for (const SinkInfo& sink : listing->sinks) {
      if (sink.name == uid_) ourSink = sink.index;
    }
  }
  PulseConnection::Lock lock(*pulse_);
  follow_ = FollowState{mode_ == RouteMode::FollowDefault, uid_, ourSink};
  pulse_->add(*this);
  watching_ = true;
}

void PipeWireSink::unwatch() {
  if (!watching_) return;
  PulseConnection::Lock lock(*pulse_);
  pulse_->remove(*this);
  events_.cancel();
  watching_ = false;
}

// The stream is PipeWire's own: a lost Pulse server leaves it playing, and a lost PipeWire fails it.
void PipeWireSink::connectionLost() {}

void PipeWireSink::serverEvent(pa_subscription_event_type_t type, uint32_t index) {
  events_.serverEvent(pulse_->context(), type, index);
}

void PipeWireSink::report(const PulseEvent& event) {
  if (!isConfigurationChange(event, follow_)) return;
  if (event.kind == PulseEvent::Kind::ServerChanged) follow_.defaultSink = event.defaultSink;
  reportChange();
}

}  // namespace plinkhaven
