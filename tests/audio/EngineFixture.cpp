#include "EngineFixture.hpp"

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace plinkhaven {

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {
    "Sounds/keychron-k2-max-red/alpha_down_1.wav",
    "Sounds/keychron-k2-max-red/alpha_down_2.wav",
    "Sounds/keychron-k2-max-red/alpha_down_3.wav",
    "Sounds/keychron-k2-max-red/alpha_down_4.wav",
    "Sounds/keychron-k2-max-red/alpha_down_5.wav",
    "Sounds/keychron-k2-max-red/alpha_down_6.wav",
    "Sounds/keychron-k2-max-red/alpha_up_1.wav",
    "Sounds/keychron-k2-max-red/alpha_up_2.wav",
    "Sounds/keychron-k2-max-red/alpha_up_3.wav",
    "Sounds/keychron-k2-max-red/space_down_1.wav",
    "Sounds/keychron-k2-max-red/enter_down_1.wav",
    "Sounds/keychron-k2-max-red/modifier_down_1.wav",
    "Sounds/drop-holy-panda/alpha_down_1.wav",
    "Sounds/drop-holy-panda/alpha_up_1.wav",
    "Sounds/mouse_down_06.wav",
    "Sounds/mouse_up_06.wav",
    "Sounds/mouse_down_01.wav",
    "Sounds/tick_3.wav",
    "Sounds/snappy/left_down_05.wav",
    "Sounds/snappy/left_up_05.wav",
    "typewriter-ding.mp3",
    "toaster-ding.mp3",
    "pindle-enable.mp3",
    "pindle-disable.mp3",
};

void touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file).put('x');
}

}  // namespace

EngineFixture::EngineFixture(Setup setup)
    : holdPreparation(setup.holdPreparation), capacities_(setup.capacities) {
  std::string pattern = (fs::temp_directory_path() / "plinkhaven-engine-XXXXXX").string();
  folder_ = mkdtemp(pattern.data());
  root_ = folder_ / "Original";
  custom_ = folder_ / "CustomSounds";
  fs::create_directories(custom_);
  const auto fillRoot = [&] {
    for (const char* file : kFiles) touch(root_ / file);
    for (const std::string& file : setup.extraFiles) touch(root_ / file);
  };
  if (setup.createRoot && !setup.fillRootLate) fillRoot();

  AudioService::Options options;
  options.root = root_.string() + "/";  // a trailing separator plays like any other spelling
  options.diagnostics = setup.diagnostics;
  options.customDirectory = custom_;
  options.onError = [this](const std::string& text) {
    errors.push_back(text);
    callbacks.push_back(text);
  };
  options.onReady = [this](int64_t count) {
    ready.push_back(count);
    callbacks.push_back("ready " + std::to_string(count));
  };
  graphs.routeStatus = setup.routeStatus;
  graphs.startError = setup.startError;
  options.onPreparation = [this](bool busy) { preparing.push_back(busy); };
  options.onOutput = [this](OutputStatus status) { outputs.push_back(status); };
  options.main = &main;
  options.clock = &clock;
  options.seed = 7;
  options.graphs = setup.graphs ? setup.graphs : graphs.factory();
  if (setup.onBuild) {
    options.graphs = [this, build = std::move(options.graphs), onBuild = setup.onBuild](
                         const GraphConfig& config, GraphEvents events) {
      onBuild(*this);
      return build(config, std::move(events));
    };
  }
  options.devices = setup.devices ? setup.devices : devices;
  options.startupDecoders = setup.startupDecoders;
  options.decodePreviews = setup.decodePreviews;
  options.decode = [this, onDecode = setup.onDecode](const fs::path& file) -> Result<PcmPtr, AudioError> {
    auto result = decodeFile(file);
    if (onDecode) onDecode(*this, file.lexically_relative(root_).string());
    return result;
  };
  auto queueOwned = std::make_unique<ManualQueue>(clock);
  auto preparationOwned = std::make_unique<ManualQueue>(clock);
  queue = queueOwned.get();
  preparation = preparationOwned.get();
  options.queue = std::move(queueOwned);
  options.preparationQueue = std::move(preparationOwned);
  engine_ = std::make_unique<AudioService>(std::move(options));
  if (setup.first) {
    settings = *setup.first;
    engine_->update(settings);
  }
  if (setup.createRoot && setup.fillRootLate) fillRoot();
  if (setup.atLaunch) setup.atLaunch(*this);
  run();
}

Result<PcmPtr, AudioError> EngineFixture::decodeFile(const fs::path& file) {
  const std::lock_guard lock(decodeMutex_);
  ++decodes;
  const std::string name = file.filename().string();
  if (name.find("broken") != std::string::npos || !fs::exists(file)) {
    return AudioError::platform("The file could not be read.");
  }
  auto pcm = std::make_shared<Pcm>();
  if (const auto size = capacities_.find(name); size != capacities_.end()) {
    pcm->capacity = pcm->length = size->second;  // size only: no samples
  } else {
    *pcm = Pcm::withCapacity(1000, 1000);
    for (size_t i = 0; i < pcm->samples.size(); ++i) {
      pcm->samples[i] =
          0.5f * static_cast<float>(std::sin(2 * 3.141592653589793 * 4000 * static_cast<double>(i) / 48000));
    }
  }
  const fs::path relative =
      file.lexically_relative(file.native().find(custom_.native()) == 0 ? custom_ : root_);
  names_[pcm.get()] = relative.string();
  decoded.push_back(relative.string());
  return PcmPtr(pcm);
}

EngineFixture::~EngineFixture() {
  engine_.reset();
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void EngineFixture::run() {
  while (queue->runUntilIdle() + (holdPreparation ? 0 : preparation->runUntilIdle()) + main.runUntilIdle() >
         0) {
  }
}

// The three queues share the clock: stepping in small increments keeps their deadlines in order.
void EngineFixture::advance(double seconds) {
  const double end = clock.uptime() + seconds;
  while (clock.uptime() + 0.01 < end) {
    queue->advance(0.01);
    run();
  }
  queue->advance(end - clock.uptime());
  run();
}

void EngineFixture::apply(const AppSettings& s) {
  settings = s;
  engine_->update(s);
  run();
}

std::string EngineFixture::fileOf(const PcmPtr& pcm) const {
  const auto found = names_.find(pcm.get());
  return found == names_.end() ? std::string{} : found->second;
}

std::vector<std::string> EngineFixture::takePlayed() {
  std::vector<std::string> played;
  if (graphs.builds() == 0) return played;
  auto& voices = graphs.current().voices;
  seen_.resize(voices.size(), 0);
  // Tokens are voice generations, so a voice started since the last look has a new token.
  for (size_t v = 0; v < voices.size(); ++v) {
    if (voices[v].token != seen_[v] && voices[v].playing) {
      played.push_back(fileOf(voices[v].pcm));
    }
    seen_[v] = voices[v].token;
  }
  return played;
}

DiagnosticsSnapshot EngineFixture::snapshot() {
  DiagnosticsSnapshot result;
  engine_->diagnostics([&](const DiagnosticsSnapshot& s) { result = s; });
  run();
  return result;
}

}  // namespace plinkhaven
