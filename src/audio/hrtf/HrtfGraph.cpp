#include "audio/hrtf/HrtfGraph.hpp"

#include "audio/hrtf/HrirFilter.hpp"
#include "common/ThreadNames.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <type_traits>

namespace plinkhaven {

namespace {

/// -90 dBFS: a 16-bit step of one (-90.3 dBFS) lies below it.
constexpr float kInaudible = 3.1623e-5F;
/// The measured responses are scaled so a key sounds as loud as it always has.
constexpr float kHrirGain = 0.80F;
/// A voice that is not placed sounds equally in both ears, at the level of one heard from ahead.
constexpr float kCentreGain = 0.70710678F;
/// Place-to-pair lookups kept per listener orientation; a moving voice would otherwise grow them.
constexpr size_t kMaxCachedPlaces = 1024;

static_assert(HrtfGraph::kBlock % kFilterStep == 0);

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

/// A mixed sample as the output takes it: within full scale, and silent rather than not a number.
float outputSample(float mixed) { return std::isnan(mixed) ? 0.0f : std::clamp(mixed, -1.0f, 1.0f); }

/// The gain of the inverse distance model, clamped between the reference and the greatest distance.
float attenuation(const GraphConfig& config, float distance) {
  const float d = std::clamp(distance, config.refDistance, config.maxDistance);
  return config.refDistance / (config.refDistance + (d - config.refDistance));
}

}  // namespace

HrtfGraph::HrtfGraph(const GraphConfig& config, GraphEvents events, std::unique_ptr<Sink> sink)
    : HrtfGraph(config, std::move(events), made(std::move(sink))) {}

HrtfGraph::HrtfGraph(const GraphConfig& config, GraphEvents events, std::future<std::unique_ptr<Sink>> sink)
    : config_(config),
      events_(std::move(events)),
      set_(HrirSet::shared()),
      slots_(static_cast<size_t>(std::max(config.voices, 0))),
      voices_(slots_.size()),
      sounding_(new std::atomic<uint64_t>[slots_.size()]()),
      finished_(new std::atomic<uint64_t>[slots_.size()]()) {
  sink_ = sink.get();
  eventThread_ = std::thread([this] { eventLoop(); });
}

HrtfGraph::~HrtfGraph() { stop(); }

GraphFactory HrtfGraph::factory(std::function<std::unique_ptr<Sink>()> makeSink) {
  // Each sink is made while its graph waits for the responses: the first key after launch waits
  // for neither in turn.
  HrirSet::readAhead();
  return [makeSink = std::move(makeSink)](const GraphConfig& config, GraphEvents events) {
    return std::unique_ptr<AudioGraph>(
        new HrtfGraph(config, std::move(events), std::async(std::launch::async, makeSink)));
  };
}

int HrtfGraph::route(const std::string& uid, RouteMode mode) { return sink_->route(uid, mode); }

std::error_code HrtfGraph::start() {
  if (stopped_) {
    return std::make_error_code(std::errc::operation_canceled);
  }
  return sink_->start(*this, [this] {
    if (events_.configurationChanged) {
      events_.configurationChanged();
    }
  });
}

void HrtfGraph::pause() { sink_->pause(); }

void HrtfGraph::stop() {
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

bool HrtfGraph::isRunning() const { return !stopped_ && sink_->isRunning(); }

// The listener frame as R = Ry(−yaw)·Rx(pitch)·Rz(−roll): positive yaw turns the listener to the
// right, so a sound ahead then arrives from the left.
void HrtfGraph::setListener(float yawDegrees, float pitchDegrees, float rollDegrees) {
  constexpr double kRadians = std::numbers::pi / 180.0;
  const double y = -yawDegrees * kRadians, p = pitchDegrees * kRadians, r = -rollDegrees * kRadians;
  const double cy = std::cos(y), sy = std::sin(y), cp = std::cos(p), sp = std::sin(p), cr = std::cos(r),
               sr = std::sin(r);
  const double ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
  const double rx[3][3] = {{1, 0, 0}, {0, cp, -sp}, {0, sp, cp}};
  const double rz[3][3] = {{cr, -sr, 0}, {sr, cr, 0}, {0, 0, 1}};
  double yx[3][3] = {};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) yx[i][j] += ry[i][k] * rx[k][j];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      double sum = 0;
      for (int k = 0; k < 3; ++k) sum += yx[i][k] * rz[k][j];
      listener_[i][j] = static_cast<float>(sum);
    }
  }
  pairs_.clear();
}

