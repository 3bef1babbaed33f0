#include "shell/modes/HeadlessEngine.hpp"

#include "audio/AudioService.hpp"
#include "audio/NullSink.hpp"
#include "audio/hrtf/HrtfGraph.hpp"
#include "audio/pipewire/OutputChoice.hpp"
#include "audio/pulse/PulseDevices.hpp"
#include "common/Clock.hpp"
#include "common/MainLoop.hpp"

#include <utility>
#include <vector>

namespace plinkhaven {

DiagnosticEngineFactory headlessEngineFactory(const std::filesystem::path& root, MainLoop& loop,
                                              Clock& clock) {
  auto kept = std::make_shared<std::vector<std::shared_ptr<IAudioService>>>();
  return [root, &loop, &clock, kept](DiagnosticEngineCallbacks callbacks) {
    AudioService::Options options;
    options.root = root;
    options.diagnostics = true;
    options.onError = std::move(callbacks.onError);
    options.onReady = std::move(callbacks.onReady);
    options.main = &loop;
    options.clock = &clock;
    if (const SoundServer server = detectSoundServer(); server != SoundServer::None) {
      options.graphs = HrtfGraph::factory(outputSinks());
      options.devices = std::make_shared<PulseDevices>();
    } else {
      options.graphs = HrtfGraph::factory([] { return std::make_unique<NullSink>(); });
    }
    auto engine = std::make_shared<AudioService>(std::move(options));
    kept->push_back(engine);
    return std::shared_ptr<IAudioService>(std::move(engine));
  };
}

}  // namespace plinkhaven
