// Reads the server's announcements that concern an output: a sink removed, and the server's default
// sink after the server changed (asked of the server, one question at a time). Every call with the
// mainloop lock held. The shared connection outlives the sink that asked, so its owner calls
// cancel() before it goes: no answer may arrive afterwards.
#pragma once

#include "audio/pulse/PulseEvents.hpp"
#include "audio/pulse/PulseHandles.hpp"

#include <pulse/pulseaudio.h>

#include <functional>
#include <utility>

namespace plinkhaven {

class OutputEventWatch {
 public:
  explicit OutputEventWatch(std::function<void(const PulseEvent&)> report) : report_(std::move(report)) {}
  ~OutputEventWatch() = default;
  OutputEventWatch(const OutputEventWatch&) = delete;
  OutputEventWatch& operator=(const OutputEventWatch&) = delete;

  /// One event of the connection's subscription.
  void serverEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index);
  /// Drops the question still out, if any.
  void cancel();

 private:
  static void onServerInfo(pa_context* context, const pa_server_info* info, void* self);

  std::function<void(const PulseEvent&)> report_;
  PulseQuestion serverInfo_;
};

}  // namespace plinkhaven
