// The engine's playback rules: settings updates, keys, mouse clicks, effects, previews, feedback
// and the background preparation of custom sounds. Engine queue only, except the decode step,
// which runs on the preparation queue.
#include "audio/AudioEngine.hpp"

#include "audio/EngineMailbox.hpp"
#include "audio/MousePreset.hpp"
#include "audio/ToneDSP.hpp"
#include "common/Clock.hpp"
#include "common/Random.hpp"
#include "settings/KeyMap.hpp"

#include <cstdio>

namespace plinkhaven {

namespace fs = std::filesystem;

namespace {

using KeyCode::kA;
using KeyCode::kK;
using KeyCode::kKeypadEnter;
using KeyCode::kL;
using KeyCode::kReturn;
using KeyCode::kSpace;
constexpr size_t kMaxPendingPreparations = 4;

// Plain numeric equality: a value that is not a number never equals anything.
bool sameTone(const Tone& a, const Tone& b) { return a.x == b.x && a.y == b.y; }

std::string numbered(const char* pattern, const char* direction, size_t number) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, direction, static_cast<int>(number));
  return text;
}

}  // namespace

void AudioEngine::update(const AppSettings& settings) {
  const AppSettings previous = std::exchange(configuration_, settings);
  if (previous != configuration_) ++playbackEpoch_;
  if (previous.outputUID != configuration_.outputUID) buildGraph();
  if ((previous.enabled && !configuration_.enabled) || (!previous.muted && configuration_.muted))
    stopVoices();
  if (!sameTone(previous.keyboardTone, configuration_.keyboardTone) ||
      !sameTone(previous.mouseTone, configuration_.mouseTone) ||
      !sameTone(previous.enterTone, configuration_.enterTone)) {
    toneBank_.removeAll();
  }
  // Chosen custom sounds are prepared ahead, so their first use plays at once.
  for (const auto& [effect, tone] : {std::pair{configuration_.mouseEffect, configuration_.mouseTone},
                                     std::pair{configuration_.enterEffect, configuration_.enterTone}}) {
    if (const CustomSound* sound = customSound(effect)) {
      for (const std::optional<std::string>& name : {std::optional{sound->downFile}, sound->upFile}) {
        if (!name) continue;
        if (const auto file = customFile(*name)) prepareCustom(*file, tone, std::nullopt, 0);
      }
    }
  }
}

void AudioEngine::playKey(const KeyPress& key, double stamp) {
  const uint16_t code = key.code;
  const bool down = key.down();
  const bool preview = key.isPreview();
  const double delaySeconds = clock_.uptime() - stamp;
  if (diagnosticsEnabled_) {
    const double delayMs = delaySeconds * 1000;
    queueDelayTotal_ += delayMs;
    queueDelayMax_ = std::max(queueDelayMax_, delayMs);
    ++queuedKeyEvents_;
  }
  const AppSettings s = configuration_;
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
    playEffect(s.enterEffect, down, "enter", s.enterTone, s.enterVolume, code, false);
    return;
  }

  std::string profile = s.profileID;
  Tone tone = s.keyboardTone;
  double gain = 1;
  if (ownSettings) {
    if (const auto entry = s.perKey.find(perKeyText(code)); entry != s.perKey.end()) {
      profile = entry->second.profileID.value_or(s.profileID);
      tone = entry->second.tone;
      gain = entry->second.volume;
    }
  }
  const std::vector<fs::path>& samples = catalog_.samples(profile, code, down);
  if (samples.empty()) return;
  int64_t variant = 0;
  if (down) {
    variant = static_cast<int64_t>(uniformIndex(*random_, samples.size()));
    pairedVariants_[pair] = variant;
  } else {
    variant = remembered % static_cast<int64_t>(samples.size());
  }
  if (code == kSpace) gain *= s.spacebarVolume;
  if (s.perKeyFeel && KeyMap::isHome(code)) gain *= 1 - 0.45 * s.homeRowSoftness;
  playFile(samples[static_cast<size_t>(variant)], tone, gain, code, false);
}

void AudioEngine::playMouse(bool down, int64_t button) {
  const AppSettings& s = configuration_;
  if (!s.enabled || s.muted || s.mouseEffect == "none") return;
  playEffect(s.mouseEffect, down, "mouse", s.mouseTone, s.mouseVolume, button == 0 ? kA : kK, false);
}

const CustomSound* AudioEngine::customSound(const std::string& effectID) const {
  for (const CustomSound& sound : configuration_.customSounds) {
    if (sound.id.str() == effectID) return &sound;
  }
  return nullptr;
}

// Names come from the settings file: only a plain name inside the custom folder is used, never a
// path that climbs out of it.
std::optional<fs::path> AudioEngine::customFile(const std::string& name) const {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return std::nullopt;
  return customDirectory_ / name;
}