void HrtfGraph::setVoice(int voice, float volume, Vec3 position, Rendering rendering) {
  if (voice < 0 || static_cast<size_t>(voice) >= slots_.size()) {
    return;
  }
  Slot& slot = slots_[static_cast<size_t>(voice)];
  slot.volume = volume;
  slot.position = position;
  slot.rendering = rendering;
}

// Loading a voice stops what it played; the sound it held stays alive until the render thread has
// taken the stop.
bool HrtfGraph::schedule(int voice, PcmPtr pcm, uint64_t token) {
  if (voice < 0 || static_cast<size_t>(voice) >= slots_.size() || !pcm) {
    return false;
  }
  int64_t frames = std::min(pcm->length, pcm->stored());
  if (frames <= 0) {
    return false;
  }
  // Recordings fade out to within a step of zero for some milliseconds. That part is left out, so
  // the voice, and with it the output's stream, ends with what can be heard.
  frames =
      pcm->samples16.empty() ? audibleFrames(pcm->samples, frames) : audibleFrames(pcm->samples16, frames);
  stopVoice(voice);
  Slot& slot = slots_[static_cast<size_t>(voice)];
  if (slot.sent) {
    return false;  // the stop found the ring full: the render thread still reads the old sound
  }
  retire(std::move(slot.pcm));
  slot.pcm = std::move(pcm);
  slot.frames = frames;
  slot.token = token;
  releaseRetired();
  return true;
}

void HrtfGraph::play(int voice) {
  if (voice < 0 || static_cast<size_t>(voice) >= slots_.size()) {
    return;
  }
  Slot& slot = slots_[static_cast<size_t>(voice)];
  if (!slot.pcm || slot.token == 0) {
    return;
  }
  std::shared_ptr<const HrirPair> pair =
      set_ && slot.rendering != Rendering::EqualPowerPanning ? pairFor(slot.position) : nullptr;
  sounding_[static_cast<size_t>(voice)].store(slot.token, std::memory_order_release);
  if (!commands_.push({voice, placed(slot, pair.get())})) {
    // Only a render thread stalled for hundreds of sounds leaves the ring full: this one is dropped.
    sounding_[static_cast<size_t>(voice)].store(0, std::memory_order_release);
    return;
  }
  slot.sent = true;
  if (slot.pair != pair) {
    retire(std::move(slot.pair));
    slot.pair = std::move(pair);
  }
  releaseRetired();
  sink_->voiceStarted();
}

void HrtfGraph::stopVoice(int voice) {
  if (voice < 0 || static_cast<size_t>(voice) >= slots_.size()) {
    return;
  }
  sounding_[static_cast<size_t>(voice)].store(0, std::memory_order_release);
  Slot& slot = slots_[static_cast<size_t>(voice)];
  if (slot.sent && commands_.push({voice, Voice{}})) {
    slot.sent = false;
  }
}

bool HrtfGraph::isPlaying(int voice) const {
  return voice >= 0 && static_cast<size_t>(voice) < slots_.size() &&
         sounding_[static_cast<size_t>(voice)].load(std::memory_order_acquire) != 0;
}

OutputMeter HrtfGraph::drainMeter() {
  return {tapFrames_.exchange(0, std::memory_order_acq_rel),
          tapEnergy_.exchange(0, std::memory_order_acq_rel), tapPeak_.exchange(0, std::memory_order_acq_rel)};
}

void HrtfGraph::retire(std::shared_ptr<const void> held) {
  if (held) retired_.emplace_back(commands_.pushed(), std::move(held));
}

void HrtfGraph::releaseRetired() {
  const uint64_t taken = commands_.popped();
  std::erase_if(retired_, [taken](const auto& entry) { return entry.first <= taken; });
}

