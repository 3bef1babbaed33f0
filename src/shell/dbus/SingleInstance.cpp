#include "shell/dbus/SingleInstance.hpp"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QLoggingCategory>

namespace plinkhaven {

namespace {

Q_LOGGING_CATEGORY(lcInstance, "plinkhaven.instance")

}  // namespace

SingleInstance::SingleInstance(QDBusConnection bus, QString serviceName, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), serviceName_(std::move(serviceName)) {}

SingleInstance::Claim SingleInstance::claim() {
  if (!bus_.isConnected() || bus_.interface() == nullptr) {
    qCInfo(lcInstance) << "no session bus; a second launch will not find this one";
    return Claim::NoBus;
  }
  if (!bus_.registerObject(kObjectPath, this, QDBusConnection::ExportScriptableSlots)) {
    qCWarning(lcInstance) << "could not export Reopen:" << bus_.lastError().message();
  }
  const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
      bus_.interface()->registerService(serviceName_, QDBusConnectionInterface::DontQueueService,
                                        QDBusConnectionInterface::DontAllowReplacement);
  if (!reply.isValid()) {
    qCWarning(lcInstance) << "could not ask for" << serviceName_ << ":" << reply.error().message();
    bus_.unregisterObject(kObjectPath);
    return Claim::NoBus;
  }
  if (reply.value() == QDBusConnectionInterface::ServiceRegistered) return Claim::Primary;

  bus_.unregisterObject(kObjectPath);
  const QDBusMessage call = QDBusMessage::createMethodCall(serviceName_, kObjectPath, kInterface, "Reopen");
  const QDBusMessage answer = bus_.call(call, QDBus::Block, kReopenTimeoutMs);
  if (answer.type() == QDBusMessage::ReplyMessage) return Claim::Reopened;
  qCWarning(lcInstance) << "the running instance did not reopen:" << answer.errorMessage();
  return Claim::ReopenFailed;
}

void SingleInstance::Reopen() { emit reopenRequested(); }

std::optional<int> SingleInstance::exitCodeAfter(Claim claim) {
  switch (claim) {
    case Claim::Reopened:
      return 0;
    case Claim::ReopenFailed:
      return 1;
    case Claim::Primary:
    case Claim::NoBus:
      break;
  }
  return std::nullopt;
}

}  // namespace plinkhaven
