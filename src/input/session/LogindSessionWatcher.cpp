#include "input/session/LogindSessionWatcher.hpp"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <utility>

namespace plinkhaven {

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kUser = QStringLiteral("org.freedesktop.login1.User");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

}  // namespace

LogindSessionWatcher::LogindSessionWatcher(QDBusConnection bus, Identity identity, Report report)
    : bus_(std::move(bus)), identity_(std::move(identity)), report_(std::move(report)) {
  if (!bus_.isConnected()) return;  // no system bus: no session to follow
  call(
      kManagerPath, kManager, QStringLiteral("GetSessionByPID"), {static_cast<uint>(identity_.pid)},
      [this](const QDBusMessage& reply) {
        follow(reply.arguments().value(0).value<QDBusObjectPath>().path());
      },
      [this] { bySessionID(); });
}

LogindSessionWatcher::~LogindSessionWatcher() = default;

void LogindSessionWatcher::call(const QString& path, const QString& interface, const QString& method,
                                const QVariantList& args, std::function<void(const QDBusMessage&)> onReply,
                                std::function<void()> onError) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
  message.setArguments(args);
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [onReply = std::move(onReply), onError = std::move(onError)](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusMessage reply = w->reply();
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
              onReply(reply);
            } else if (onError) {
              onError();
            }
          });
}

void LogindSessionWatcher::bySessionID() {
  if (identity_.sessionID.empty()) {
    byUserDisplay();
    return;
  }
  call(
      kManagerPath, kManager, QStringLiteral("GetSession"), {QString::fromStdString(identity_.sessionID)},
      [this](const QDBusMessage& reply) {
        follow(reply.arguments().value(0).value<QDBusObjectPath>().path());
      },
      [this] { byUserDisplay(); });
}

void LogindSessionWatcher::byUserDisplay() {
  call(
      kManagerPath, kManager, QStringLiteral("GetUser"), {static_cast<uint>(identity_.uid)},
      [this](const QDBusMessage& reply) {
        const QString user = reply.arguments().value(0).value<QDBusObjectPath>().path();
        call(
            user, kProperties, QStringLiteral("Get"), {kUser, QStringLiteral("Display")},
            [this](const QDBusMessage& display) {
              // Display is a (session id, object path) pair; "/" means the user has none.
              const QDBusArgument arg =
                  display.arguments().value(0).value<QDBusVariant>().variant().value<QDBusArgument>();
              QString id;
              QDBusObjectPath path;
              arg.beginStructure();
              arg >> id >> path;
              arg.endStructure();
              follow(path.path());
            },
            [this] { follow({}); });
      },
      [this] { follow({}); });
}

void LogindSessionWatcher::follow(const QString& sessionPath) {
  if (sessionPath.isEmpty() || sessionPath == QStringLiteral("/")) {
    if (report_) report_(std::nullopt);
    return;
  }
  path_ = sessionPath;
  // Naming the service makes QtDBus match only signals from the name's current owner.
  bus_.connect(kService, path_, kProperties, QStringLiteral("PropertiesChanged"), this,
               SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
  readAll();
}

void LogindSessionWatcher::readAll() {
  call(path_, kProperties, QStringLiteral("GetAll"), {kSession},
       [this](const QDBusMessage& reply) { apply(qdbus_cast<QVariantMap>(reply.arguments().value(0))); }, {});
}

void LogindSessionWatcher::onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                               const QStringList& invalidated) {
  if (interface != kSession) return;
  apply(changed);
  if (invalidated.contains(QStringLiteral("LockedHint")) || invalidated.contains(QStringLiteral("Active")))
    readAll();
}

void LogindSessionWatcher::apply(const QVariantMap& properties) {
  if (const auto it = properties.find(QStringLiteral("LockedHint")); it != properties.end())
    state_.locked = it->toBool();
  if (const auto it = properties.find(QStringLiteral("Active")); it != properties.end())
    state_.active = it->toBool();
  if (report_) report_(state_);
}

}  // namespace plinkhaven
