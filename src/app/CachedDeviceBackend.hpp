// Output devices answered at once from the last listing, so the main thread never waits on the
// sound server: each request for the list starts a fresh listing on a worker thread, and `changed`
// runs on the main thread when that listing differs from what was answered; the main thread hears
// nothing of a listing that did not change. Main thread only.
#pragma once

#include "audio/DeviceBackend.hpp"
#include "common/SerialQueue.hpp"
#include "common/ThreadNames.hpp"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plinkhaven {

struct Executor;

class CachedDeviceBackend final : public QObject, public DeviceBackend {
  Q_OBJECT

 public:
  /// `main` runs work on the main thread and must outlive this object; `worker` runs the listings.
  CachedDeviceBackend(
      std::unique_ptr<DeviceBackend> source, Executor& main,
      std::unique_ptr<TaskQueue> worker = std::make_unique<SerialQueue>(threadName::kDevices));
  ~CachedDeviceBackend() override;

  /// The last listing (empty before the first one came back); starts a new listing unless one runs.
  std::vector<OutputDevice> list() override;
  std::string defaultUid() override;

 signals:
  /// A listing came back different from what was answered.
  void changed();

 private:
  struct Answer {
    std::vector<OutputDevice> devices;
    std::string defaultUid;
    bool operator==(const Answer&) const = default;
  };
  static constexpr uint64_t kNeverListed = UINT64_MAX;
  struct Cache {
    Answer answer;                                 // main thread
    std::atomic<bool> listing{false};              // set on the main thread, cleared by the worker
    std::atomic<uint64_t> listedAt{kNeverListed};  // the source's changes() when the last listing began
  };

  std::unique_ptr<DeviceBackend> source_;
  Executor& main_;
  std::shared_ptr<Cache> cache_ = std::make_shared<Cache>();
  std::shared_ptr<Answer> posted_ = std::make_shared<Answer>();  // worker only: the last answer sent
  std::unique_ptr<TaskQueue> worker_;
};

}  // namespace plinkhaven
