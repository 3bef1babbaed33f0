// The sound engine: a bank of decoded recordings, two shaped-sound caches and a graph of 40 voices,
// all owned by one serial queue (ph-audio). Every operation may be called from any thread
// and returns at once; the work runs on the queue. Custom sounds are decoded on a second queue
// (ph-prep). The callbacks arrive on the main executor, never after the engine is gone.
#pragma once

#include "audio/AudioError.hpp"
#include "audio/AudioGraph.hpp"
#include "audio/DeviceBackend.hpp"
#include "audio/IAudioService.hpp"
#include "audio/OutputStatus.hpp"
#include "audio/Pcm.hpp"
#include "common/Result.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plinkhaven {

struct Clock;
struct Executor;
struct TaskQueue;
class AudioEngine;
class EngineMailbox;

class AudioService final : public IAudioService {
 public:
  using Decoder = std::function<Result<PcmPtr, AudioError>(const std::filesystem::path&)>;

  struct Options {
    std::filesystem::path root;                            ///< the sound resources folder "Original"
    bool diagnostics = false;                              ///< measure output and queue delay
    std::optional<std::filesystem::path> customDirectory;  ///< default: "CustomSounds" of the settings folder
    std::function<void(const std::string&)> onError;       ///< user-visible error text
    std::function<void(int64_t)> onReady;                  ///< decoded recordings, once after the first build
    std::function<void()> onOutputTried;                   ///< the output's first start ended, started or not
    std::function<void(OutputStatus)> onOutput;            ///< a start failed, or worked again; on change
    std::function<void(bool)> onPreparation;               ///< custom sounds are being prepared
    Executor* main = nullptr;                              ///< where the callbacks run; required
    Clock* clock = nullptr;                                ///< required
    uint64_t seed = 0;                                     ///< 0: seeded from the system
    GraphFactory graphs;                                   ///< required
    std::shared_ptr<DeviceBackend> devices;                ///< default: no devices
    Decoder decode;                                        ///< default: AudioService::decode
    /// Threads that decode the active profile at start beside the graph's build and the queue's own
    /// turns; `decode` must then allow concurrent calls. 0: all on the queue, after the build.
    int startupDecoders = 0;
    /// Decode the other profiles' preview recordings with the rest, so the picker's previews sound at
    /// once; without a picker to play them they wait, as the rest of those profiles does, until needed.
    bool decodePreviews = true;
    std::unique_ptr<TaskQueue> queue;             ///< default: a SerialQueue; tests pass a ManualQueue
    std::unique_ptr<TaskQueue> preparationQueue;  ///< likewise
  };

  /// Scans the catalog, loads the bank and builds the graph on the queue.
  explicit AudioService(Options options);
  /// Stops the queues (dropping work not started) and the graph; blocks until their threads end.
  ~AudioService() override;
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  /// Reads a file whole into the engine format, within the limits; synchronous, any thread.
  static Result<PcmPtr, AudioError> decode(const std::filesystem::path& file);

  void update(const AppSettings& settings) override;
  void stop() override;
  void suspend(std::function<void()> done) override;
  void recover() override;
  void playKey(const KeyPress& key) override;
  void playMouse(const MouseClick& click) override;
  void feedback(FeedbackSound sound) override;
  void setHead(float yawDegrees, float pitchDegrees, float rollDegrees) override;
  void previewEffect(EffectCategory category, const std::string& effectID) override;
  void cancelEffectPreview() override;
  void previewFarSideThump() override;
  void diagnostics(std::function<void(const DiagnosticsSnapshot&)> completion) override;

 private:
  template <class Work>
  void enqueue(Work work);

  Clock& clock_;
  std::shared_ptr<EngineMailbox> mailbox_;
  std::unique_ptr<TaskQueue> queue_;
  std::unique_ptr<TaskQueue> preparationQueue_;
  std::shared_ptr<AudioEngine> engine_;
};

}  // namespace plinkhaven
