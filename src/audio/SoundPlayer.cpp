#include "audio/SoundPlayer.hpp"

#include "audio/EngineGraph.hpp"
#include "audio/EngineMailbox.hpp"
#include "audio/MousePreset.hpp"
#include "audio/SoundCatalog.hpp"
#include "audio/ToneDSP.hpp"
#include "common/Clock.hpp"
#include "common/NormalPath.hpp"
#include "common/Random.hpp"
#include "common/TaskQueue.hpp"
#include "settings/KeyMap.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace plinkhaven {

namespace fs = std::filesystem;

namespace {

using KeyCode::kA;
using KeyCode::kK;
using KeyCode::kKeypadEnter;
using KeyCode::kL;
using KeyCode::kReturn;
using KeyCode::kSpace;

// Plain numeric equality: a value that is not a number never equals anything.
bool sameTone(const Tone& a, const Tone& b) { return a.x == b.x && a.y == b.y; }

std::string numbered(const char* pattern, const char* direction, size_t number) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, direction, static_cast<int>(number));
  return text;
}

}  // namespace

SoundPlayer::SoundPlayer(Context context, fs::path root, fs::path customDirectory, bool measureDelay,
                         SoundBank::Decoder decode, TaskQueue& preparationQueue,
                         std::shared_ptr<EngineMailbox> mailbox, Hooks hooks)
    : context_(context),
      root_(std::move(root)),
      customDirectory_(std::move(customDirectory)),
      measureDelay_(measureDelay),
      decode_(std::move(decode)),
      preparationQueue_(preparationQueue),
      mailbox_(std::move(mailbox)),
      hooks_(std::move(hooks)) {}

void SoundPlayer::settingsChanged(const AppSettings& previous) {
  const AppSettings& s = context_.settings;
  if (!sameTone(previous.keyboardTone, s.keyboardTone) || !sameTone(previous.mouseTone, s.mouseTone) ||
      !sameTone(previous.enterTone, s.enterTone)) {
    toneBank_.removeAll();
  }
  for (const auto& [effect, tone] :
       {std::pair{&s.mouseEffect, &s.mouseTone}, std::pair{&s.enterEffect, &s.enterTone}}) {
    if (const CustomSound* sound = customSound(*effect)) {
      for (const std::optional<std::string>& name : {std::optional{sound->downFile}, sound->upFile}) {
        if (!name) continue;
        if (const auto file = customFile(*name)) prepareCustom(*file, *tone, std::nullopt, 0);
      }
    }
  }
}

void SoundPlayer::stop() {
  pendingEffectPreview_.reset();
  ++epoch_;
  context_.voices.stopAll();
  pairedVariants_.clear();
}

void SoundPlayer::forgetVoices() {
  context_.voices.forget();
  pendingEffectPreview_.reset();
  ++epoch_;
}

void SoundPlayer::playKey(const KeyPress& key, double stamp) {
  const uint16_t code = key.code;
  const bool down = key.down();
  const bool preview = key.isPreview();
  const double delaySeconds = context_.clock.uptime() - stamp;
  if (measureDelay_) {
    const double delayMs = delaySeconds * 1000;
    queueDelayTotal_ += delayMs;
    queueDelayMax_ = std::max(queueDelayMax_, delayMs);
    ++queuedKeyEvents_;
  }
  const AppSettings& s = context_.settings;
  const KeyPair pair{code, preview, preview ? key.previewID : 0};
  int64_t remembered = 0;
  if (!down) {
    if (const auto found = pairedVariants_.find(pair); found != pairedVariants_.end()) {
      remembered = found->second;
      pairedVariants_.erase(found);
    }
  }
  // A live key that waited too long (typed while the bank loaded) would sound as a burst, late.
  if (!preview && delaySeconds > kLateSeconds) return;

  const bool ownSettings = !preview || key.appliesOverrides();
  if (!preview && (!s.enabled || s.muted)) return;
  if (ownSettings && s.muteModifiers && KeyMap::isModifier(code)) return;
  if (ownSettings && (code == kReturn || code == kKeypadEnter) && s.enterEffect != "none") {
    playEffect(s.enterEffect, down, EffectCategory::Enter, s.enterTone, s.enterVolume, code, false);
    return;
  }

  std::string_view profile = s.profileID;
  Tone tone = s.keyboardTone;
  double gain = 1;
  if (ownSettings) {
    if (const auto entry = s.perKey.find(perKeyText(code)); entry != s.perKey.end()) {
      profile = entry->second.profileID ? std::string_view(*entry->second.profileID) : profile;
      tone = entry->second.tone;
      gain = entry->second.volume;
    }
  }
  context_.catalog.list(profile);
  const std::vector<fs::path>& samples = context_.catalog.samples(profile, code, down);
  if (samples.empty()) return;
  int64_t variant = 0;
  if (down) {
    variant = static_cast<int64_t>(uniformIndex(context_.random, samples.size()));
    pairedVariants_[pair] = variant;
  } else {
    variant = remembered % static_cast<int64_t>(samples.size());
  }
  if (code == kSpace) gain *= s.spacebarVolume;
  if (s.perKeyFeel && KeyMap::isHome(code)) gain *= 1 - 0.45 * s.homeRowSoftness;
  playFile(samples[static_cast<size_t>(variant)], tone, gain, code, false);
}

