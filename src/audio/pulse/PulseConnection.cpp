#include "audio/pulse/PulseConnection.hpp"

#include "audio/RenderThread.hpp"
#include "common/ThreadNames.hpp"

#include <pulse/rtclock.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace plinkhaven {

namespace {

/// A connection still not answered after this long is given up by the next call that needs one:
/// a server that hung at the first attempt may answer a fresh one.
constexpr pa_usec_t kAttemptUsec = 2 * PA_USEC_PER_SEC;

struct Card {
  std::string formFactor;
  std::string bus;
};

std::string property(const pa_proplist* list, const char* key) {
  const char* value = list != nullptr ? pa_proplist_gets(list, key) : nullptr;
  return value != nullptr ? value : "";
}

}  // namespace

struct PulseConnection::Query {
  PulseListing listing;
  std::map<uint32_t, uint32_t> sinkCard;  // sink position → card index
  std::map<uint32_t, Card> cards;
  int pending = 0;
  bool failed = false;
  PulseConnection* owner = nullptr;

  void finishOne() {
    if (--pending == 0) owner->answered();
  }

  void track(PulseOperation op) {
    if (!op) {
      failed = true;
      return;
    }
    ++pending;
  }

  /// The listing with each sink's missing form factor and bus taken from its card.
  PulseListing merged() {
    for (const auto& [position, card] : sinkCard) {
      const auto found = cards.find(card);
      if (found == cards.end()) continue;
      SinkInfo& sink = listing.sinks[position];
      if (sink.formFactor.empty()) sink.formFactor = found->second.formFactor;
      if (sink.bus.empty()) sink.bus = found->second.bus;
    }
    return std::move(listing);
  }

  static void onServer(pa_context*, const pa_server_info* info, void* data) {
    auto& q = *static_cast<Query*>(data);
    if (info != nullptr && info->server_name != nullptr) q.listing.serverName = info->server_name;
    if (info != nullptr && info->default_sink_name != nullptr)
      q.listing.defaultSink = info->default_sink_name;
    q.finishOne();
  }

  static void onSink(pa_context*, const pa_sink_info* info, int eol, void* data) {
    auto& q = *static_cast<Query*>(data);
    if (eol != 0 || info == nullptr) {
      if (eol != 0) q.finishOne();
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
    if (info->card != PA_INVALID_INDEX)
      q.sinkCard[static_cast<uint32_t>(q.listing.sinks.size())] = info->card;
    q.listing.sinks.push_back(std::move(sink));
  }

  static void onCard(pa_context*, const pa_card_info* info, int eol, void* data) {
    auto& q = *static_cast<Query*>(data);
    if (eol != 0 || info == nullptr) {
      if (eol != 0) q.finishOne();
      return;
    }
    q.cards[info->index] = {property(info->proplist, PA_PROP_DEVICE_FORM_FACTOR),
                            property(info->proplist, PA_PROP_DEVICE_BUS)};
  }
};

PulseConnection::Lock::Lock(PulseConnection& connection) : loop_(connection.loop()) {
  pa_threaded_mainloop_lock(loop_);
}

PulseConnection::Lock::~Lock() { pa_threaded_mainloop_unlock(loop_); }

std::shared_ptr<PulseConnection> PulseConnection::shared(const std::string& server) {
  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<PulseConnection>> connections;
  std::lock_guard lock(mutex);
  std::weak_ptr<PulseConnection>& slot = connections[server];
  std::shared_ptr<PulseConnection> connection = slot.lock();
  if (!connection) {
    connection.reset(new PulseConnection(server));
    slot = connection;
  }
  return connection;
}

PulseConnection::PulseConnection(std::string server)
    : server_(std::move(server)), loop_(pa_threaded_mainloop_new()) {
  if (!loop_) return;
  pa_threaded_mainloop_set_name(loop_.get(), threadName::kPulse);
  if (pa_threaded_mainloop_start(loop_.get()) < 0) {
    loop_.reset();  // without a running loop nothing can connect
    return;
  }
  // The loop renders the output in its write callback. Registered under the lock: the running loop
  // may otherwise run and free the one-shot event while it is being set up.
  pa_threaded_mainloop_lock(loop_.get());
  pa_threaded_mainloop_once_unlocked(
      loop_.get(), [](pa_threaded_mainloop*, void*) { raiseAudioThreadPriority(); }, nullptr);
  pa_threaded_mainloop_unlock(loop_.get());
}

PulseConnection::~PulseConnection() {
  if (!loop_) return;
  pa_threaded_mainloop_lock(loop_.get());
  disconnect();
  pa_threaded_mainloop_unlock(loop_.get());
}

pa_mainloop_api* PulseConnection::api() const { return pa_threaded_mainloop_get_api(loop_.get()); }

void PulseConnection::connect() {
  disconnect();
  const PulseProplist props(pa_proplist_new());
  pa_proplist_sets(props.get(), PA_PROP_APPLICATION_NAME, "Plinkhaven");
  pa_proplist_sets(props.get(), PA_PROP_APPLICATION_ID, "plinkhaven");
  context_.reset(pa_context_new_with_proplist(api(), "Plinkhaven", props.get()));
  if (context_ == nullptr) return;
  attemptAt_ = pa_rtclock_now();
  pa_context_set_state_callback(context_.get(), &PulseConnection::onState, this);
  pa_context_set_subscribe_callback(context_.get(), &PulseConnection::onEvent, this);
  // A refusal is also left in the context: its error number is read from there.
  pa_context_connect(context_.get(), server_.empty() ? nullptr : server_.c_str(), PA_CONTEXT_NOAUTOSPAWN,
                     nullptr);
}

void PulseConnection::disconnect() {
  connected_.store(false, std::memory_order_release);
  changes_.fetch_add(1, std::memory_order_acq_rel);
  context_.reset();
  // An answer still on its way ends with the connection: its query is dropped only now.
  query_.reset();
  stale_ = true;
  listing_.reset();
}

int PulseConnection::ready(int timeoutMs) {
  if (!loop_) return PA_ERR_INTERNAL;
  const auto state = [this] {
    return context_ != nullptr ? pa_context_get_state(context_.get()) : PA_CONTEXT_FAILED;
  };
  if (context_ == nullptr || !PA_CONTEXT_IS_GOOD(state()) ||
      (state() != PA_CONTEXT_READY && pa_rtclock_now() - attemptAt_ > kAttemptUsec)) {
    connect();
  }
  if (context_ == nullptr) return PA_ERR_INTERNAL;
  waitUntil([&] { return state() == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state()); }, timeoutMs);
  if (state() == PA_CONTEXT_READY) return 0;
  if (!PA_CONTEXT_IS_GOOD(state()))
    return context_ != nullptr ? pa_context_errno(context_.get()) : PA_ERR_INTERNAL;
  return PA_ERR_TIMEOUT;
}

