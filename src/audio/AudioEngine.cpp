#include "audio/AudioEngine.hpp"

#include "audio/EngineMailbox.hpp"
#include "audio/ToneDSP.hpp"
#include "common/Clock.hpp"
#include "common/Executor.hpp"
#include "common/NormalPath.hpp"
#include "common/Random.hpp"
#include "settings/KeyMap.hpp"
#include "settings/SettingsStore.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <thread>
#include <utility>
#include <vector>

namespace plinkhaven {

namespace fs = std::filesystem;

namespace {

bool isBankSound(const fs::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return (extension == ".wav" || extension == ".mp3") && file.native().find(".bak/") == std::string::npos &&
         file.filename() != "mouse__02.wav";
}

bool byteOrderDescending(const fs::path& a, const fs::path& b) { return a.native() > b.native(); }

// One directory_iterator per folder: an unreadable folder yields nothing and the walk goes on.
// Symbolic links to folders are not followed, so a loop in the resources cannot trap the load.
void collectSounds(const fs::path& folder, std::vector<fs::path>& out) {
  std::error_code error;
  fs::directory_iterator it(folder, error);
  for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
    const fs::directory_entry& entry = *it;
    std::error_code ignored;
    if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
      collectSounds(entry.path(), out);
      continue;
    }
    if (isBankSound(entry.path())) out.push_back(entry.path());
  }
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += text.empty() ? name : ", " + name;
  }
  return text;
}

}  // namespace

AudioEngine::AudioEngine(AudioService::Options& options, TaskQueue& preparationQueue,
                         std::shared_ptr<EngineMailbox> mailbox)
    : root_(normalPath(options.root)),
      customDirectory_(normalPath(options.customDirectory ? *options.customDirectory
                                                          : SettingsStore().customSoundsDirectory())),
      diagnosticsEnabled_(options.diagnostics),
      onError_(std::move(options.onError)),
      onReady_(std::move(options.onReady)),
      onOutputTried_(std::move(options.onOutputTried)),
      onPreparation_(std::move(options.onPreparation)),
      main_(*options.main),
      clock_(*options.clock),
      random_(options.seed != 0 ? std::make_unique<SeededRandom>(options.seed)
                                : std::make_unique<SeededRandom>()),
      graphs_(std::move(options.graphs)),
      devices_(options.devices ? std::move(options.devices) : std::make_shared<NullDevices>()),
      decode_(options.decode ? std::move(options.decode) : AudioService::Decoder(&AudioService::decode)),
      startupDecoders_(options.startupDecoders),
      preparationQueue_(preparationQueue),
      mailbox_(std::move(mailbox)),
      catalog_(root_) {}

AudioEngine::~AudioEngine() {
  if (graph_) graph_->stop();
}

void AudioEngine::reportError(std::string text) {
  if (!onError_) return;
  main_.post([weak = weak_from_this(), text = std::move(text)] {
    if (auto engine = weak.lock()) engine->onError_(text);
  });
}

void AudioEngine::reportPreparation(bool busy) {
  if (!onPreparation_) return;
  main_.post([weak = weak_from_this(), busy] {
    if (auto engine = weak.lock()) engine->onPreparation_(busy);
  });
}

// The graph is built first, so the first key after launch need not wait for the bank. The build
// comes after whatever the owner enqueued behind the construction (the first settings), so a
// chosen output is connected once. The active profile is decoded meanwhile on helper threads, if
// any, since the build mostly waits on the sound server. Keys that came during all this sound
// before the resources are walked for the rest, which is decoded a few files per turn of the queue,
// so keys sound meanwhile. Paths are decoded in byte order behind the active profile, so which
// recordings overflow the bank never depends on the order the file system lists them in.
void AudioEngine::startUp(std::function<void()> loaded) {
  mailbox_->post([weak = weak_from_this(), loaded = std::move(loaded)]() mutable {
    auto engine = weak.lock();
    if (!engine) return;
    const std::set<std::string> decoded = engine->decodeActiveProfile([&engine] {
      if (!engine->graph_) engine->buildGraph();
      if (engine->onOutputTried_) engine->main_.post(engine->onOutputTried_);
    });
    engine->mailbox_->post([weak, decoded, loaded = std::move(loaded)]() mutable {
      if (auto engine = weak.lock()) {
        engine->listTheRest(decoded);
        engine->decodeMore(std::move(loaded));
      }
    });
  });
}

