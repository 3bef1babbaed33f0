// Asks a remembered password field, over the accessibility bus, whether it still has the focus,
// without waiting: the answer, or the time-out, arrives later through GLib's main context, which Qt
// dispatches. A slow or hung application therefore never stalls the thread that handles keys.
// Main thread only.
#pragma once

#include <functional>
#include <string>

struct DBusConnection;
struct DBusPendingCall;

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
  ~PasswordFieldRecheck();
  PasswordFieldRecheck(const PasswordFieldRecheck&) = delete;
  PasswordFieldRecheck& operator=(const PasswordFieldRecheck&) = delete;

  /// Sends the question and returns at once; `done` runs later on this thread, at the latest after
  /// `timeoutMs`. Does nothing while an earlier question is pending. `done` may destroy this object.
  void ask(int timeoutMs, std::function<void(Answer)> done);
  bool pending() const { return pending_ != nullptr; }
  /// Whether this is the object `path` of the application `busName`.
  bool is(const std::string& busName, const std::string& path) const {
    return busName == busName_ && path == path_;
  }

 private:
  static void onReply(DBusPendingCall* call, void* self);

  DBusConnection* bus_;
  std::string busName_;
  std::string path_;
  DBusPendingCall* pending_ = nullptr;
  std::function<void(Answer)> done_;
};
