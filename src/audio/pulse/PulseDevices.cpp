#include "audio/pulse/PulseDevices.hpp"

#include <pulse/pulseaudio.h>

#include <map>
#include <memory>

namespace plinkhaven {

namespace {

struct Card {
  std::string formFactor;
  std::string bus;
};

struct Query {
  pa_mainloop* loop = nullptr;
  PulseListing listing;
  std::map<uint32_t, uint32_t> sinkCard;  // sink position → card index
  std::map<uint32_t, Card> cards;
  int pending = 0;
  bool failed = false;
  bool timedOut = false;
};

std::string property(const pa_proplist* list, const char* key) {
  const char* value = list != nullptr ? pa_proplist_gets(list, key) : nullptr;
  return value != nullptr ? value : "";
}

void finishOne(Query& q) { --q.pending; }

void track(Query& q, pa_operation* op) {
  if (op == nullptr) {
    q.failed = true;
    return;
  }
  ++q.pending;
  pa_operation_unref(op);
}

void onServer(pa_context*, const pa_server_info* info, void* data) {
  auto& q = *static_cast<Query*>(data);
  if (info != nullptr && info->server_name != nullptr) {
    q.listing.serverName = info->server_name;
  }
  if (info != nullptr && info->default_sink_name != nullptr) {
    q.listing.defaultSink = info->default_sink_name;
  }
  finishOne(q);
}

void onSink(pa_context*, const pa_sink_info* info, int eol, void* data) {
  auto& q = *static_cast<Query*>(data);
  if (eol != 0 || info == nullptr) {
    if (eol != 0) finishOne(q);
    return;
  }
  SinkInfo sink;
  sink.index = info->index;
  sink.name = info->name != nullptr ? info->name : "";
  sink.description = info->description != nullptr ? info->description : "";
  if (info->active_port != nullptr) {
    sink.activePortName = info->active_port->name != nullptr ? info->active_port->name : "";
    sink.activePortType = info->active_port->type;
  }
  sink.formFactor = property(info->proplist, PA_PROP_DEVICE_FORM_FACTOR);
  sink.bus = property(info->proplist, PA_PROP_DEVICE_BUS);
  if (info->card != PA_INVALID_INDEX) {
    q.sinkCard[static_cast<uint32_t>(q.listing.sinks.size())] = info->card;
  }
  q.listing.sinks.push_back(std::move(sink));
}

void onCard(pa_context*, const pa_card_info* info, int eol, void* data) {
  auto& q = *static_cast<Query*>(data);
  if (eol != 0 || info == nullptr) {
    if (eol != 0) finishOne(q);
    return;
  }
  q.cards[info->index] = {property(info->proplist, PA_PROP_DEVICE_FORM_FACTOR),
                          property(info->proplist, PA_PROP_DEVICE_BUS)};
}

void onState(pa_context* context, void* data) {
  auto& q = *static_cast<Query*>(data);
  const pa_context_state_t state = pa_context_get_state(context);
  if (state == PA_CONTEXT_READY) {
    track(q, pa_context_get_server_info(context, onServer, data));
    track(q, pa_context_get_sink_info_list(context, onSink, data));
    track(q, pa_context_get_card_info_list(context, onCard, data));
  } else if (!PA_CONTEXT_IS_GOOD(state)) {
    q.failed = true;
  }
}

}  // namespace

std::optional<PulseListing> queryPulse(const std::string& server, int timeoutMs) {
  Query q;
  std::unique_ptr<pa_mainloop, void (*)(pa_mainloop*)> loop(pa_mainloop_new(), pa_mainloop_free);
  if (!loop) {
    return std::nullopt;
  }
  q.loop = loop.get();
  pa_mainloop_api* api = pa_mainloop_get_api(loop.get());
  std::unique_ptr<pa_context, void (*)(pa_context*)> context(pa_context_new(api, "Plinkhaven devices"),
                                                             [](pa_context* c) {
                                                               pa_context_disconnect(c);
                                                               pa_context_unref(c);
                                                             });
  if (!context) {
    return std::nullopt;
  }
  pa_context_set_state_callback(context.get(), onState, &q);
  if (pa_context_connect(context.get(), server.empty() ? nullptr : server.c_str(), PA_CONTEXT_NOAUTOSPAWN,
                         nullptr) < 0) {
    return std::nullopt;
  }
  timeval deadline{};
  gettimeofday(&deadline, nullptr);
  pa_timeval_add(&deadline, static_cast<pa_usec_t>(timeoutMs) * PA_USEC_PER_MSEC);
  pa_time_event* timer = api->time_new(
      api, &deadline,
      [](pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
        static_cast<Query*>(data)->timedOut = true;
      },
      &q);
  bool started = false;
  while (!q.failed && !q.timedOut) {
    if (q.pending > 0) {
      started = true;
    }
    if (started && q.pending == 0) {
      break;
    }
    if (pa_mainloop_iterate(loop.get(), 1, nullptr) < 0) {
      q.failed = true;
    }
  }
  api->time_free(timer);
  pa_context_set_state_callback(context.get(), nullptr, nullptr);
  if (q.failed || q.timedOut) {
    return std::nullopt;
  }
  for (const auto& [position, card] : q.sinkCard) {
    const auto found = q.cards.find(card);
    if (found == q.cards.end()) continue;
    SinkInfo& sink = q.listing.sinks[position];
    if (sink.formFactor.empty()) sink.formFactor = found->second.formFactor;
    if (sink.bus.empty()) sink.bus = found->second.bus;
  }
  return std::move(q.listing);
}

std::vector<OutputDevice> PulseDevices::list() {
  const auto listing = queryPulse(server_);
  return listing ? AudioDevices::toOutputDevices(listing->sinks, AudioDevices::defaultCollate())
                 : std::vector<OutputDevice>{};
}

std::string PulseDevices::defaultUid() {
  const auto listing = queryPulse(server_);
  return listing ? listing->defaultSink : std::string{};
}

}  // namespace plinkhaven
