#include "audio/pulse/AudioBackends.hpp"

#include "audio/NullSink.hpp"
#include "audio/openal/OpenALGraph.hpp"
#include "audio/pulse/PulseDevices.hpp"
#include "audio/pulse/PulseSink.hpp"

AudioBackends linuxAudioBackends(AudioOutput output) {
  if (output == AudioOutput::SoundServer || queryPulse({})) {
    return {OpenALGraph::factory([] { return std::make_unique<PulseSink>(); }), std::make_shared<PulseDevices>(),
            true};
  }
  return {OpenALGraph::factory([] { return std::make_unique<NullSink>(); }), std::make_shared<NullDevices>(), false};
}