HrtfGraph::Voice HrtfGraph::placed(const Slot& slot, const HrirPair* pair) const {
  Voice voice;
  voice.floats = slot.pcm->samples16.empty() ? slot.pcm->samples.data() : nullptr;
  voice.shorts = slot.pcm->samples16.empty() ? nullptr : slot.pcm->samples16.data();
  voice.frames = slot.frames;
  voice.token = slot.token;
  voice.active = true;
  const Vec3 p = slot.position;
  const float distance = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
  if (slot.rendering == Rendering::EqualPowerPanning) {
    voice.gainLeft = voice.gainRight = slot.volume * kCentreGain;
    return voice;
  }
  const float gain = slot.volume * attenuation(config_, distance);
  if (pair != nullptr) {
    voice.pair = pair;
    voice.gainLeft = voice.gainRight = gain * kHrirGain;
    return voice;
  }
  // Without responses the voice is panned by how far it lies to the side.
  const float side = distance > 0 ? std::clamp(p.x / distance, -1.0F, 1.0F) : 0.0F;
  const float angle = (side + 1) * std::numbers::pi_v<float> / 4;
  voice.gainLeft = gain * std::cos(angle);
  voice.gainRight = gain * std::sin(angle);
  return voice;
}

std::shared_ptr<const HrirPair> HrtfGraph::pairFor(Vec3 p) {
  const auto key = std::make_tuple(p.x, p.y, p.z);
  if (const auto found = pairs_.find(key); found != pairs_.end()) {
    return found->second;
  }
  if (pairs_.size() >= kMaxCachedPlaces) {
    pairs_.clear();
  }
  // Into the listener's frame: the transpose of its rotation.
  Vec3 local{listener_[0][0] * p.x + listener_[1][0] * p.y + listener_[2][0] * p.z,
             listener_[0][1] * p.x + listener_[1][1] * p.y + listener_[2][1] * p.z,
             listener_[0][2] * p.x + listener_[1][2] * p.y + listener_[2][2] * p.z};
  const float length = std::sqrt(local.x * local.x + local.y * local.y + local.z * local.z);
  local = length > 0 ? Vec3{local.x / length, local.y / length, local.z / length} : Vec3{0, 0, -1};
  auto pair = std::make_shared<const HrirPair>(set_->pairFor(local));
  pairs_.emplace(key, pair);
  return pair;
}

// Render thread: no allocation, no lock, no system call but the wake of the event thread.
void HrtfGraph::renderPeriod(float* interleaved, int frames) noexcept {
  while (const std::optional<Command> command = commands_.pop()) {
    voices_[static_cast<size_t>(command->index)] = command->voice;
  }
  const bool sounding = std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; });
  if (!sounding) {
    std::fill(interleaved, interleaved + static_cast<ptrdiff_t>(frames) * 2, 0.0f);
    if (config_.meter) {
      tapFrames_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
    }
    silent_ = commands_.empty();
    return;
  }
  silent_ = false;
  double energy = 0;
  float peak = 0;
  for (int done = 0; done < frames; done += kBlock) {
    const int n = std::min(kBlock, frames - done);
    renderBlock(n);
    float* out = interleaved + static_cast<ptrdiff_t>(done) * 2;
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
      const float l = left_[i], r = right_[i];
      energy += static_cast<double>(l) * l + static_cast<double>(r) * r;
      peak = std::max({peak, std::fabs(l), std::fabs(r)});
      out[2 * i] = outputSample(l);
      out[2 * i + 1] = outputSample(r);
    }
  }
  if (config_.meter) {
    tapFrames_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
    tapEnergy_.fetch_add(energy, std::memory_order_relaxed);
    raiseTo(tapPeak_, peak);
  }
}

// Render thread. A voice that starts while the output already holds some rendered periods joins
// them: otherwise it would wait behind everything written ahead.
bool HrtfGraph::startWaitingVoicesEarlier(float* interleaved, int frames) noexcept {
  bool started = false, finished = false;
  double energy = 0;
  float peak = 0;
  while (const std::optional<Command> command = commands_.pop()) {
    const auto v = static_cast<size_t>(command->index);
    voices_[v] = command->voice;
    started = started || voices_[v].active;
    for (int done = 0; done < frames && voices_[v].active; done += kBlock) {
      const int n = std::min(kBlock, frames - done);
      std::fill(left_.begin(), left_.end(), 0.0f);
      std::fill(right_.begin(), right_.end(), 0.0f);
      finished = mixVoice(v, n) || finished;
      float* out = interleaved + static_cast<ptrdiff_t>(done) * 2;
      for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        const float l = out[2 * i] + left_[i], r = out[2 * i + 1] + right_[i];
        energy += static_cast<double>(l) * l + static_cast<double>(r) * r -
                  static_cast<double>(out[2 * i]) * out[2 * i] -
                  static_cast<double>(out[2 * i + 1]) * out[2 * i + 1];
        peak = std::max({peak, std::fabs(l), std::fabs(r)});
        out[2 * i] = outputSample(l);
        out[2 * i + 1] = outputSample(r);
      }
    }
  }
  if (finished) signalFinished();
  if (started) {
    silent_ = false;
    if (config_.meter) {
      tapEnergy_.fetch_add(energy, std::memory_order_relaxed);
      raiseTo(tapPeak_, peak);
    }
  }
  return started;
}

