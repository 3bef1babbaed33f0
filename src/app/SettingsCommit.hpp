// The settings as a part of the state sees them: the current record, the one commit that changes
// it, and each publication. The central state implements it. Main thread only.
#pragma once

#include "settings/AppSettings.hpp"

#include <QMetaObject>

#include <functional>

class QObject;

namespace plinkhaven {

class SettingsCommit {
 public:
  virtual const AppSettings& settings() const = 0;
  /// Applies `change` to a copy of the settings, validates, publishes, then runs the side effects.
  virtual void updateSettings(const std::function<void(AppSettings&)>& change) = 0;
  /// Calls `published` after every publication, changed or not, for as long as `context` lives.
  virtual QMetaObject::Connection onPublished(const QObject* context,
                                              std::function<void()> published) const = 0;

 protected:
  ~SettingsCommit() = default;
};

}  // namespace plinkhaven
