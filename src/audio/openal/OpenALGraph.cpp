#include "audio/openal/OpenALGraph.hpp"

#include "common/ThreadNames.hpp"

#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <iterator>
#include <numbers>
#include <type_traits>

namespace plinkhaven {

namespace {

constexpr int kSampleRate = 48000;
/// -90 dBFS: a 16-bit step of one (-90.3 dBFS) lies below it.
constexpr float kInaudible = 3.1623e-5F;

/// Index of the HRTF data set made for 48 kHz; without it the library takes entry 0, which may be
/// a 44.1 kHz set.
int hrtf48kIndex(ALCdevice* device) {
  ALCint count = 0;
  alcGetIntegerv(device, ALC_NUM_HRTF_SPECIFIERS_SOFT, 1, &count);
  for (ALCint i = 0; i < count; ++i) {
    const ALCchar* name = alcGetStringiSOFT(device, ALC_HRTF_SPECIFIER_SOFT, i);
    if (name != nullptr && std::strstr(name, "48000") != nullptr) {
      return i;
    }
  }
  return -1;
}

struct Rotation {
  float m[3][3];
  Vec3 apply(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Rotation operator*(const Rotation& o) const {
    Rotation r{};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
      }
    }
    return r;
  }
};

Rotation aboutX(double a) {
  const auto c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
  return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
Rotation aboutY(double a) {
  const auto c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
  return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}
Rotation aboutZ(double a) {
  const auto c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
  return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

class Binding {
 public:
  explicit Binding(ALCcontext* context) : previous_(alcGetThreadContext()) {
    if (previous_ != context) alcSetThreadContext(context);
  }
  ~Binding() {
    if (alcGetThreadContext() != previous_) alcSetThreadContext(previous_);
  }
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

 private:
  ALCcontext* previous_;
};

/// How many of the first `frames` samples remain once the inaudible ones at their end are left out;
/// at least one.
template <typename Sample>
int64_t audibleFrames(const std::vector<Sample>& samples, int64_t frames) {
  const auto loud = [](Sample s) {
    if constexpr (std::is_same_v<Sample, int16_t>) {
      return std::fabs(Pcm::fromSixteenBit(s)) > kInaudible;
    } else {
      return std::fabs(s) > kInaudible;
    }
  };
  const auto end = samples.begin() + frames;
  const auto last = std::find_if(std::make_reverse_iterator(end), samples.rend(), loud);
  return std::max<int64_t>(1, samples.rend() - last);
}

/// A sink already made, as the graph waits for one.
std::future<std::unique_ptr<Sink>> made(std::unique_ptr<Sink> sink) {
  std::promise<std::unique_ptr<Sink>> promise;
  promise.set_value(std::move(sink));
  return promise.get_future();
}

void raiseTo(std::atomic<float>& value, float candidate) {
  float seen = value.load(std::memory_order_relaxed);
  while (candidate > seen && !value.compare_exchange_weak(seen, candidate, std::memory_order_relaxed)) {
  }
}

}  // namespace

OpenALGraph::OpenALGraph(const GraphConfig& config, GraphEvents events, std::unique_ptr<Sink> sink)
    : OpenALGraph(config, std::move(events), made(std::move(sink))) {}

OpenALGraph::OpenALGraph(const GraphConfig& config, GraphEvents events,
                         std::future<std::unique_ptr<Sink>> sink)
    : config_(config),
      events_(std::move(events)),
      watched_(new std::atomic<uint64_t>[static_cast<size_t>(config.voices)]()),
      finished_(new std::atomic<uint64_t>[static_cast<size_t>(config.voices)]()) {
  const bool ready = setUpLibrary();
  sink_ = sink.get();
  if (ready) eventThread_ = std::thread([this] { eventLoop(); });
}

// Loads the HRTF data set and makes the voices; false when the library cannot render.
bool OpenALGraph::setUpLibrary() {
  device_.reset(alcLoopbackOpenDeviceSOFT(nullptr));
  if (!device_ ||
      !alcIsRenderFormatSupportedSOFT(device_.get(), kSampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    return false;
  }
  std::vector<ALCint> attributes{ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT, ALC_FREQUENCY, kSampleRate, ALC_HRTF_SOFT, ALC_TRUE,
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, ALC_MONO_SOURCES, config_.voices,
                                 // No effect slots are used; the library sizes every voice it
                                 // preallocates (a fixed 256) for this many sends.
                                 ALC_MAX_AUXILIARY_SENDS, 0};
  if (const int hrtf = hrtf48kIndex(device_.get()); hrtf >= 0) {
    attributes.insert(attributes.end(), {ALC_HRTF_ID_SOFT, hrtf});
  }
  attributes.push_back(0);
  context_.reset(alcCreateContext(device_.get(), attributes.data()));
  if (!context_) {
    return false;
  }
  ALCint status = ALC_HRTF_DISABLED_SOFT;
  alcGetIntegerv(device_.get(), ALC_HRTF_STATUS_SOFT, 1, &status);
  hrtf_ = status == ALC_HRTF_ENABLED_SOFT;

  const Binding binding(context_.get());
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  sources_.resize(static_cast<size_t>(config_.voices));
  buffers_.resize(static_cast<size_t>(config_.voices));
  alGenSources(config_.voices, sources_.data());
  alGenBuffers(config_.voices, buffers_.data());
  if (alGetError() != AL_NO_ERROR) {
    sources_.clear();
    buffers_.clear();
    return false;
  }
  for (ALuint source : sources_) {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(source, AL_REFERENCE_DISTANCE, config_.refDistance);
    alSourcef(source, AL_MAX_DISTANCE, config_.maxDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
  }
  return true;
}

OpenALGraph::~OpenALGraph() {
  stop();
  if (context_ && !sources_.empty()) {
    const Binding binding(context_.get());
    alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
  }
}

GraphFactory OpenALGraph::factory(std::function<std::unique_ptr<Sink>()> makeSink) {
  // Finding out which sound server runs, and making its sink, takes as long as the library's HRTF
  // set-up: the two run side by side, so the first key after launch is heard sooner.
  return [makeSink = std::move(makeSink)](const GraphConfig& config, GraphEvents events) {
    return std::unique_ptr<AudioGraph>(
        new OpenALGraph(config, std::move(events), std::async(std::launch::async, makeSink)));
  };
}

// Each thread binds the context for itself: several engines (tests) may live in one process, so
// the process-wide current context is never used. The render thread keeps its binding until
// rendering ends; calls from the engine queue bind for their own duration only.
void OpenALGraph::bind() const {
  if (alcGetThreadContext() != context_.get()) {
    alcSetThreadContext(context_.get());
  }
}

int OpenALGraph::route(const std::string& uid, RouteMode mode) { return sink_->route(uid, mode); }

std::error_code OpenALGraph::start() {
  if (sources_.empty()) {
    return std::make_error_code(std::errc::no_such_device);
  }
  if (stopped_) {
    return std::make_error_code(std::errc::operation_canceled);
  }
  return sink_->start(*this, [this] {
    if (events_.configurationChanged) {
      events_.configurationChanged();
    }
  });
}

void OpenALGraph::pause() { sink_->pause(); }

void OpenALGraph::stop() {
  if (stopped_) {
    return;
  }
  stopped_ = true;
  sink_->stop();
  quit_.store(true, std::memory_order_release);
  signal_.fetch_add(1, std::memory_order_release);
  signal_.notify_one();
  if (eventThread_.joinable()) {
    eventThread_.join();
  }
}

bool OpenALGraph::isRunning() const { return !stopped_ && sink_->isRunning(); }

// at = R·(0,0,−1), up = R·(0,1,0) with R = Ry(−yaw)·Rx(pitch)·Rz(−roll): positive yaw turns the
// listener to the right, so a sound in front then arrives from the left.
void OpenALGraph::setListener(float yawDegrees, float pitchDegrees, float rollDegrees) {
  if (!context_) {
    return;
  }
  constexpr double kRadians = std::numbers::pi / 180.0;
  const Rotation r =
      aboutY(-yawDegrees * kRadians) * aboutX(pitchDegrees * kRadians) * aboutZ(-rollDegrees * kRadians);
  const Vec3 at = r.apply({0, 0, -1});
  const Vec3 up = r.apply({0, 1, 0});
  const ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
  const Binding binding(context_.get());
  alListenerfv(AL_ORIENTATION, orientation);
}

// One data set serves both HRTF qualities of the platform; equal-power panning is a source that
// is not spatialized, heard from straight ahead.
void OpenALGraph::setVoice(int voice, float volume, Vec3 position, Rendering rendering) {
  if (voice < 0 || static_cast<size_t>(voice) >= sources_.size()) {
    return;
  }
  const Binding binding(context_.get());
  const ALuint source = sources_[static_cast<size_t>(voice)];
  alSourcef(source, AL_GAIN, volume);
  alSource3f(source, AL_POSITION, position.x, position.y, position.z);
  alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT,
            rendering == Rendering::EqualPowerPanning ? AL_FALSE : AL_TRUE);
}

// A rewind (not a stop) leaves the source in the initial state, so the render thread, which
// reports only stopped sources, can never take a freshly loaded buffer for a finished one.
bool OpenALGraph::schedule(int voice, PcmPtr pcm, uint64_t token) {
  if (voice < 0 || static_cast<size_t>(voice) >= sources_.size() || !pcm) {
    return false;
  }
  const auto index = static_cast<size_t>(voice);
  int64_t frames = std::min(pcm->length, pcm->stored());
  if (frames <= 0) {
    return false;
  }
  // Recordings fade out to within a step of zero for some milliseconds. That part is left out, so
  // the voice, and with it the output's stream, ends with what can be heard.
  frames =
      pcm->samples16.empty() ? audibleFrames(pcm->samples, frames) : audibleFrames(pcm->samples16, frames);
  const Binding binding(context_.get());
  watched_[index].store(0, std::memory_order_release);
  const ALuint source = sources_[index];
  alSourceRewind(source);
  alSourcei(source, AL_BUFFER, 0);
  alGetError();
  // The library keeps a buffer in the format it is given and converts while mixing, to the very
  // floats the 16-bit form stands for: 16-bit sounds upload and stay at half the size.
  if (pcm->samples16.empty()) {
    alBufferData(buffers_[index], AL_FORMAT_MONO_FLOAT32, pcm->samples.data(),
                 static_cast<ALsizei>(frames * static_cast<int64_t>(sizeof(float))), kSampleRate);
  } else {
    alBufferData(buffers_[index], AL_FORMAT_MONO16, pcm->samples16.data(),
                 static_cast<ALsizei>(frames * static_cast<int64_t>(sizeof(int16_t))), kSampleRate);
  }
  if (alGetError() != AL_NO_ERROR) {
    return false;
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers_[index]));
  watched_[index].store(token, std::memory_order_release);
  return true;
}

void OpenALGraph::play(int voice) {
  if (voice >= 0 && static_cast<size_t>(voice) < sources_.size()) {
    const Binding binding(context_.get());
    alSourcePlay(sources_[static_cast<size_t>(voice)]);
    sink_->voiceStarted();
  }
}

void OpenALGraph::stopVoice(int voice) {
  if (voice >= 0 && static_cast<size_t>(voice) < sources_.size()) {
    watched_[static_cast<size_t>(voice)].store(0, std::memory_order_release);
    const Binding binding(context_.get());
    alSourceRewind(sources_[static_cast<size_t>(voice)]);
  }
}

bool OpenALGraph::isPlaying(int voice) const {
  if (voice < 0 || static_cast<size_t>(voice) >= sources_.size()) {
    return false;
  }
  const Binding binding(context_.get());
  ALint state = AL_INITIAL;
  alGetSourcei(sources_[static_cast<size_t>(voice)], AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

OutputMeter OpenALGraph::drainMeter() {
  return {tapFrames_.exchange(0, std::memory_order_acq_rel),
          tapEnergy_.exchange(0, std::memory_order_acq_rel), tapPeak_.exchange(0, std::memory_order_acq_rel)};
}

// Render thread: no allocation, no lock of ours, no I/O. The library's own mixer lock is the only
// one taken, and the engine queue holds it only for the instant of a play or stop.
// Only a voice that holds a token can sound, so while none does and the last mixed period had
// decayed to exact zeros, the period is silence and the mixer is skipped.
void OpenALGraph::renderPeriod(float* interleaved, int frames) noexcept {
  const int samples = frames * 2;
  const bool voiced = std::any_of(watched_.get(), watched_.get() + sources_.size(), [](const auto& token) {
    return token.load(std::memory_order_acquire) != 0;
  });
  silent_ = !voiced && !ringing_;
  if (silent_) {
    std::fill(interleaved, interleaved + samples, 0.0f);
    if (config_.meter) {
      tapFrames_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
    }
    return;
  }
  bind();
  alcRenderSamplesSOFT(device_.get(), interleaved, frames);
  if (config_.meter) {
    double energy = 0;
    float peak = 0;
    for (int i = 0; i < samples; ++i) {
      const float s = interleaved[i];
      energy += static_cast<double>(s) * s;
      peak = std::max(peak, std::fabs(s));
    }
    tapFrames_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
    tapEnergy_.fetch_add(energy, std::memory_order_relaxed);
    raiseTo(tapPeak_, peak);
  }
  bool ringing = false;
  for (int i = 0; i < samples; ++i) {
    const float s = interleaved[i];
    interleaved[i] = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
    ringing |= interleaved[i] != 0.0f;
  }
  ringing_ = ringing;
  if (!voiced) {
    return;
  }
  bool finished = false;
  for (size_t v = 0; v < sources_.size(); ++v) {
    uint64_t token = watched_[v].load(std::memory_order_acquire);
    if (token == 0) {
      continue;
    }
    ALint state = AL_INITIAL;
    alGetSourcei(sources_[v], AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED && watched_[v].compare_exchange_strong(token, 0, std::memory_order_acq_rel)) {
      finished_[v].store(token, std::memory_order_release);
      finished = true;
    }
  }
  if (finished) {
    signal_.fetch_add(1, std::memory_order_release);
    signal_.notify_one();
  }
}

void OpenALGraph::renderingEnds() noexcept {
  if (alcGetThreadContext() == context_.get()) {
    alcSetThreadContext(nullptr);
  }
}

void OpenALGraph::eventLoop() {
  nameThisThread(threadName::kAlEvents);
  uint32_t seen = 0;
  for (;;) {
    signal_.wait(seen, std::memory_order_acquire);
    seen = signal_.load(std::memory_order_acquire);
    if (quit_.load(std::memory_order_acquire)) {
      return;
    }
    for (size_t v = 0; v < sources_.size(); ++v) {
      if (const uint64_t token = finished_[v].exchange(0, std::memory_order_acq_rel);
          token != 0 && events_.played) {
        events_.played(static_cast<int>(v), token);
      }
    }
  }
}

}  // namespace plinkhaven