// Mixes `frames` ≤ kBlock frames of every active voice into left_ and right_.
void HrtfGraph::renderBlock(int frames) noexcept {
  std::fill(left_.begin(), left_.end(), 0.0f);
  std::fill(right_.begin(), right_.end(), 0.0f);
  bool finished = false;
  for (size_t v = 0; v < voices_.size(); ++v) {
    if (voices_[v].active) finished = mixVoice(v, frames) || finished;
  }
  if (finished) signalFinished();
}

bool HrtfGraph::mixVoice(size_t v, int frames) noexcept {
  Voice& voice = voices_[v];
  const int padded = (frames + kFilterStep - 1) / kFilterStep * kFilterStep;
  fillWindow(voice, padded);
  const float* in = window_.data() + kHistory;
  if (voice.pair != nullptr) {
    addFiltered(in, *voice.pair, voice.gainLeft, left_.data(), right_.data(), padded);
  } else {
    for (int i = 0; i < frames; ++i) {
      left_[static_cast<size_t>(i)] += voice.gainLeft * in[i];
      right_[static_cast<size_t>(i)] += voice.gainRight * in[i];
    }
  }
  voice.cursor += frames;
  bool finished = false;
  if (voice.token != 0 && voice.cursor >= voice.frames) {
    // Its sound is used up: the voice is done, while the responses' tail still rings out.
    uint64_t token = voice.token;
    voice.token = 0;
    if (sounding_[v].compare_exchange_strong(token, 0, std::memory_order_acq_rel)) {
      finished_[v].store(token, std::memory_order_release);
      finished = true;
    }
  }
  const int64_t tail = voice.pair != nullptr ? kHistory : 0;
  voice.active = voice.cursor < voice.frames + tail;
  return finished;
}

void HrtfGraph::signalFinished() noexcept {
  signal_.fetch_add(1, std::memory_order_release);
  signal_.notify_one();
}

// window_[kHistory + j] = the voice's sample at cursor + j, for −kHistory ≤ j < frames; zero outside it.
void HrtfGraph::fillWindow(const Voice& voice, int frames) noexcept {
  const int64_t first = voice.cursor - kHistory;
  const int64_t count = kHistory + frames;
  const int64_t from = std::clamp<int64_t>(-first, 0, count);
  const int64_t to = std::clamp<int64_t>(voice.frames - first, from, count);
  std::fill(window_.begin(), window_.begin() + from, 0.0f);
  if (voice.floats != nullptr) {
    std::copy(voice.floats + first + from, voice.floats + first + to, window_.begin() + from);
  } else {
    std::transform(voice.shorts + first + from, voice.shorts + first + to, window_.begin() + from,
                   Pcm::fromSixteenBit);
  }
  std::fill(window_.begin() + to, window_.begin() + count, 0.0f);
}

void HrtfGraph::eventLoop() {
  nameThisThread(threadName::kVoiceEvents);
  uint32_t seen = 0;
  for (;;) {
    signal_.wait(seen, std::memory_order_acquire);
    seen = signal_.load(std::memory_order_acquire);
    if (quit_.load(std::memory_order_acquire)) {
      return;
    }
    for (size_t v = 0; v < slots_.size(); ++v) {
      if (const uint64_t token = finished_[v].exchange(0, std::memory_order_acq_rel);
          token != 0 && events_.played) {
        events_.played(static_cast<int>(v), token);
      }
    }
  }
}

}  // namespace plinkhaven
