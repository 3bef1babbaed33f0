// The process's one connection to a sound server through libpulse: one threaded mainloop and one
// context, shared by the output stream and the device listing. The listing is read when asked for
// after the server announced a change, not at each announcement: every cork and uncork of our own
// stream announces a change of its sink. A lost or hung connection is replaced by the next call
// that needs it. Every member runs under the mainloop lock unless it says otherwise; callbacks
// arrive on libpulse's thread with the lock held.
#pragma once

#include "audio/AudioDevices.hpp"
#include "audio/pulse/PulseHandles.hpp"

#include <pulse/pulseaudio.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plinkhaven {

struct PulseListing {
  std::string serverName;  ///< how the server names itself
  std::string defaultSink;
  std::vector<SinkInfo> sinks;
};

class PulseConnection {
 public:
  /// Told about the connection's events; called on libpulse's thread, lock held.
  class Listener {
   public:
    /// The context failed: the server went away or refused us.
    virtual void connectionLost() = 0;
    /// An event of the subscription (sinks, cards, the server).
    virtual void serverEvent(pa_subscription_event_type_t type, uint32_t index) = 0;

   protected:
    ~Listener() = default;
  };

  /// Holds the mainloop lock for its scope. Not on libpulse's own thread.
  class Lock {
   public:
    explicit Lock(PulseConnection& connection);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    pa_threaded_mainloop* loop_;
  };

  /// The connection to `server` (empty: where libpulse looks by itself) that every caller in this
  /// process shares while any holds it. Any thread; not blocking.
  static std::shared_ptr<PulseConnection> shared(const std::string& server);

  ~PulseConnection();
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;

  pa_threaded_mainloop* loop() const { return loop_.get(); }
  pa_mainloop_api* api() const;
  /// The current context; may be failed or still connecting.
  pa_context* context() const { return context_.get(); }

  /// Lock held. Connects when there is no good context (or the last attempt hangs) and waits up to
  /// `timeoutMs` for it: 0 when ready, else the server's error number.
  int ready(int timeoutMs);
  /// Lock held. Waits until `settled()` holds or `timeoutMs` passed; false on time-out.
  bool waitUntil(const std::function<bool()>& settled, int timeoutMs);

  /// Lock held. Listeners are not owned; remove one before it goes.
  void add(Listener& listener);
  void remove(Listener& listener);

  /// Moves with every announcement of the server and every change of the connection; nothing while
  /// not connected. Any thread, without the lock.
  std::optional<uint64_t> changes() const;

  /// The listing as the server last announced it; connects if needed and waits up to `timeoutMs`.
  /// Takes the lock itself. Nothing when no server answers.
  std::optional<PulseListing> listing(int timeoutMs);

  struct Query;  // one reading of the listing

 private:
  explicit PulseConnection(std::string server);
  void connect();
  void disconnect();
  void read();
  void answered();
  static void onState(pa_context* context, void* self);
  static void onEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* self);

  std::string server_;
  PulseLoop loop_;  // outlives everything made on it
  PulseContext context_;
  pa_usec_t attemptAt_ = 0;  // when the current context began to connect
  std::vector<Listener*> listeners_;
  std::unique_ptr<Query> query_;
  bool stale_ = true;  // a change was announced since the listing was last read
  std::atomic<uint64_t> changes_{0};
  std::atomic<bool> connected_{false};
  std::optional<PulseListing> listing_;
};

}  // namespace plinkhaven
