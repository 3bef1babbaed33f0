// A D-Bus service for a test, served from a thread of its own so that the test's main thread may
// block on the program under test (or on Qt's own blocking calls) without starving it.
#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace plinkhaven {

/// Owns "org.kde.StatusNotifierWatcher" with a host registered; counts item registrations and
/// keeps the names items registered.
class FakeStatusNotifierWatcher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered SCRIPTABLE true)
  Q_PROPERTY(int ProtocolVersion READ protocolVersion SCRIPTABLE true)

 public:
  bool hostRegistered() const { return true; }
  int protocolVersion() const { return 0; }
  std::atomic<int> registrations{0};
  QStringList items() const {
    const std::lock_guard lock(mutex_);
    return items_;
  }

 public slots:
  Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString& service) {
    const std::lock_guard lock(mutex_);
    items_.append(service);
    ++registrations;
  }
  Q_SCRIPTABLE void RegisterStatusNotifierHost(const QString&) {}

 signals:
  Q_SCRIPTABLE void StatusNotifierHostRegistered();

 private:
  mutable std::mutex mutex_;
  QStringList items_;
};

/// Answers the running instance's Reopen(), counting the calls.
class FakeRunningInstance : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "com.northvale.Plinkhaven.Instance")

 public:
  std::atomic<int> reopens{0};

 public slots:
  Q_SCRIPTABLE void Reopen() { ++reopens; }
};

/// Serves `object` (made and living in the thread) at `path` and owns `service` while it exists.
/// A null object owns the name alone.
template <typename Object>
class BusService {
 public:
  BusService(const std::string& address, const QString& service, const QString& path,
             bool withObject = true) {
    thread_.reset(QThread::create([this, address, service, path, withObject] {
      QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(address), service + "-test");
      std::unique_ptr<Object> object;
      bool ok = bus.isConnected();
      if (ok && withObject) {
        object = std::make_unique<Object>();
        ok = bus.registerObject(path, object.get(),
                                QDBusConnection::ExportScriptableSlots |
                                    QDBusConnection::ExportScriptableSignals |
                                    QDBusConnection::ExportScriptableProperties);
      }
      ok = ok &&
           bus.interface()->registerService(service).value() == QDBusConnectionInterface::ServiceRegistered;
      {
        const std::lock_guard lock(mutex_);
        object_ = object.get();
        ready_ = true;
        ok_ = ok;
      }
      ready.notify_all();
      QEventLoop loop;  // ended by QThread::quit()
      loop.exec();
      {
        const std::lock_guard lock(mutex_);
        object_ = nullptr;
      }
      object.reset();
      QDBusConnection::disconnectFromBus(service + "-test");
    }));
    thread_->start();
    std::unique_lock lock(mutex_);
    ready.wait(lock, [this] { return ready_; });
  }
  ~BusService() {
    thread_->quit();
    thread_->wait();
  }

  bool ok() const { return ok_; }
  Object* object() const { return object_; }

 private:
  std::unique_ptr<QThread> thread_;
  std::mutex mutex_;
  std::condition_variable ready;
  bool ready_ = false;
  bool ok_ = false;
  Object* object_ = nullptr;
};

}  // namespace plinkhaven
