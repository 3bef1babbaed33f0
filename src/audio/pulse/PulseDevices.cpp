#include "audio/pulse/PulseDevices.hpp"

#include <pulse/pulseaudio.h>

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace plinkhaven {

namespace {

struct Card {
  std::string formFactor;
  std::string bus;
};

struct Query {
  PulseListing listing;
  std::map<uint32_t, uint32_t> sinkCard;  // sink position → card index
  std::map<uint32_t, Card> cards;
  int pending = 0;
  bool failed = false;
  bool timedOut = false;
  void (*done)(void* owner) = nullptr;  // called once every answer is in
  void* owner = nullptr;
};

std::string property(const pa_proplist* list, const char* key) {
  const char* value = list != nullptr ? pa_proplist_gets(list, key) : nullptr;
  return value != nullptr ? value : "";
}

void finishOne(Query& q) {
  if (--q.pending == 0 && q.done != nullptr) q.done(q.owner);
}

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

void ask(pa_context* context, Query& q) {
  track(q, pa_context_get_server_info(context, onServer, &q));
  track(q, pa_context_get_sink_info_list(context, onSink, &q));
  track(q, pa_context_get_card_info_list(context, onCard, &q));
}

void onState(pa_context* context, void* data) {
  auto& q = *static_cast<Query*>(data);
  const pa_context_state_t state = pa_context_get_state(context);
  if (state == PA_CONTEXT_READY) {
    ask(context, q);
  } else if (!PA_CONTEXT_IS_GOOD(state)) {
    q.failed = true;
  }
}

/// The listing with each sink's missing form factor and bus taken from its card.
PulseListing merged(Query& q) {
  for (const auto& [position, card] : q.sinkCard) {
    const auto found = q.cards.find(card);
    if (found == q.cards.end()) continue;
    SinkInfo& sink = q.listing.sinks[position];
    if (sink.formFactor.empty()) sink.formFactor = found->second.formFactor;
    if (sink.bus.empty()) sink.bus = found->second.bus;
  }
  return std::move(q.listing);
}

}  // namespace

std::optional<PulseListing> queryPulse(const std::string& server, int timeoutMs) {
  Query q;
  std::unique_ptr<pa_mainloop, void (*)(pa_mainloop*)> loop(pa_mainloop_new(), pa_mainloop_free);
  if (!loop) {
    return std::nullopt;
  }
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
  return merged(q);
}

// One connection per server for every PulseDevices on it. The listing is read when the connection
// is made and again after every change of a sink, a card or the default that the server announces,
// so asking for it costs nothing while nothing changed. All state is under the loop's lock.
class PulseDevices::Watch {
 public:
  explicit Watch(std::string server) : server_(std::move(server)), loop_(pa_threaded_mainloop_new()) {
    if (loop_ != nullptr && pa_threaded_mainloop_start(loop_) < 0) {
      pa_threaded_mainloop_free(std::exchange(loop_, nullptr));
    }
  }
  ~Watch() {
    if (loop_ == nullptr) return;
    pa_threaded_mainloop_lock(loop_);
    disconnect();
    pa_threaded_mainloop_unlock(loop_);
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
  }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  /// The current listing; waits up to `timeoutMs` for a connection or for a change being read.
  std::optional<PulseListing> listing(int timeoutMs) {
    if (loop_ == nullptr) return std::nullopt;
    pa_threaded_mainloop_lock(loop_);
    if (context_ == nullptr || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) connect();
    timeval deadline{};
    pa_gettimeofday(&deadline);
    pa_timeval_add(&deadline, static_cast<pa_usec_t>(timeoutMs) * PA_USEC_PER_MSEC);
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
    timedOut_ = false;
    pa_time_event* timer = api->time_new(
        api, &deadline,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
          auto* watch = static_cast<Watch*>(self);
          watch->timedOut_ = true;
          pa_threaded_mainloop_signal(watch->loop_, 0);
        },
        this);
    while (context_ != nullptr && PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) &&
           (query_ != nullptr || !listing_) && !timedOut_) {
      pa_threaded_mainloop_wait(loop_);
    }
    if (timer != nullptr) api->time_free(timer);
    const bool good = context_ != nullptr && pa_context_get_state(context_) == PA_CONTEXT_READY;
    std::optional<PulseListing> answer = good ? listing_ : std::nullopt;
    pa_threaded_mainloop_unlock(loop_);
    return answer;
  }

 private:
  void connect() {
    disconnect();
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Plinkhaven devices");
    if (context_ == nullptr) return;
    pa_context_set_state_callback(context_, &Watch::onState, this);
    pa_context_set_subscribe_callback(context_, &Watch::onEvent, this);
    if (pa_context_connect(context_, server_.empty() ? nullptr : server_.c_str(), PA_CONTEXT_NOAUTOSPAWN,
                           nullptr) < 0) {
      disconnect();
    }
  }

  void disconnect() {
    if (context_ != nullptr) {
      pa_context_set_state_callback(context_, nullptr, nullptr);
      pa_context_set_subscribe_callback(context_, nullptr, nullptr);
      pa_context_disconnect(context_);
      pa_context_unref(std::exchange(context_, nullptr));
    }
    // An answer still on its way ends with the connection: its query is dropped only now.
    query_.reset();
    changed_ = false;
    listing_.reset();
  }

  // A change announced while a listing is read is read again behind it.
  void read() {
    if (query_ != nullptr) {
      changed_ = true;
      return;
    }
    query_ = std::make_unique<Query>();
    query_->done = [](void* self) { static_cast<Watch*>(self)->answered(); };
    query_->owner = this;
    ask(context_, *query_);
    if (query_->pending == 0) query_.reset();  // nothing was asked: the connection is failing
  }

  void answered() {
    if (!query_->failed) listing_ = merged(*query_);
    query_.reset();
    if (std::exchange(changed_, false)) read();
    pa_threaded_mainloop_signal(loop_, 0);
  }

  static void onState(pa_context* context, void* self) {
    auto* watch = static_cast<Watch*>(self);
    if (pa_context_get_state(context) == PA_CONTEXT_READY) {
      const auto mask = static_cast<pa_subscription_mask_t>(
          PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_CARD);
      if (pa_operation* op = pa_context_subscribe(context, mask, nullptr, nullptr); op != nullptr) {
        pa_operation_unref(op);
      }
      watch->read();
    }
    pa_threaded_mainloop_signal(watch->loop_, 0);
  }

  static void onEvent(pa_context*, pa_subscription_event_type_t, uint32_t, void* self) {
    static_cast<Watch*>(self)->read();
  }

  std::string server_;
  pa_threaded_mainloop* loop_;
  pa_context* context_ = nullptr;
  std::unique_ptr<Query> query_;
  bool changed_ = false;
  bool timedOut_ = false;
  std::optional<PulseListing> listing_;
};

PulseDevices::PulseDevices(std::string server) {
  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<Watch>> watches;
  std::lock_guard lock(mutex);
  std::weak_ptr<Watch>& shared = watches[server];
  watch_ = shared.lock();
  if (!watch_) {
    watch_ = std::make_shared<Watch>(server);
    shared = watch_;
  }
}

PulseDevices::~PulseDevices() = default;

std::vector<OutputDevice> PulseDevices::list() {
  const auto listing = watch_->listing(kTimeoutMs);
  return listing ? AudioDevices::toOutputDevices(listing->sinks, AudioDevices::defaultCollate())
                 : std::vector<OutputDevice>{};
}

std::string PulseDevices::defaultUid() {
  const auto listing = watch_->listing(kTimeoutMs);
  return listing ? listing->defaultSink : std::string{};
}

}  // namespace plinkhaven