void SoundPlayer::playMouse(const MouseClick& click) {
  const AppSettings& s = context_.settings;
  if (!s.enabled || s.muted || s.mouseEffect == "none") return;
  playEffect(s.mouseEffect, click.down(), EffectCategory::Mouse, s.mouseTone, s.mouseVolume,
             click.isPrimary() ? kA : kK, false);
}

const CustomSound* SoundPlayer::customSound(const std::string& effectID) const {
  for (const CustomSound& sound : context_.settings.customSounds) {
    if (sound.id.str() == effectID) return &sound;
  }
  return nullptr;
}

std::string SoundPlayer::customSoundOf(const fs::path& file) const {
  const std::string name = file.filename().string();
  for (const CustomSound& sound : context_.settings.customSounds) {
    if (sound.downFile == name || sound.upFile == name)
      return "\u201c" + sound.name + "\u201d (" + name + ")";
  }
  return name;
}

// Names come from the settings file: only a plain name inside the custom folder is used, never a
// path that climbs out of it.
std::optional<fs::path> SoundPlayer::customFile(const std::string& name) const {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return std::nullopt;
  return customDirectory_ / name;
}

void SoundPlayer::playEffect(const std::string& effectID, bool down, EffectCategory category,
                             const Tone& tone, double volume, uint16_t code, bool preview) {
  if (effectID == "none") return;
  if (const CustomSound* sound = customSound(effectID)) {
    const std::optional<std::string> name = down ? std::optional{sound->downFile} : sound->upFile;
    if (!name) return;
    if (const auto file = customFile(*name)) playFile(*file, tone, volume, code, preview);
    return;
  }
  std::string relative;
  switch (category) {
    case EffectCategory::Mouse:
      if (const auto preset = MousePreset::path(effectID, down)) {
        relative = *preset;
      } else if (effectID == "snappy") {
        relative = numbered("Sounds/snappy/left_%s_%02d.wav", down ? "down" : "up",
                            uniformIndex(context_.random, 48) + 1);
      } else if (effectID == "tick" && down) {
        relative = "Sounds/tick_" + std::to_string(uniformIndex(context_.random, 7) + 1) + ".wav";
      } else {
        return;
      }
      break;
    case EffectCategory::Enter:
      if (!down) return;
      relative = effectID + ".mp3";
      break;
  }
  playFile(root_ / relative, tone, volume, code, preview);
}

void SoundPlayer::previewEffect(EffectCategory category, const std::string& effectID) {
  pendingEffectPreview_.reset();
  context_.voices.stopEffectPreviews();
  const AppSettings& s = context_.settings;
  const bool enter = category == EffectCategory::Enter;
  const Tone tone = enter ? s.enterTone : s.mouseTone;
  const double volume = enter ? s.enterVolume : s.mouseVolume;
  const uint16_t code = enter ? kReturn : kA;
  if (const CustomSound* sound = customSound(effectID)) {
    if (const auto file = customFile(sound->downFile)) {
      pendingEffectPreview_ = EffectPreview{*file, tone, volume, code, epoch_};
      fulfillEffectPreview();
    }
    return;
  }
  playEffect(effectID, true, category, tone, volume, code, true);
}

void SoundPlayer::cancelEffectPreview() {
  pendingEffectPreview_.reset();
  context_.voices.stopEffectPreviews();
}

void SoundPlayer::fulfillEffectPreview() {
  if (!pendingEffectPreview_) return;
  if (pendingEffectPreview_->epoch != epoch_) {
    pendingEffectPreview_.reset();
    return;
  }
  const EffectPreview preview = *pendingEffectPreview_;
  if (const PcmPtr ready = customBank_.value(ToneDSP::cacheKey(preview.url.native(), preview.tone))) {
    pendingEffectPreview_.reset();
    playBuffer(ready, preview.gain, preview.code, true);
    return;
  }
  prepareCustom(preview.url, preview.tone, std::nullopt, 0);
}

void SoundPlayer::feedback(std::string_view name) {
  playFile(root_ / (std::string(name) + ".mp3"), Tone{}, 0.25, kK, false);
}

void SoundPlayer::previewFarSideThump() {
  const std::vector<fs::path>& samples = context_.catalog.samples(context_.settings.profileID, kA, true);
  if (!samples.empty()) playFile(samples.front(), Tone{0.03, 0.65}, 0.5, kL, false);
}