// The active profile's files come from the catalog, already scanned; only those the walk would
// also find count, so a profile folder reached through a link to a folder stays skipped. Without
// helper threads they are decoded after `meanwhile`; with them, beside it. Either way they enter
// the bank in byte order.
std::set<std::string> AudioEngine::decodeActiveProfile(const std::function<void()>& meanwhile) {
  std::vector<fs::path> files;
  std::set<std::string> active;
  const auto profile = catalog_.files().find(configuration_.profileID);
  std::error_code error;
  if (profile != catalog_.files().end() && !fs::is_symlink(root_ / "Sounds", error) &&
      !fs::is_symlink(root_ / "Sounds" / profile->first, error)) {
    for (const auto& [group, paths] : profile->second) {
      for (const fs::path& path : paths) {
        if (isBankSound(path) && active.insert(path.native()).second) files.push_back(path);
      }
    }
  }
  std::sort(files.rbegin(), files.rend(), byteOrderDescending);  // ascending, read forwards
  std::vector<std::optional<Result<PcmPtr, AudioError>>> results(files.size());
  std::atomic<size_t> next{0};
  const auto decodeSome = [&] {
    for (size_t i = next++; i < files.size(); i = next++) results[i].emplace(decode_(files[i]));
  };
  {
    std::vector<std::jthread> helpers;
    for (int i = 0; i < startupDecoders_ && static_cast<size_t>(i) < files.size(); ++i) {
      helpers.emplace_back(decodeSome);
    }
    meanwhile();
    decodeSome();
  }
  for (size_t i = 0; i < files.size(); ++i) addToBank(files[i], std::move(*results[i]));
  return active;
}

void AudioEngine::listTheRest(const std::set<std::string>& decoded) {
  collectSounds(root_, pending_);
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [&](const fs::path& path) { return decoded.count(path.native()) != 0; }),
                 pending_.end());
  std::sort(pending_.begin(), pending_.end(), byteOrderDescending);
}

void AudioEngine::decodeMore(std::function<void()> loaded) {
  constexpr int kFilesPerTurn = 4;
  for (int i = 0; i < kFilesPerTurn && !pending_.empty(); ++i) decodeNext();
  if (!pending_.empty()) {
    mailbox_->post([weak = weak_from_this(), loaded = std::move(loaded)]() mutable {
      if (auto engine = weak.lock()) engine->decodeMore(std::move(loaded));
    });
    return;
  }
  if (!failures_.empty()) {
    std::sort(failures_.begin(), failures_.end());
    std::vector<std::string> names;
    for (const fs::path& file : failures_) names.push_back(file.filename().string());
    reportError("Could not decode: " + joined(names));
    failures_.clear();
  }
  if (loaded) loaded();
}

void AudioEngine::decodeNext() {
  const fs::path file = std::move(pending_.back());
  pending_.pop_back();
  addToBank(file, decode_(file));
}

void AudioEngine::addToBank(const fs::path& file, Result<PcmPtr, AudioError> decoded) {
  if (!decoded) {
    failures_.push_back(file);
    return;
  }
  const int64_t size = PCMCache::sizeOf(*decoded.value());
  if (originalBytes_ + size > kByteLimit) {
    failures_.push_back(file);
    return;
  }
  bank_[file.native()] = std::move(decoded).value();
  originalBytes_ += size;
}

void AudioEngine::deliverReady() {
  if (!onReady_) return;
  const auto count = static_cast<int64_t>(bank_.size());
  main_.post([weak = weak_from_this(), count] {
    if (auto engine = weak.lock()) engine->onReady_(count);
  });
}

// A build makes every earlier voice, completion and pending preview stale; the listener starts
// facing forward again until the next head update.
void AudioEngine::buildGraph() {
  if (isRebuilding_) return;
  isRebuilding_ = true;
  if (graph_) {
    graph_->stop();  // no event of the old graph arrives after this
    drainMeter();
  }
  ++graphGeneration_;
  activeVoices_.clear();
  effectPreviewVoices_.clear();
  pendingEffectPreview_.reset();
  voiceBytes_.fill(0);
  ++playbackEpoch_;
  voiceGeneration_.fill(0);

  GraphConfig config;
  config.voices = kVoices;
  config.meter = diagnosticsEnabled_;
  GraphEvents events;
  events.played = [weak = weak_from_this(), mailbox = mailbox_, generation = graphGeneration_](
                      int voice, uint64_t token) {
    mailbox->post([weak, generation, voice, token] {
      if (auto engine = weak.lock()) engine->voiceFinished(generation, voice, token);
    });
  };
  events.configurationChanged = [weak = weak_from_this(), mailbox = mailbox_] {
    mailbox->postAfter(kRebuildDelaySeconds, [weak] {
      if (auto engine = weak.lock()) engine->buildGraph();
    });
  };
  graph_.reset();
  graph_ = graphs_(config, std::move(events));
  voiceCount_ = kVoices;
  retryAt_ = 0;
  retryWait_ = 0;
  applyRoute();
  if (configuration_.enabled && !configuration_.muted) {
    if (const std::error_code error = startGraph()) {
      reportError("Audio output could not start: " + error.message());
    } else {
      lastEvent_ = clock_.uptime();
    }
  }
  isRebuilding_ = false;
}