void AudioEngine::playEffect(const std::string& effectID, bool down, const std::string& category,
                             const Tone& tone, double volume, uint16_t code, bool preview) {
  if (effectID == "none") return;
  if (const CustomSound* sound = customSound(effectID)) {
    const std::optional<std::string> name = down ? std::optional{sound->downFile} : sound->upFile;
    if (!name) return;
    if (const auto file = customFile(*name)) playFile(*file, tone, volume, code, preview);
    return;
  }
  std::string relative;
  if (category == "mouse") {
    if (const auto preset = MousePreset::path(effectID, down)) {
      relative = *preset;
    } else if (effectID == "snappy") {
      relative =
          numbered("Sounds/snappy/left_%s_%02d.wav", down ? "down" : "up", uniformIndex(*random_, 48) + 1);
    } else if (effectID == "tick" && down) {
      relative = "Sounds/tick_" + std::to_string(uniformIndex(*random_, 7) + 1) + ".wav";
    } else {
      return;
    }
  } else {
    if (!down) return;
    relative = effectID + ".mp3";
  }
  playFile(root_ / relative, tone, volume, code, preview);
}

void AudioEngine::previewEffect(const std::string& effectID, const std::string& category) {
  pendingEffectPreview_.reset();
  stopEffectPreviewVoices();
  const bool enter = category == "enter";
  const Tone tone = enter ? configuration_.enterTone : configuration_.mouseTone;
  const double volume = enter ? configuration_.enterVolume : configuration_.mouseVolume;
  const uint16_t code = enter ? kReturn : kA;
  if (const CustomSound* sound = customSound(effectID)) {
    if (const auto file = customFile(sound->downFile)) {
      pendingEffectPreview_ = EffectPreview{*file, tone, volume, code, playbackEpoch_};
      fulfillEffectPreview();
    }
    return;
  }
  playEffect(effectID, true, category, tone, volume, code, true);
}

void AudioEngine::cancelEffectPreview() {
  pendingEffectPreview_.reset();
  stopEffectPreviewVoices();
}

// A voice reused since the preview started belongs to another sound now and keeps playing.
void AudioEngine::stopEffectPreviewVoices() {
  for (const auto& [voice, generation] : effectPreviewVoices_) {
    if (generation == voiceGeneration_[static_cast<size_t>(voice)]) stopVoice(voice);
  }
  effectPreviewVoices_.clear();
}

void AudioEngine::fulfillEffectPreview() {
  if (!pendingEffectPreview_) return;
  if (pendingEffectPreview_->epoch != playbackEpoch_) {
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

void AudioEngine::feedback(std::string_view name) {
  playFile(root_ / (std::string(name) + ".mp3"), Tone{}, 0.25, kK, false);
}

void AudioEngine::previewFarSideThump() {
  const std::vector<fs::path>& samples = catalog_.samples(configuration_.profileID, kA, true);
  if (!samples.empty()) playFile(samples.front(), Tone{0.03, 0.65}, 0.5, kL, false);
}

void AudioEngine::prepareCustom(const fs::path& file, const Tone& tone, std::optional<double> gain,
                                uint16_t code) {
  const std::string key = ToneDSP::cacheKey(file.native(), tone);
  if (customBank_.value(key)) return;
  if (pendingCustom_.size() >= kMaxPendingPreparations) return;
  if (!pendingCustom_.insert(key).second) return;
  reportPreparation(true);
  const int64_t epoch = playbackEpoch_;
  const double requested = clock_.uptime();
  preparationQueue_.async([weak = weak_from_this(), mailbox = mailbox_, decode = decode_, file, tone, key,
                           gain, code, epoch, requested] {
    auto decoded = decode(file);
    Result<PcmPtr, AudioError> result =
        decoded ? Result<PcmPtr, AudioError>(ToneDSP::render(decoded.value(), tone)) : decoded.error();
    if (weak.expired()) return;
    mailbox->post([weak, key, result = std::move(result), gain, code, epoch, requested]() mutable {
      if (auto engine = weak.lock()) {
        engine->preparationFinished(key, std::move(result), gain, code, epoch, requested);
      }
    });
  });
}

void AudioEngine::preparationFinished(const std::string& key, Result<PcmPtr, AudioError> result,
                                      std::optional<double> gain, uint16_t code, int64_t epoch,
                                      double requested) {
  pendingCustom_.erase(key);
  reportPreparation(!pendingCustom_.empty());
  if (!result) {
    if (pendingEffectPreview_ &&
        ToneDSP::cacheKey(pendingEffectPreview_->url.native(), pendingEffectPreview_->tone) == key) {
      pendingEffectPreview_.reset();
    }
    reportError("Audio could not be prepared: " + result.error().description());
  } else {
    customBank_.insert(result.value(), key);
    if (gain && epoch == playbackEpoch_ && clock_.uptime() - requested < kLateSeconds) {
      playBuffer(result.value(), *gain, code, false);
    }
  }
  fulfillEffectPreview();
}

}  // namespace plinkhaven
