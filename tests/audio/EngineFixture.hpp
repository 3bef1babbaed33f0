// A real AudioService on a FakeGraph, manual queues and a fake clock: the engine's rules run
// headless and in virtual time. The sound folder holds empty files; the decoder makes a short 4 kHz
// tone per file (or fails for names with "broken"), so a played buffer tells which file it was.
#pragma once

#include "FakeGraph.hpp"
#include "audio/AudioService.hpp"
#include "common/FakeClock.hpp"
#include "common/ManualQueue.hpp"
#include "settings/AppSettings.hpp"

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plinkhaven {

class FakeDevices final : public DeviceBackend {
 public:
  std::vector<OutputDevice> list() override { return devices; }
  std::string defaultUid() override { return defaultSink; }
  std::vector<OutputDevice> devices;
  std::string defaultSink = "speakers";
};

class EngineFixture {
 public:
  struct Setup {
    bool diagnostics = true;
    bool createRoot = true;
    std::vector<std::string> extraFiles;        ///< relative to the sound folder
    std::map<std::string, int64_t> capacities;  ///< file name → frames (size-only buffers)
    int routeStatus = 0;                        ///< of every graph built
    std::error_code startError;                 ///< of every graph built
    GraphFactory graphs;                        ///< a real graph instead of the fake one
    std::shared_ptr<DeviceBackend> devices;     ///< real devices instead of `devices`
    std::optional<AppSettings> first;           ///< handed over right after construction, as the program does
    int startupDecoders = 0;                    ///< threads decoding the active profile at start
    bool decodePreviews = true;                 ///< other profiles' previews decoded at start
    bool fillRootLate = false;  ///< the sound folder filled after construction, before the queues run
    /// Called once the first settings are handed over, before the queues run: what is typed as
    /// the program starts.
    std::function<void(EngineFixture&)> atLaunch;
    /// Called on the queue as each graph is built.
    std::function<void(EngineFixture&)> onBuild;
    bool holdPreparation = false;  ///< run() leaves the preparation queue be until this is cleared
    /// Called on the decoding thread after each file the decoder read, with its relative name.
    std::function<void(EngineFixture&, const std::string&)> onDecode;
  };

  EngineFixture() : EngineFixture(Setup{}) {}
  explicit EngineFixture(Setup setup);
  ~EngineFixture();

  AudioService& engine() { return *engine_; }
  /// Runs every queue until nothing more is due now.
  void run();
  /// Moves time forward, running what falls due on the way.
  void advance(double seconds);
  /// Hands the engine `settings` and runs the queues.
  void apply(const AppSettings& settings);

  /// The file behind a buffer the fake graph was given (unshaped buffers only), relative to the
  /// sound folder or the custom folder; empty when unknown.
  std::string fileOf(const PcmPtr& pcm) const;
  /// The file each voice started since the last call, in order, by fileOf().
  std::vector<std::string> takePlayed();
  DiagnosticsSnapshot snapshot();
  std::filesystem::path customFile(const std::string& name) const { return custom_ / name; }
  /// A file of the sound folder, by its relative name.
  std::filesystem::path soundFile(const std::string& relative) const { return root_ / relative; }

  FakeClock clock;
  FakeGraphs graphs;
  std::shared_ptr<FakeDevices> devices = std::make_shared<FakeDevices>();
  ManualQueue main{clock};
  ManualQueue* queue = nullptr;
  ManualQueue* preparation = nullptr;
  std::vector<std::string> errors;
  std::vector<int64_t> ready;
  std::vector<std::string> callbacks;  ///< errors and "ready N", in the order they arrived
  std::vector<bool> preparing;
  std::vector<OutputStatus> outputs;
  std::atomic<int> decodes{0};
  std::vector<std::string> decoded;  ///< files decoded, in order, relative as fileOf() gives them
  AppSettings settings;
  bool holdPreparation = false;

 private:
  Result<PcmPtr, AudioError> decodeFile(const std::filesystem::path& file);

  std::filesystem::path folder_;
  std::filesystem::path root_;
  std::filesystem::path custom_;
  std::mutex decodeMutex_;  // the start decodes on several threads
  std::map<const Pcm*, std::string> names_;
  std::map<std::string, int64_t> capacities_;
  std::vector<uint64_t> seen_;
  std::unique_ptr<AudioService> engine_;
};

}  // namespace plinkhaven
