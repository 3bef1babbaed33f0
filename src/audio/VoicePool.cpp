#include "audio/VoicePool.hpp"

#include "audio/PCMCache.hpp"

#include <algorithm>
#include <numeric>

namespace plinkhaven {

bool VoicePool::start(const PcmPtr& buffer, const Placement& placement, bool effectPreview) {
  const int64_t size = PCMCache::sizeOf(*buffer);
  if (size > kByteLimit) return false;

  AudioGraph& graph = graph_.output();
  const auto candidate = [this](int i) { return static_cast<int>((cursor_ + i) % kVoices); };
  while (activeBytes() + size > kByteLimit) {
    int victim = -1;
    for (int i = 0; i < kVoices && victim < 0; ++i) {
      if (active_.count(candidate(i)) != 0) victim = candidate(i);
    }
    if (victim < 0) break;
    stop(victim);
  }
  int voice = static_cast<int>(cursor_ % kVoices);  // all busy: steal the oldest
  for (int i = 0; i < kVoices; ++i) {
    if (active_.count(candidate(i)) == 0) {
      voice = candidate(i);
      break;
    }
  }
  const auto index = static_cast<size_t>(voice);
  cursor_ = voice + 1;
  if (active_.count(voice) != 0) graph.stopVoice(voice);
  const int64_t generation = ++generation_[index];
  if (effectPreview) {
    effectPreviews_[voice] = generation;
  } else {
    effectPreviews_.erase(voice);
  }
  active_.insert(voice);
  bytes_[index] = size;
  peakActive_ = std::max(peakActive_, static_cast<int64_t>(active_.size()));

  graph.setVoice(voice, placement.volume, placement.position, placement.rendering);
  ++scheduled_;
  if (!graph.schedule(voice, buffer, static_cast<uint64_t>(generation))) {
    active_.erase(voice);
    effectPreviews_.erase(voice);
    bytes_[index] = 0;
    --scheduled_;
    return false;
  }
  if (!graph.isPlaying(voice)) graph.play(voice);
  return true;
}

void VoicePool::finished(int64_t graphGeneration, int voice, uint64_t token) {
  if (graphGeneration != graph_.generation() || voice < 0 || voice >= kVoices ||
      token != static_cast<uint64_t>(generation_[static_cast<size_t>(voice)])) {
    return;
  }
  active_.erase(voice);
  effectPreviews_.erase(voice);
  bytes_[static_cast<size_t>(voice)] = 0;
}

void VoicePool::stopAll() {
  effectPreviews_.clear();
  for (const int voice : active_) {
    graph_.output().stopVoice(voice);
    ++generation_[static_cast<size_t>(voice)];
  }
  active_.clear();
  bytes_.fill(0);
}

// A voice reused since the preview started belongs to another sound now and keeps playing.
void VoicePool::stopEffectPreviews() {
  for (const auto& [voice, generation] : effectPreviews_) {
    if (generation == generation_[static_cast<size_t>(voice)]) stop(voice);
  }
  effectPreviews_.clear();
}

void VoicePool::forget() {
  active_.clear();
  effectPreviews_.clear();
  bytes_.fill(0);
  generation_.fill(0);
}

void VoicePool::stop(int voice) {
  graph_.output().stopVoice(voice);
  ++generation_[static_cast<size_t>(voice)];
  active_.erase(voice);
  bytes_[static_cast<size_t>(voice)] = 0;
}

int64_t VoicePool::activeBytes() const { return std::accumulate(bytes_.begin(), bytes_.end(), int64_t{0}); }

void VoicePool::report(DiagnosticsSnapshot& snapshot) const {
  snapshot["scheduledVoices"] = scheduled_;
  snapshot["peakActiveVoices"] = peakActive_;
  snapshot["activeVoiceBytes"] = activeBytes();
}

}  // namespace plinkhaven
