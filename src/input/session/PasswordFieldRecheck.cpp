#include "input/session/PasswordFieldRecheck.hpp"

#include <atspi/atspi-constants.h>
#include <dbus/dbus.h>

#include <cstring>
#include <utility>

namespace plinkhaven {

namespace {

using Message = CHandle<DBusMessage, &dbus_message_unref>;
/// A reference to a pending call that is only let go: its notification still runs.
using Call = CHandle<DBusPendingCall, &dbus_pending_call_unref>;

/// The focused bit of the two-word state set that org.a11y.atspi.Accessible.GetState returns.
bool holdsFocus(DBusMessage* reply) {
  DBusMessageIter args;
  DBusMessageIter words;
  if (!dbus_message_iter_init(reply, &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY ||
      dbus_message_iter_get_element_type(&args) != DBUS_TYPE_UINT32) {
    return false;
  }
  dbus_message_iter_recurse(&args, &words);
  for (int word = 0; dbus_message_iter_get_arg_type(&words) == DBUS_TYPE_UINT32; ++word) {
    dbus_uint32_t bits = 0;
    dbus_message_iter_get_basic(&words, &bits);
    if (word == ATSPI_STATE_FOCUSED / 32) return (bits >> (ATSPI_STATE_FOCUSED % 32) & 1U) != 0;
    dbus_message_iter_next(&words);
  }
  return false;
}

}  // namespace

PasswordFieldRecheck::PasswordFieldRecheck(DBusConnection* bus, std::string busName, std::string path)
    : bus_(dbus_connection_ref(bus)), busName_(std::move(busName)), path_(std::move(path)) {}

void PasswordFieldRecheck::releaseBus(DBusConnection* bus) { dbus_connection_unref(bus); }

void PasswordFieldRecheck::cancelCall(DBusPendingCall* call) {
  dbus_pending_call_cancel(call);
  dbus_pending_call_unref(call);
}

void PasswordFieldRecheck::ask(int timeoutMs, std::function<void(Answer)> done) {
  send("GetState", timeoutMs, [done = std::move(done)](DBusMessage* reply, bool closed) {
    if (closed) {
      done(Answer::Gone);
    } else if (reply == nullptr) {
      done(Answer::NoAnswer);
    } else if (dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN) {
      done(holdsFocus(reply) ? Answer::Focused : Answer::NotFocused);
    } else {
      // libdbus reports its own time-out as NoReply; every other error means the object is gone.
      const char* error = dbus_message_get_error_name(reply);
      done(error != nullptr && std::strcmp(error, DBUS_ERROR_NO_REPLY) == 0 ? Answer::NoAnswer
                                                                            : Answer::Gone);
    }
  });
}

void PasswordFieldRecheck::askRole(int timeoutMs, std::function<void(std::optional<uint32_t>)> done) {
  send("GetRole", timeoutMs, [done = std::move(done)](DBusMessage* reply, bool) {
    dbus_uint32_t role = 0;
    const bool answered = reply != nullptr &&
                          dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
                          dbus_message_get_args(reply, nullptr, DBUS_TYPE_UINT32, &role, DBUS_TYPE_INVALID);
    done(answered ? std::optional<uint32_t>(role) : std::nullopt);
  });
}

void PasswordFieldRecheck::send(const char* method, int timeoutMs,
                                std::function<void(DBusMessage*, bool)> done) {
  if (pending_ != nullptr) return;
  const Message question(
      dbus_message_new_method_call(busName_.c_str(), path_.c_str(), "org.a11y.atspi.Accessible", method));
  if (!question) return;
  DBusPendingCall* made = nullptr;
  const bool sent = dbus_connection_send_with_reply(bus_.get(), question.get(), &made, timeoutMs);
  Call call(made);
  if (!sent || !call) {
    done(nullptr, true);  // a closed connection: the object can never answer again
    return;
  }
  pending_.reset(call.release());
  done_ = std::move(done);
  dbus_pending_call_set_notify(pending_.get(), &PasswordFieldRecheck::onReply, this, nullptr);
}

void PasswordFieldRecheck::onReply(DBusPendingCall* call, void* self) {
  auto* recheck = static_cast<PasswordFieldRecheck*>(self);
  const Message reply(dbus_pending_call_steal_reply(call));
  Call{recheck->pending_.release()};  // answered: let go, nothing left to cancel
  // Last: the callback may destroy the recheck.
  const auto done = std::move(recheck->done_);
  recheck->done_ = nullptr;
  if (done) done(reply.get(), false);
}

}  // namespace plinkhaven
