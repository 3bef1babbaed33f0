// The sound engine as the rest of the program sees it. Every operation may be called from any thread,
// returns at once and does its work on the engine's own serial queue; the engine's callbacks (error
// text, decoded-sample count, output status, preparation flag) are handed to the constructor of the
// implementation.
#pragma once

#include "audio/FeedbackSound.hpp"
#include "audio/KeyPress.hpp"
#include "audio/MouseClick.hpp"
#include "settings/EffectCategory.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace plinkhaven {

struct AppSettings;

/// The 17-key diagnostics map; nlohmann's object keeps its keys sorted.
using DiagnosticsSnapshot = nlohmann::json;

class IAudioService {
 public:
  virtual ~IAudioService() = default;

  /// Hands the engine a copy of the validated settings.
  virtual void update(const AppSettings& settings) = 0;
  /// Stops every sounding voice.
  virtual void stop() = 0;
  /// Stops the voices and pauses the engine; `done` (may be empty) runs on the engine queue afterwards.
  virtual void suspend(std::function<void()> done) = 0;
  /// Forgets the key pairings and builds the graph again on the output now chosen.
  virtual void recover() = 0;

  /// One key press or release. The system-uptime stamp is taken on the caller's thread.
  virtual void playKey(const KeyPress& key) = 0;
  /// One mouse-button press or release.
  virtual void playMouse(const MouseClick& click) = 0;
  virtual void feedback(FeedbackSound sound) = 0;
  /// Listener orientation in degrees, applied unchanged.
  virtual void setHead(float yawDegrees, float pitchDegrees, float rollDegrees) = 0;

  /// Auditions a mouse or Return effect of `category`: built-in id or custom UUID text.
  virtual void previewEffect(EffectCategory category, const std::string& effectID) = 0;
  virtual void cancelEffectPreview() = 0;
  virtual void previewFarSideThump() = 0;

  /// The completion runs on the engine queue, never on the main thread; never runs if the engine is gone.
  virtual void diagnostics(std::function<void(const DiagnosticsSnapshot&)> completion) = 0;
};

}  // namespace plinkhaven
