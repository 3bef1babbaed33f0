#include "audio/AudioService.hpp"

#include "audio/AudioEngine.hpp"
#include "audio/EngineMailbox.hpp"
#include "audio/RenderThread.hpp"
#include "audio/decode/AudioDecoder.hpp"
#include "common/Clock.hpp"
#include "common/SerialQueue.hpp"
#include "common/ThreadNames.hpp"

#include <cassert>

namespace plinkhaven {

Result<PcmPtr, AudioError> AudioService::decode(const std::filesystem::path& file) {
  return AudioDecoder::decode(file);
}

AudioService::AudioService(Options options) : clock_(*options.clock) {
  assert(options.main != nullptr && options.clock != nullptr && options.graphs);
  const bool ownQueue = !options.queue;
  queue_ = ownQueue ? std::make_unique<SerialQueue>(threadName::kAudio) : std::move(options.queue);
  preparationQueue_ = options.preparationQueue ? std::move(options.preparationQueue)
                                               : std::make_unique<SerialQueue>(threadName::kPrep);
  mailbox_ = std::make_shared<EngineMailbox>(*queue_);
  engine_ = std::make_shared<AudioEngine>(options, *preparationQueue_, mailbox_);
  // The graph is built and the bank decoded behind anything the owner enqueues after construction,
  // such as the first settings update.
  enqueue([ownQueue](AudioEngine& engine) {
    engine.startUp([&engine, ownQueue] {
      // Key sounds come first, and the render thread waits on the library lock a play holds: once
      // decoding is done, the queue gets the render thread's priority.
      if (ownQueue) raiseAudioThreadPriority();
      engine.deliverReady();
    });
  });
}

// Order matters: no foreign thread may post once the queues go, and the engine (with its graph and
// render thread) is released only after both queues have joined, never on one of its own threads.
AudioService::~AudioService() {
  mailbox_->close();
  preparationQueue_.reset();
  queue_.reset();
  engine_.reset();
}

template <class Work>
void AudioService::enqueue(Work work) {
  queue_->async([weak = std::weak_ptr<AudioEngine>(engine_), work = std::move(work)]() mutable {
    if (auto engine = weak.lock()) work(*engine);
  });
}

void AudioService::update(const AppSettings& settings) {
  enqueue([settings](AudioEngine& engine) { engine.update(settings); });
}

void AudioService::stop() {
  enqueue([](AudioEngine& engine) { engine.stopVoices(); });
}

void AudioService::suspend(std::function<void()> done) {
  enqueue([done = std::move(done)](AudioEngine& engine) {
    engine.suspend();
    if (done) done();
  });
}

void AudioService::recover() {
  enqueue([](AudioEngine& engine) { engine.recover(); });
}

void AudioService::playKey(const KeyPress& key) {
  const double stamp = clock_.uptime();
  enqueue([key, stamp](AudioEngine& engine) { engine.playKey(key, stamp); });
}

void AudioService::playMouse(const MouseClick& click) {
  enqueue([click](AudioEngine& engine) { engine.playMouse(click); });
}

void AudioService::feedback(FeedbackSound sound) {
  enqueue([sound](AudioEngine& engine) { engine.feedback(feedbackSoundName(sound)); });
}

void AudioService::setHead(float yawDegrees, float pitchDegrees, float rollDegrees) {
  enqueue([=](AudioEngine& engine) { engine.setHead(yawDegrees, pitchDegrees, rollDegrees); });
}

void AudioService::previewEffect(EffectCategory category, const std::string& effectID) {
  enqueue([category, effectID](AudioEngine& engine) { engine.previewEffect(category, effectID); });
}

void AudioService::cancelEffectPreview() {
  enqueue([](AudioEngine& engine) { engine.cancelEffectPreview(); });
}

void AudioService::previewFarSideThump() {
  enqueue([](AudioEngine& engine) { engine.previewFarSideThump(); });
}

void AudioService::diagnostics(std::function<void(const DiagnosticsSnapshot&)> completion) {
  enqueue([completion = std::move(completion)](AudioEngine& engine) {
    if (completion) completion(engine.snapshot());
  });
}

}  // namespace plinkhaven
