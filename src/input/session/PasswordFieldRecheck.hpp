// Asks an accessible object, over the accessibility bus, whether it is a password field and whether
// it still has the focus, without waiting: the answer, or the time-out, arrives later through
// GLib's main context, which Qt dispatches. A slow or hung application therefore never stalls the
// thread that handles keys. Main thread only.
#pragma once

#include "common/CHandle.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct DBusConnection;
struct DBusMessage;
struct DBusPendingCall;

namespace plinkhaven {

class PasswordFieldRecheck {
 public:
  enum class Answer {
    Focused,
    NotFocused,
    Gone,      // the object or its application no longer exists
    NoAnswer,  // nothing came back in time
  };

  /// The object `path` of the application `busName` on `bus`, which must be dispatched by GLib's
  /// default context (libatspi's own connection is).
  PasswordFieldRecheck(DBusConnection* bus, std::string busName, std::string path);
  /// Drops a pending question unanswered.
  ~PasswordFieldRecheck() = default;
  PasswordFieldRecheck(const PasswordFieldRecheck&) = delete;
  PasswordFieldRecheck& operator=(const PasswordFieldRecheck&) = delete;

  /// Each question is sent at once and returns; `done` runs later on this thread, at the latest
  /// after `timeoutMs`. Nothing is sent while an earlier question is pending. `done` may destroy
  /// this object.
  /// Whether the object still has the focus.
  void ask(int timeoutMs, std::function<void(Answer)> done);
  /// The object's role (an AtspiRole); none when it gave no answer in time or is gone.
  void askRole(int timeoutMs, std::function<void(std::optional<uint32_t> role)> done);
  bool pending() const { return pending_ != nullptr; }
  /// Whether this is the object `path` of the application `busName`.
  bool is(const std::string& busName, const std::string& path) const {
    return busName == busName_ && path == path_;
  }

 private:
  /// `done` gets the reply (null when none came in time), or `closed` when nothing could be sent.
  void send(const char* method, int timeoutMs, std::function<void(DBusMessage* reply, bool closed)> done);
  static void onReply(DBusPendingCall* call, void* self);
  static void releaseBus(DBusConnection* bus);
  /// Cancels the call, so its notification never runs, and lets go of it.
  static void cancelCall(DBusPendingCall* call);

  CHandle<DBusConnection, &releaseBus> bus_;
  std::string busName_;
  std::string path_;
  CHandle<DBusPendingCall, &cancelCall> pending_;  // goes before the bus
  std::function<void(DBusMessage*, bool)> done_;
};

}  // namespace plinkhaven