std::error_code AudioEngine::startGraph() {
  const std::error_code error = graph_->start();
  if (error) {
    retryWait_ = std::clamp(retryWait_ * 2, kFirstRetrySeconds, kLongestRetrySeconds);
    retryAt_ = clock_.uptime() + retryWait_;
  } else {
    retryWait_ = 0;
    armIdleCheck();
  }
  return error;
}

// A chosen device that is not present is no error: the output follows the system default.
void AudioEngine::applyRoute() {
  int status = 0;
  const std::string& chosen = configuration_.outputUID;
  const auto devices = chosen.empty() ? std::vector<OutputDevice>{} : devices_->list();
  if (std::any_of(devices.begin(), devices.end(), [&](const OutputDevice& d) { return d.uid == chosen; })) {
    status = graph_->route(chosen, RouteMode::Explicit);
  } else {
    status = graph_->route(devices_->defaultUid(), RouteMode::FollowDefault);
  }
  if (status != 0) {
    reportError("Audio output is unavailable (" + std::to_string(status) + "). Choose System Default.");
  }
}

void AudioEngine::playFile(const fs::path& file, const Tone& tone, double gain, uint16_t code,
                           bool effectPreview) {
  if (voiceCount_ == 0) return;
  const std::string& path = file.native();
  if (const auto found = bank_.find(path); found != bank_.end()) {
    const std::string key = ToneDSP::cacheKey(path, tone);
    PcmPtr shaped = toneBank_.value(key);
    if (!shaped) {
      shaped = ToneDSP::render(found->second, tone);
      toneBank_.insert(shaped, key);
    }
    playBuffer(shaped, gain, code, effectPreview);
    return;
  }
  if (normalPath(file.parent_path()) == customDirectory_) {
    if (const PcmPtr ready = customBank_.value(ToneDSP::cacheKey(path, tone))) {
      playBuffer(ready, gain, code, effectPreview);
    } else {
      prepareCustom(file, tone, gain, code);
    }
  }
}

int64_t AudioEngine::activeVoiceBytes() const {
  return std::accumulate(voiceBytes_.begin(), voiceBytes_.end(), int64_t{0});
}

void AudioEngine::stopVoice(int voice) {
  graph_->stopVoice(voice);
  ++voiceGeneration_[static_cast<size_t>(voice)];
  activeVoices_.erase(voice);
  voiceBytes_[static_cast<size_t>(voice)] = 0;
}

Vec3 AudioEngine::placement(uint16_t code, Rendering& rendering) const {
  const AppSettings& s = configuration_;
  if (!s.spatial) {
    rendering = Rendering::EqualPowerPanning;
    return {0, 0, -1};
  }
  rendering = s.spatialHighQuality ? Rendering::HRTFHQ : Rendering::HRTF;
  if (s.eightD) {
    // In double: at 8e8 seconds a float angle would be noise.
    const double t = clock_.wallSince2001();
    return {static_cast<float>(1.2 * std::sin(0.7 * t)), 0, static_cast<float>(1.2 * std::cos(0.7 * t))};
  }
  const auto [kx, ky] = KeyMap::position(code);
  return {static_cast<float>((2 * s.spatialWidth + 0.5) * kx), static_cast<float>(-0.3 * ky), -0.8f};
}

void AudioEngine::playBuffer(const PcmPtr& buffer, double gain, uint16_t code, bool effectPreview) {
  if (!graph_->isRunning()) {
    if (clock_.uptime() < retryAt_) return;  // the output is down: this sound is dropped quietly
    if (const std::error_code error = startGraph()) {
      reportError("Audio playback failed: " + error.message());
      return;
    }
  }
  const int64_t size = PCMCache::sizeOf(*buffer);
  if (size > kByteLimit) return;

  const auto candidate = [this](int i) { return static_cast<int>((cursor_ + i) % kVoices); };
  while (activeVoiceBytes() + size > kByteLimit) {
    int victim = -1;
    for (int i = 0; i < kVoices && victim < 0; ++i) {
      if (activeVoices_.count(candidate(i)) != 0) victim = candidate(i);
    }
    if (victim < 0) break;
    stopVoice(victim);
  }
  int voice = static_cast<int>(cursor_ % kVoices);  // all busy: steal the oldest
  for (int i = 0; i < kVoices; ++i) {
    if (activeVoices_.count(candidate(i)) == 0) {
      voice = candidate(i);
      break;
    }
  }
  const auto index = static_cast<size_t>(voice);
  cursor_ = voice + 1;
  if (activeVoices_.count(voice) != 0) graph_->stopVoice(voice);
  const int64_t generation = ++voiceGeneration_[index];
  if (effectPreview) {
    effectPreviewVoices_[voice] = generation;
  } else {
    effectPreviewVoices_.erase(voice);
  }
  activeVoices_.insert(voice);
  voiceBytes_[index] = size;
  peakActiveVoices_ = std::max(peakActiveVoices_, static_cast<int64_t>(activeVoices_.size()));

  // !(v > 0) also catches NaN, which std::clamp would pass through.
  const double v = gain * configuration_.volume * (configuration_.allowLoud ? 1.0 : 0.65);
  const float volume = !(v > 0) ? 0.0f : static_cast<float>(std::min(v, 1.0));
  Rendering rendering = Rendering::HRTF;
  const Vec3 position = placement(code, rendering);
  graph_->setVoice(voice, volume, position, rendering);
  ++scheduledVoices_;
  if (!graph_->schedule(voice, buffer, static_cast<uint64_t>(generation))) {
    activeVoices_.erase(voice);
    effectPreviewVoices_.erase(voice);
    voiceBytes_[index] = 0;
    --scheduledVoices_;
    return;
  }
  if (!graph_->isPlaying(voice)) graph_->play(voice);
  lastEvent_ = clock_.uptime();
}

