#include "audio/pulse/OutputEventWatch.hpp"

namespace plinkhaven {

void OutputEventWatch::serverEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index) {
  const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
  const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
  if (facility == PA_SUBSCRIPTION_EVENT_SINK && kind == PA_SUBSCRIPTION_EVENT_REMOVE) {
    report_({PulseEvent::Kind::SinkRemoved, true, {}, index});
  } else if (facility == PA_SUBSCRIPTION_EVENT_SERVER && kind == PA_SUBSCRIPTION_EVENT_CHANGE) {
    serverInfo_.reset(pa_context_get_server_info(context, &OutputEventWatch::onServerInfo, this));
  }
}

void OutputEventWatch::cancel() { serverInfo_.reset(); }

void OutputEventWatch::onServerInfo(pa_context*, const pa_server_info* info, void* self) {
  auto* watch = static_cast<OutputEventWatch*>(self);
  PulseOperation{watch->serverInfo_.release()};  // answered: nothing left to cancel
  if (info != nullptr && info->default_sink_name != nullptr) {
    watch->report_({PulseEvent::Kind::ServerChanged, true, info->default_sink_name, 0});
  }
}

}  // namespace plinkhaven
