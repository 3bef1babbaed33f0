// Whether the desktop asks for reduced motion, as one property every view binds to. The desktop
// portal answers first (and reports changes); when it cannot, GSettings, then KDE's settings file.
// Main thread.
#pragma once

#include "ui/common/MotionRules.hpp"

#include <QtQml/qqmlregistration.h>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

#include <functional>
#include <vector>

class QQmlEngine;
class QJSEngine;

class MotionPreference final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool reduced READ reduced NOTIFY reducedChanged)

 public:
  /// A source asked after the portal: its answer, read synchronously.
  using Source = std::function<MotionAnswer()>;
  /// How long the portal may take to answer before the other sources are asked.
  static constexpr int kPortalTimeoutMs = 1000;

  /// Asks the portal on `bus` (not at all when it is not connected), then `fallbacks` in order.
  /// Until an answer arrives, views animate.
  MotionPreference(QDBusConnection bus, std::vector<Source> fallbacks, QObject* parent = nullptr);

  /// GSettings, then kdeglobals.
  static std::vector<Source> desktopSources();

  /// The instance QML sees; set once before the first view loads (ui::installEngine or a test).
  static void setInstance(MotionPreference* instance);
  static MotionPreference* instance();
  static MotionPreference* create(QQmlEngine* engine, QJSEngine* js);

  bool reduced() const { return reduced_; }

 Q_SIGNALS:
  void reducedChanged();

 private Q_SLOTS:
  void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

 private:
  void askFallbacks();
  void setReduced(bool reduced);

  QDBusConnection bus_;
  std::vector<Source> fallbacks_;
  bool reduced_ = false;
};