// libpulse's mainloop has no timed wait, so a timer event wakes the waiter; each waiter has its own.
// Adding and removing that timer wakes libpulse's thread, so a wait that is settled already sets none.
bool PulseConnection::waitUntil(const std::function<bool()>& settled, int timeoutMs) {
  if (settled()) return true;
  struct Timer {
    pa_threaded_mainloop* loop;
    bool expired = false;
  } timer{loop_.get()};
  timeval deadline{};
  pa_gettimeofday(&deadline);
  pa_timeval_add(&deadline, static_cast<pa_usec_t>(timeoutMs) * PA_USEC_PER_MSEC);
  pa_time_event* event = api()->time_new(
      api(), &deadline,
      [](pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
        auto* t = static_cast<Timer*>(data);
        t->expired = true;
        pa_threaded_mainloop_signal(t->loop, 0);
      },
      &timer);
  bool done = false;
  while (!done && !timer.expired) {
    pa_threaded_mainloop_wait(loop_.get());
    done = settled();
  }
  if (event != nullptr) api()->time_free(event);
  return done;
}

void PulseConnection::add(Listener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
    listeners_.push_back(&listener);
  }
}

void PulseConnection::remove(Listener& listener) { std::erase(listeners_, &listener); }

std::optional<uint64_t> PulseConnection::changes() const {
  if (!connected_.load(std::memory_order_acquire)) return std::nullopt;
  return changes_.load(std::memory_order_acquire);
}

std::optional<PulseListing> PulseConnection::listing(int timeoutMs) {
  if (!loop_) return std::nullopt;
  Lock lock(*this);
  const pa_usec_t from = pa_rtclock_now();
  if (ready(timeoutMs) != 0) return std::nullopt;
  if (stale_ && query_ == nullptr) read();
  const auto spentMs = static_cast<int>((pa_rtclock_now() - from) / PA_USEC_PER_MSEC);
  waitUntil(
      [this] {
        return context_ == nullptr || pa_context_get_state(context_.get()) != PA_CONTEXT_READY ||
               (query_ == nullptr && listing_);
      },
      std::max(0, timeoutMs - spentMs));
  const bool good = context_ != nullptr && pa_context_get_state(context_.get()) == PA_CONTEXT_READY;
  return good ? listing_ : std::nullopt;
}

void PulseConnection::read() {
  stale_ = false;
  query_ = std::make_unique<Query>();
  query_->owner = this;
  query_->track(PulseOperation(pa_context_get_server_info(context_.get(), &Query::onServer, query_.get())));
  query_->track(PulseOperation(pa_context_get_sink_info_list(context_.get(), &Query::onSink, query_.get())));
  query_->track(PulseOperation(pa_context_get_card_info_list(context_.get(), &Query::onCard, query_.get())));
  if (query_->pending == 0) query_.reset();  // nothing was asked: the connection is failing
}

void PulseConnection::answered() {
  if (!query_->failed) listing_ = query_->merged();
  query_.reset();
  if (stale_) read();
  pa_threaded_mainloop_signal(loop_.get(), 0);
}

void PulseConnection::onState(pa_context* context, void* self) {
  auto* connection = static_cast<PulseConnection*>(self);
  const pa_context_state_t state = pa_context_get_state(context);
  connection->changes_.fetch_add(1, std::memory_order_acq_rel);
  connection->connected_.store(state == PA_CONTEXT_READY, std::memory_order_release);
  if (state == PA_CONTEXT_READY) {
    const auto mask = static_cast<pa_subscription_mask_t>(
        PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_CARD);
    PulseOperation{pa_context_subscribe(context, mask, nullptr, nullptr)};
  } else if (!PA_CONTEXT_IS_GOOD(state)) {
    for (Listener* listener : connection->listeners_) listener->connectionLost();
  }
  pa_threaded_mainloop_signal(connection->loop_.get(), 0);
}

void PulseConnection::onEvent(pa_context*, pa_subscription_event_type_t type, uint32_t index, void* self) {
  auto* connection = static_cast<PulseConnection*>(self);
  connection->stale_ = true;
  connection->changes_.fetch_add(1, std::memory_order_acq_rel);
  for (Listener* listener : connection->listeners_) listener->serverEvent(type, index);
}

}  // namespace plinkhaven
