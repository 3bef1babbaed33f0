// The Linux audio backends: OpenAL graphs playing through the sound server, or, for headless runs
// without a server, through a real-time paced null sink with no devices. Main thread, at start-up.
#pragma once

#include "audio/AudioGraph.hpp"
#include "audio/DeviceBackend.hpp"

#include <memory>

enum class AudioOutput {
  SoundServer,           ///< always the sound server; its absence is reported as a start failure
  SoundServerOrSilence,  ///< the sound server when one answers now, else the null sink
};

struct AudioBackends {
  GraphFactory graphs;
  std::shared_ptr<DeviceBackend> devices;
  bool soundServer = false;
};

/// May ask the server once (at most 500 ms) whether it answers.
AudioBackends linuxAudioBackends(AudioOutput output);
