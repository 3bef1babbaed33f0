// The central state as the view models read it, one narrow seam per concern, so a model binds only
// what it uses and its tests can hand it fakes. The settings themselves come through SettingsCommit.
// Main thread.
#pragma once

#include <QMetaObject>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/FeedbackSound.hpp"
#include "common/Clock.hpp"
#include "common/OneShotTimer.hpp"
#include "settings/EffectCategory.hpp"
#include "ui/common/SoundStatus.hpp"

class QObject;
class QString;
class QUrl;

namespace plinkhaven {
class TypingActivity;
struct Favorite;
struct SwitchProfile;
}  // namespace plinkhaven

namespace plinkhaven::ui {

/// What the sound status is decided from, and when it may have changed.
struct StatusSource {
  virtual ~StatusSource() = default;
  virtual StatusInputs statusInputs() const = 0;
  /// Calls `changed` whenever an input may have changed, for as long as `context` lives.
  virtual QMetaObject::Connection onStatusChanged(const QObject* context,
                                                  std::function<void()> changed) const = 0;
};

/// The input's state: access, health, secure input, a shortcut being recorded, and the events seen.
struct InputStatus {
  virtual ~InputStatus() = default;
  virtual bool permission() const = 0;
  virtual bool monitoring() const = 0;
  virtual bool secureInput() const = 0;
  /// Part of the health: password fields can be told apart.
  virtual bool passwordFieldsRecognised() const = 0;
  virtual bool recordingShortcut() const = 0;
  virtual int64_t eventCount() const = 0;
  /// Calls `changed` whenever access, health or secure input may have changed.
  virtual QMetaObject::Connection onInputChanged(const QObject* context,
                                                 std::function<void()> changed) const = 0;
  virtual QMetaObject::Connection onRecordingChanged(const QObject* context,
                                                     std::function<void()> changed) const = 0;
  virtual QMetaObject::Connection onEventCounted(const QObject* context,
                                                 std::function<void()> changed) const = 0;
};

/// The keys held now (by typing or a preview) and the recent typing.
struct KeyActivity {
  virtual ~KeyActivity() = default;
  virtual std::set<uint16_t> held() const = 0;
  virtual const TypingActivity& activity() const = 0;
  virtual QMetaObject::Connection onHeldChanged(const QObject* context,
                                                std::function<void()> changed) const = 0;
  /// The recent keys or the combo count changed: a key down, a reset; never a key up.
  virtual QMetaObject::Connection onActivityChanged(const QObject* context,
                                                    std::function<void()> changed) const = 0;
};

/// The switch profiles in display order, and the actions that choose one: each commits and plays.
struct SwitchChoice {
  virtual ~SwitchChoice() = default;
  /// In display order for the settings last published.
  virtual const std::vector<SwitchProfile>& profiles() const = 0;
  virtual void selectProfile(const QString& id) = 0;
  /// Saves the current sound as a favourite, or removes the favourite it is.
  virtual void toggleFavorite() = 0;
  virtual void applyFavorite(const Favorite& favorite) = 0;
};

/// The sounds a view plays on request, after its commit.
struct SoundPreviews {
  virtual ~SoundPreviews() = default;
  virtual void feedback(FeedbackSound sound) = 0;
  virtual void previewEffect(EffectCategory category, const std::string& id) = 0;
  /// Plays the key with its own settings.
  virtual void previewKey(uint16_t code) = 0;
};

/// Whether an update check can start now; none without an update controller.
struct UpdateCheck {
  virtual ~UpdateCheck() = default;
  virtual bool canCheckForUpdates() const = 0;
  virtual QMetaObject::Connection onCanCheckChanged(const QObject* context,
                                                    std::function<void()> changed) const = 0;
};

/// The program's files, and what the desktop opens for it.
struct Desktop {
  virtual ~Desktop() = default;
  virtual const std::filesystem::path& resources() const = 0;
  /// Opens `file` in the desktop's viewer; a failure is the viewer's to report.
  virtual void openFile(const QUrl& file) = 0;
  virtual void openPermissionSettings() = 0;
};

/// The settings window's frame: the selected tab and the error banner.
struct WindowFrame {
  virtual ~WindowFrame() = default;
  virtual const std::string& selectedTab() const = 0;
  virtual void selectTab(const std::string& tab) = 0;
  virtual QMetaObject::Connection onTabChanged(const QObject* context,
                                               std::function<void()> changed) const = 0;
  virtual void dismissError() = 0;
};

/// The engine's decoding of the sounds: how many samples are ready, and a preparation running.
struct DecodingProgress {
  virtual ~DecodingProgress() = default;
  virtual int64_t decodedSamples() const = 0;
  virtual bool preparingSounds() const = 0;
  virtual QMetaObject::Connection onDecodingChanged(const QObject* context,
                                                    std::function<void()> changed) const = 0;
};

/// The time of the main thread, for views that space or delay what they play.
struct ViewTimers {
  virtual ~ViewTimers() = default;
  virtual Clock& clock() const = 0;
  virtual std::unique_ptr<OneShotTimer> makeTimer() const = 0;
};

}  // namespace plinkhaven::ui
