// The central state as the view models read it, one narrow seam per concern, so a model binds only
// what it uses and its tests can hand it fakes. The settings themselves come through SettingsCommit.
// Main thread.
#pragma once

#include <QMetaObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "common/Clock.hpp"
#include "common/OneShotTimer.hpp"
#include "ui/common/SoundStatus.hpp"

class QObject;

namespace plinkhaven::ui {

/// What the sound status is decided from, and when it may have changed.
struct StatusSource {
  virtual ~StatusSource() = default;
  virtual StatusInputs statusInputs() const = 0;
  /// Calls `changed` whenever an input may have changed, for as long as `context` lives.
  virtual QMetaObject::Connection onStatusChanged(const QObject* context,
                                                  std::function<void()> changed) const = 0;
};

/// The input's state: access, health, secure input, and a shortcut being recorded.
struct InputStatus {
  virtual ~InputStatus() = default;
  virtual bool permission() const = 0;
  virtual bool monitoring() const = 0;
  virtual bool secureInput() const = 0;
  virtual bool recordingShortcut() const = 0;
  /// Calls `changed` whenever access, health or secure input may have changed.
  virtual QMetaObject::Connection onInputChanged(const QObject* context,
                                                 std::function<void()> changed) const = 0;
  virtual QMetaObject::Connection onRecordingChanged(const QObject* context,
                                                     std::function<void()> changed) const = 0;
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

/// The keys down now, by typing or by a running preview.
struct HeldKeySource {
  virtual ~HeldKeySource() = default;
  virtual std::set<uint16_t> held() const = 0;
  virtual QMetaObject::Connection onHeldChanged(const QObject* context,
                                                std::function<void()> changed) const = 0;
};

/// The time of the main thread, for views that space or delay what they play.
struct ViewTimers {
  virtual ~ViewTimers() = default;
  virtual Clock& clock() const = 0;
  virtual std::unique_ptr<OneShotTimer> makeTimer() const = 0;
};

}  // namespace plinkhaven::ui
