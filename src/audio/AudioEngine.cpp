#include "audio/AudioEngine.hpp"

#include "audio/EngineMailbox.hpp"
#include "common/Clock.hpp"
#include "common/Executor.hpp"
#include "common/NormalPath.hpp"
#include "common/Random.hpp"
#include "settings/SettingsStore.hpp"
#include "settings/SwitchProfile.hpp"

#include <set>
#include <utility>

namespace plinkhaven {

namespace fs = std::filesystem;

namespace {

SoundBank::Decoder decoderOf(const AudioService::Options& options) {
  return options.decode ? options.decode : SoundBank::Decoder(&AudioService::decode);
}

fs::path customDirectoryOf(const AudioService::Options& options) {
  return normalPath(options.customDirectory ? *options.customDirectory
                                            : SettingsStore().customSoundsDirectory());
}

}  // namespace

AudioEngine::AudioEngine(AudioService::Options& options, TaskQueue& preparationQueue,
                         std::shared_ptr<EngineMailbox> mailbox)
    : onError_(std::move(options.onError)),
      onReady_(std::move(options.onReady)),
      onOutputTried_(std::move(options.onOutputTried)),
      onOutput_(std::move(options.onOutput)),
      onPreparation_(std::move(options.onPreparation)),
      main_(*options.main),
      preparation_(preparationQueue),
      mailbox_(std::move(mailbox)),
      random_(options.seed != 0 ? std::make_unique<SeededRandom>(options.seed)
                                : std::make_unique<SeededRandom>()),
      root_(normalPath(options.root)),
      catalog_(SoundCatalog::unlisted(root_)),
      bank_(root_, decoderOf(options), options.startupDecoders, options.decodePreviews),
      graph_(std::move(options.graphs),
             options.devices ? std::move(options.devices) : std::make_shared<NullDevices>(), *options.clock,
             options.diagnostics,
             EngineGraph::Hooks{
                 .reportError = [this](std::string text) { reportError(std::move(text)); },
                 .reportOutput = [this](OutputStatus status) { reportOutput(status); },
                 .later = [this](double seconds,
                                 std::function<void()> work) { later(seconds, std::move(work)); },
                 .sounding = [this] { return voices_.sounding(); },
             }),
      voices_(graph_),
      player_(
          SoundPlayer::Context{configuration_, catalog_, bank_, graph_, voices_, *options.clock, *random_},
          root_, customDirectoryOf(options), options.diagnostics, decoderOf(options), preparationQueue,
          mailbox_,
          SoundPlayer::Hooks{
              .reportError = [this](std::string text) { reportError(std::move(text)); },
              .reportPreparation = [this](bool busy) { reportPreparation(busy); },
              .owner = [this] { return std::weak_ptr<void>(weak_from_this()); },
          }) {}

AudioEngine::~AudioEngine() = default;

template <class Callback, class Value>
void AudioEngine::toMain(Callback AudioEngine::*callback, Value value) {
  if (!(this->*callback)) return;
  main_.post([weak = weak_from_this(), callback, value = std::move(value)] {
    if (auto engine = weak.lock()) ((*engine).*callback)(value);
  });
}

void AudioEngine::reportError(std::string text) { toMain(&AudioEngine::onError_, std::move(text)); }

void AudioEngine::reportOutput(OutputStatus status) { toMain(&AudioEngine::onOutput_, status); }

void AudioEngine::reportPreparation(bool busy) { toMain(&AudioEngine::onPreparation_, busy); }

void AudioEngine::later(double seconds, std::function<void()> work) {
  mailbox_->postAfter(seconds, [weak = weak_from_this(), work = std::move(work)] {
    if (auto engine = weak.lock()) work();
  });
}

// The graph is built first, so the first key after launch need not wait for the bank. The build
// comes after whatever the owner enqueued behind the construction (the first settings), so a
// chosen output is connected once. The active profile is decoded meanwhile on helper threads, if
// any, since the build mostly waits on the sound server, and then a file per turn of the queue: a key
// sounds between turns, its recording read at once if nobody has yet. The resources are walked for
// the rest once the active profile is in, which is then decoded a few files per turn. Paths are
// decoded in byte order behind the active profile, so which recordings overflow the bank never
// depends on the order the file system lists them in. A key queued before the build starts the
// output itself rather than being dropped for want of one.
void AudioEngine::startUp(std::function<void()> loaded) {
  outputPending_ = true;
  mailbox_->post([weak = weak_from_this(), loaded = std::move(loaded)]() mutable {
    auto engine = weak.lock();
    if (!engine) return;
    engine->startOutput();
    engine->decodeActiveProfile(std::move(loaded));
  });
}

void AudioEngine::startOutput() {
  if (!std::exchange(outputPending_, false)) return;
  // What the first key needs: the folders of the active profile and of the one it falls back to.
  // Another profile's folder is walked when a key first needs it, the rest once the active profile
  // is in.
  catalog_.list(configuration_.profileID);
  catalog_.list(SwitchProfile::kFallbackID);
  bank_.startActiveProfile(catalog_, configuration_.profileID);
  if (!graph_.built()) buildGraph();
  if (onOutputTried_) main_.post(onOutputTried_);
}

void AudioEngine::playKey(const KeyPress& key, double stamp) {
  startOutput();
  player_.playKey(key, stamp);
}

void AudioEngine::decodeActiveProfile(std::function<void()> loaded) {
  if (bank_.decodeActiveTurn()) {
    mailbox_->post([weak = weak_from_this(), loaded = std::move(loaded)]() mutable {
      if (auto engine = weak.lock()) engine->decodeActiveProfile(std::move(loaded));
    });
    return;
  }
  // The rest of the folders are walked beside the queue, so that keys typed meanwhile are not held
  // behind the walk.
  struct Walked {
    SoundCatalog catalog;
    std::vector<fs::path> sounds;
  };
  preparation_.async(
      [weak = weak_from_this(), mailbox = mailbox_, root = root_, loaded = std::move(loaded)]() mutable {
        auto walked = std::make_shared<Walked>(Walked{SoundCatalog(root), SoundBank::walk(root)});
        mailbox->post([weak, walked, loaded = std::move(loaded)]() mutable {
          if (auto engine = weak.lock())
            engine->listTheRest(std::move(walked->catalog), std::move(walked->sounds), std::move(loaded));
        });
      });
}

void AudioEngine::listTheRest(SoundCatalog walked, std::vector<fs::path> sounds,
                              std::function<void()> loaded) {
  catalog_.add(std::move(walked));
  std::set<std::string> keyProfiles;
  for (const auto& [key, config] : configuration_.perKey) {
    if (config.profileID) keyProfiles.insert(*config.profileID);
  }
  bank_.listTheRest(catalog_, std::move(sounds), keyProfiles);
  decodeMore(std::move(loaded));
}

void AudioEngine::decodeMore(std::function<void()> loaded) {
  decoding_ = true;
  if (bank_.decodeTurn()) {
    mailbox_->post([weak = weak_from_this(), loaded = std::move(loaded)]() mutable {
      if (auto engine = weak.lock()) engine->decodeMore(std::move(loaded));
    });
    return;
  }
  decoding_ = false;
  if (auto failures = bank_.takeFailures()) reportError(std::move(*failures));
  if (loaded) loaded();
}

void AudioEngine::deliverReady() { toMain(&AudioEngine::onReady_, bank_.count()); }

void AudioEngine::buildGraph() {
  const std::optional<int64_t> generation = graph_.retire();
  if (!generation) return;
  player_.forgetVoices();
  graph_.build(graphEvents(*generation), configuration_.outputUID,
               configuration_.enabled && !configuration_.muted);
}

GraphEvents AudioEngine::graphEvents(int64_t generation) {
  GraphEvents events;
  events.played = [weak = weak_from_this(), mailbox = mailbox_, generation](int voice, uint64_t token) {
    mailbox->post([weak, generation, voice, token] {
      if (auto engine = weak.lock()) engine->voices_.finished(generation, voice, token);
    });
  };
  events.configurationChanged = [weak = weak_from_this(), mailbox = mailbox_] {
    mailbox->postAfter(EngineGraph::kRebuildDelaySeconds, [weak] {
      if (auto engine = weak.lock()) engine->buildGraph();
    });
  };
  return events;
}

void AudioEngine::update(const AppSettings& settings) {
  const AppSettings previous = std::exchange(configuration_, settings);
  if (previous != configuration_) player_.invalidate();
  if (previous.outputUID != configuration_.outputUID) buildGraph();
  if (previous.profileID != configuration_.profileID) {
    // A newly chosen profile is decoded in turns, keys sounding between them; a key that needs one
    // of its recordings first decodes that one at once.
    catalog_.list(configuration_.profileID);
    bank_.queueProfile(catalog_, configuration_.profileID);
    if (!decoding_ && bank_.listed()) decodeMore({});
  }
  if ((previous.enabled && !configuration_.enabled) || (!previous.muted && configuration_.muted))
    stopVoices();
  player_.settingsChanged(previous);
}

void AudioEngine::stopVoices() { player_.stop(); }

void AudioEngine::suspend() {
  player_.stop();
  graph_.pause();
  player_.forgetPairs();
}

void AudioEngine::recover() {
  player_.forgetPairs();
  buildGraph();
}

void AudioEngine::setHead(float yaw, float pitch, float roll) { graph_.setListener(yaw, pitch, roll); }

DiagnosticsSnapshot AudioEngine::snapshot() {
  DiagnosticsSnapshot snapshot = DiagnosticsSnapshot::object();
  graph_.report(snapshot);  // first: it drains the meter
  bank_.report(snapshot);
  voices_.report(snapshot);
  player_.report(snapshot);
  return snapshot;
}

}  // namespace plinkhaven
