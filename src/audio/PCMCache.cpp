#include "audio/PCMCache.hpp"

namespace plinkhaven {

PCMCache::PCMCache(int64_t byteLimit, int64_t entryLimit) : byteLimit_(byteLimit), entryLimit_(entryLimit) {}

PcmPtr PCMCache::value(const std::string& key) {
  const auto found = index_.find(key);
  if (found == index_.end()) {
    return nullptr;
  }
  entries_.splice(entries_.end(), entries_, found->second);
  return found->second->second;
}

void PCMCache::insert(PcmPtr buffer, const std::string& key) {
  if (const auto found = index_.find(key); found != index_.end()) {
    erase(found->second);
  }
  if (!buffer) {
    return;
  }
  const int64_t size = sizeOf(*buffer);
  if (size > byteLimit_) {
    return;
  }
  while (!entries_.empty() &&
         (bytes_ + size > byteLimit_ || static_cast<int64_t>(entries_.size()) >= entryLimit_)) {
    erase(entries_.begin());
  }
  entries_.emplace_back(key, std::move(buffer));
  index_.emplace(key, std::prev(entries_.end()));
  bytes_ += size;
}

void PCMCache::removeAll() {
  entries_.clear();
  index_.clear();
  bytes_ = 0;
}

std::vector<std::string> PCMCache::order() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& entry : entries_) {
    keys.push_back(entry.first);
  }
  return keys;
}

void PCMCache::erase(std::list<Entry>::iterator entry) {
  bytes_ -= sizeOf(*entry->second);
  index_.erase(entry->first);
  entries_.erase(entry);
}

}  // namespace plinkhaven
