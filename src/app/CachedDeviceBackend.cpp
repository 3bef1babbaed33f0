#include "app/CachedDeviceBackend.hpp"

#include "common/Executor.hpp"

#include <utility>

namespace plinkhaven {

CachedDeviceBackend::CachedDeviceBackend(std::unique_ptr<DeviceBackend> source, Executor& main,
                                         std::unique_ptr<TaskQueue> worker)
    : source_(std::move(source)), main_(main), worker_(std::move(worker)) {}

// The worker is joined first (declared last), so a listing never outlives the source.
CachedDeviceBackend::~CachedDeviceBackend() = default;

std::vector<OutputDevice> CachedDeviceBackend::list() {
  if (!cache_->listing) {
    cache_->listing = true;
    worker_->async([source = source_.get(), &main = main_, weak = std::weak_ptr<Cache>(cache_), this] {
      std::vector<OutputDevice> devices = source->list();
      std::string defaultUid = source->defaultUid();
      main.post([weak, this, devices = std::move(devices), defaultUid = std::move(defaultUid)]() mutable {
        const std::shared_ptr<Cache> cache = weak.lock();
        if (!cache) return;
        cache->listing = false;
        if (cache->devices == devices && cache->defaultUid == defaultUid) return;
        cache->devices = std::move(devices);
        cache->defaultUid = std::move(defaultUid);
        emit changed();
      });
    });
  }
  return cache_->devices;
}

std::string CachedDeviceBackend::defaultUid() { return cache_->defaultUid; }

}  // namespace plinkhaven
