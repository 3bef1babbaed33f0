#include "app/CachedDeviceBackend.hpp"

#include "common/Executor.hpp"

#include <utility>

namespace plinkhaven {

CachedDeviceBackend::CachedDeviceBackend(std::unique_ptr<DeviceBackend> source, Executor& main,
                                         std::unique_ptr<TaskQueue> worker)
    : source_(std::move(source)), main_(main), worker_(std::move(worker)) {}

// The worker is joined first (declared last), so a listing never outlives the source.
CachedDeviceBackend::~CachedDeviceBackend() = default;

// The periodic refresh asks every 2 seconds. While the source tells that nothing changed since the
// last listing began, the worker is not woken; an answer like the last one stays on the worker, so
// the main thread is not woken for it either.
std::vector<OutputDevice> CachedDeviceBackend::list() {
  const std::optional<uint64_t> changes = source_->changes();
  if (changes && *changes == cache_->listedAt.load(std::memory_order_acquire)) return cache_->answer.devices;
  if (!cache_->listing.exchange(true, std::memory_order_acq_rel)) {
    worker_->async(
        [source = source_.get(), &main = main_, weak = std::weak_ptr<Cache>(cache_), posted = posted_, this] {
          const std::optional<uint64_t> at = source->changes();
          Answer answer{source->list(), source->defaultUid()};
          const std::shared_ptr<Cache> cache = weak.lock();
          if (!cache) return;
          if (answer != *posted) {
            *posted = answer;
            main.post([weak, this, answer = std::move(answer)]() mutable {
              const std::shared_ptr<Cache> cache = weak.lock();
              if (!cache) return;
              cache->answer = std::move(answer);
              emit changed();
            });
          }
          cache->listedAt.store(at.value_or(kNeverListed), std::memory_order_release);
          cache->listing.store(false, std::memory_order_release);
        });
  }
  return cache_->answer.devices;
}

std::string CachedDeviceBackend::defaultUid() { return cache_->answer.defaultUid; }

}  // namespace plinkhaven