void AudioEngine::voiceFinished(int64_t graphGeneration, int voice, uint64_t token) {
  if (graphGeneration != graphGeneration_ || voice < 0 || voice >= kVoices ||
      token != static_cast<uint64_t>(voiceGeneration_[static_cast<size_t>(voice)])) {
    return;
  }
  activeVoices_.erase(voice);
  effectPreviewVoices_.erase(voice);
  voiceBytes_[static_cast<size_t>(voice)] = 0;
}

void AudioEngine::stopVoices() {
  pendingEffectPreview_.reset();
  effectPreviewVoices_.clear();
  ++playbackEpoch_;
  for (const int voice : activeVoices_) {
    graph_->stopVoice(voice);
    ++voiceGeneration_[static_cast<size_t>(voice)];
  }
  activeVoices_.clear();
  voiceBytes_.fill(0);
  pairedVariants_.clear();
}

void AudioEngine::suspend() {
  stopVoices();
  if (graph_) graph_->pause();
  pairedVariants_.clear();
}

void AudioEngine::recover() {
  pairedVariants_.clear();
  buildGraph();
}

void AudioEngine::setHead(float yaw, float pitch, float roll) {
  if (graph_) graph_->setListener(yaw, pitch, roll);
}

// The engine falls idle 4 to 7 s after its last voice was scheduled and has finished. The check
// runs every 3 s from a start while the engine runs, and not at all while it is paused, so an idle
// program has nothing to wake for.
void AudioEngine::armIdleCheck() {
  if (std::exchange(idleCheckDue_, true)) return;
  mailbox_->postAfter(kIdleCheckSeconds, [weak = weak_from_this()] {
    if (auto engine = weak.lock()) engine->idleCheck();
  });
}

void AudioEngine::idleCheck() {
  idleCheckDue_ = false;
  if (!graph_ || !graph_->isRunning()) return;
  if (activeVoices_.empty() && clock_.uptime() - lastEvent_ > kIdleSeconds) {
    graph_->pause();
    return;
  }
  armIdleCheck();
}

void AudioEngine::drainMeter() {
  if (!graph_ || !diagnosticsEnabled_) return;
  const OutputMeter meter = graph_->drainMeter();
  renderedFrames_ += meter.frames;
  renderedEnergy_ += meter.energy;
  peak_ = std::max(peak_, meter.peak);
}

DiagnosticsSnapshot AudioEngine::snapshot() {
  drainMeter();
  return DiagnosticsSnapshot{
      {"decodedSamples", static_cast<int64_t>(bank_.size())},
      {"scheduledVoices", scheduledVoices_},
      {"pairedKeyCount", static_cast<int64_t>(pairedVariants_.size())},
      {"renderedFrames", renderedFrames_},
      {"renderedEnergy", renderedEnergy_},
      {"peak", static_cast<double>(peak_)},
      {"engineRunning", graph_ != nullptr && graph_->isRunning()},
      {"voicePool", static_cast<int64_t>(voiceCount_)},
      {"peakActiveVoices", peakActiveVoices_},
      {"toneCacheEntries", static_cast<int64_t>(toneBank_.count())},
      {"meanQueueDelayMs",
       queueDelayTotal_ / static_cast<double>(queuedKeyEvents_ < 2 ? 1 : queuedKeyEvents_)},
      {"maxQueueDelayMs", queueDelayMax_},
      {"originalBytes", originalBytes_},
      {"toneCacheBytes", toneBank_.bytes()},
      {"customCacheBytes", customBank_.bytes()},
      {"activeVoiceBytes", activeVoiceBytes()},
      {"pendingCustomPreparations", static_cast<int64_t>(pendingCustom_.size())},
  };
}

}  // namespace plinkhaven
