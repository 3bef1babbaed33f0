// The central state as the view models read it, one narrow seam per concern, so a model binds only
// what it uses and its tests can hand it fakes. The settings themselves come through SettingsCommit.
// Main thread.
#pragma once

#include <QMetaObject>

#include <functional>
#include <string>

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

}  // namespace plinkhaven::ui
