#include "ui/common/MotionPreference.hpp"

#include "ui/common/GSettingsMotion.hpp"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QJSEngine>
#include <QStandardPaths>

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.gnome.desktop.interface");
const QString kKey = QStringLiteral("enable-animations");

MotionPreference* gInstance = nullptr;

// Older portals wrap the value in a second variant.
QVariant unwrapped(QVariant value) {
  while (value.userType() == qMetaTypeId<QDBusVariant>()) {
    value = qvariant_cast<QDBusVariant>(value).variant();
  }
  return value;
}

MotionAnswer fromEnableAnimations(const QVariant& value) {
  if (value.userType() != QMetaType::Bool) return std::nullopt;
  return !value.toBool();
}

MotionAnswer kdeglobalsFile() {
  const QString path =
      QStandardPaths::locate(QStandardPaths::GenericConfigLocation, QStringLiteral("kdeglobals"));
  if (path.isEmpty()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray text = file.read(1 << 20);
  return kdeglobalsAnswer(std::string_view(text.constData(), static_cast<size_t>(text.size())));
}

}  // namespace

MotionPreference::MotionPreference(QDBusConnection bus, std::vector<Source> fallbacks, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), fallbacks_(std::move(fallbacks)) {
  if (!bus_.isConnected()) {
    askFallbacks();
    return;
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettings, QStringLiteral("Read"));
  call << kGroup << kKey;
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kPortalTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
    finished->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *finished;
    const MotionAnswer answer =
        reply.isValid() ? fromEnableAnimations(unwrapped(reply.value().variant())) : std::nullopt;
    if (!answer) {
      askFallbacks();
      return;
    }
    setReduced(*answer);
    bus_.connect(kPortalService, kPortalPath, kSettings, QStringLiteral("SettingChanged"), this,
                 SLOT(onSettingChanged(QString, QString, QDBusVariant)));
  });
}

std::vector<MotionPreference::Source> MotionPreference::desktopSources() {
  return {&gsettingsMotionAnswer, &kdeglobalsFile};
}

void MotionPreference::askFallbacks() {
  std::vector<MotionAnswer> answers;
  for (const Source& source : fallbacks_) {
    answers.push_back(source());
    if (answers.back()) break;
  }
  setReduced(reduceMotion(answers));
}

void MotionPreference::onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
  if (group != kGroup || key != kKey) return;
  if (const MotionAnswer answer = fromEnableAnimations(unwrapped(value.variant()))) setReduced(*answer);
}

void MotionPreference::setReduced(bool reduced) {
  if (reduced == reduced_) return;
  reduced_ = reduced;
  Q_EMIT reducedChanged();
}

void MotionPreference::setInstance(MotionPreference* instance) { gInstance = instance; }

MotionPreference* MotionPreference::instance() { return gInstance; }

MotionPreference* MotionPreference::create(QQmlEngine*, QJSEngine*) {
  // Owned by whoever made it (the engine's installer or a test), never by QML.
  QJSEngine::setObjectOwnership(gInstance, QJSEngine::CppOwnership);
  return gInstance;
}