// A recording of the bank is shaped once per tone and kept; a custom file plays from its own cache
// once prepared, and is prepared (playing when ready, unless late) otherwise.
void SoundPlayer::playFile(const fs::path& file, const Tone& tone, double gain, uint16_t code,
                           bool effectPreview) {
  if (!context_.graph.built()) return;
  const std::string& path = file.native();
  const PcmPtr* recording = context_.bank.use(path);
  if (recording == nullptr && !context_.bank.decoding()) {
    if (auto failures = context_.bank.takeFailures()) hooks_.reportError(std::move(*failures));
  }
  if (recording != nullptr) {
    const std::string key = ToneDSP::cacheKey(path, tone);
    PcmPtr shaped = toneBank_.value(key);
    if (!shaped) {
      shaped = ToneDSP::render(*recording, tone);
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

void SoundPlayer::playBuffer(const PcmPtr& buffer, double gain, uint16_t code, bool effectPreview) {
  EngineGraph& graph = context_.graph;
  if (!graph.isRunning()) {
    if (!graph.mayStart()) return;  // the output is down: this sound is dropped quietly
    if (const std::error_code error = graph.start()) {
      hooks_.reportError("Audio playback failed: " + error.message());
      return;
    }
  }
  if (context_.voices.start(buffer, placement(gain, code), effectPreview)) graph.noteSound();
}

VoicePool::Placement SoundPlayer::placement(double gain, uint16_t code) const {
  const AppSettings& s = context_.settings;
  VoicePool::Placement placed;
  // !(v > 0) also catches NaN, which std::clamp would pass through.
  const double v = gain * s.volume * (s.allowLoud ? 1.0 : 0.65);
  placed.volume = !(v > 0) ? 0.0f : static_cast<float>(std::min(v, 1.0));
  if (!s.spatial) {
    placed.rendering = Rendering::EqualPowerPanning;
    placed.position = {0, 0, -1};
    return placed;
  }
  placed.rendering = s.spatialHighQuality ? Rendering::HRTFHQ : Rendering::HRTF;
  if (s.eightD) {
    // In double: at 8e8 seconds a float angle would be noise.
    const double t = context_.clock.wallSince2001();
    placed.position = {static_cast<float>(1.2 * std::sin(0.7 * t)), 0,
                       static_cast<float>(1.2 * std::cos(0.7 * t))};
    return placed;
  }
  const auto [kx, ky] = KeyMap::position(code);
  placed.position = {static_cast<float>((2 * s.spatialWidth + 0.5) * kx), static_cast<float>(-0.3 * ky),
                     -0.8f};
  return placed;
}

void SoundPlayer::prepareCustom(const fs::path& file, const Tone& tone, std::optional<double> gain,
                                uint16_t code) {
  const std::string key = ToneDSP::cacheKey(file.native(), tone);
  if (customBank_.value(key)) return;
  if (pendingCustom_.size() >= kMaxPendingPreparations) return;
  if (!pendingCustom_.insert(key).second) return;
  hooks_.reportPreparation(true);
  const int64_t epoch = epoch_;
  const double requested = context_.clock.uptime();
  // The player lives as long as the engine `owner` names, which is checked before it is reached.
  preparationQueue_.async([owner = hooks_.owner(), player = this, mailbox = mailbox_, decode = decode_, file,
                           tone, key, gain, code, epoch, requested] {
    auto decoded = decode(file);
    Result<PcmPtr, AudioError> result =
        decoded ? Result<PcmPtr, AudioError>(ToneDSP::render(decoded.value(), tone)) : decoded.error();
    if (owner.expired()) return;
    mailbox->post(
        [owner, player, file, key, result = std::move(result), gain, code, epoch, requested]() mutable {
          if (const auto alive = owner.lock()) {
            player->preparationFinished(file, key, std::move(result), gain, code, epoch, requested);
          }
        });
  });
}

void SoundPlayer::preparationFinished(const fs::path& file, const std::string& key,
                                      Result<PcmPtr, AudioError> result, std::optional<double> gain,
                                      uint16_t code, int64_t epoch, double requested) {
  pendingCustom_.erase(key);
  hooks_.reportPreparation(!pendingCustom_.empty());
  if (!result) {
    if (pendingEffectPreview_ &&
        ToneDSP::cacheKey(pendingEffectPreview_->url.native(), pendingEffectPreview_->tone) == key) {
      pendingEffectPreview_.reset();
    }
    hooks_.reportError("Audio could not be prepared for " + customSoundOf(file) + ": " +
                       result.error().description());
  } else {
    customBank_.insert(result.value(), key);
    if (gain && epoch == epoch_ && context_.clock.uptime() - requested < kLateSeconds) {
      playBuffer(result.value(), *gain, code, false);
    }
  }
  fulfillEffectPreview();
}

void SoundPlayer::report(DiagnosticsSnapshot& snapshot) const {
  snapshot["pairedKeyCount"] = static_cast<int64_t>(pairedVariants_.size());
  snapshot["toneCacheEntries"] = static_cast<int64_t>(toneBank_.count());
  snapshot["toneCacheBytes"] = toneBank_.bytes();
  snapshot["customCacheBytes"] = customBank_.bytes();
  snapshot["pendingCustomPreparations"] = static_cast<int64_t>(pendingCustom_.size());
  snapshot["meanQueueDelayMs"] =
      queueDelayTotal_ / static_cast<double>(queuedKeyEvents_ < 2 ? 1 : queuedKeyEvents_);
  snapshot["maxQueueDelayMs"] = queueDelayMax_;
}

}  // namespace plinkhaven
