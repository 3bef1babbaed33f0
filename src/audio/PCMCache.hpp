// A least-recently-used cache of shaped buffers, bounded by bytes (capacity × 4) and by entries.
// The engine keeps two (tone and custom). No lock: only the engine queue touches it.
#pragma once

#include "audio/Pcm.hpp"

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plinkhaven {

class PCMCache {
 public:
  static constexpr int64_t kEngineByteLimit = 67'108'864;  // 64 MiB
  static constexpr int64_t kEngineEntryLimit = 256;

  explicit PCMCache(int64_t byteLimit = kEngineByteLimit, int64_t entryLimit = kEngineEntryLimit);

  /// The buffer under `key`, now the most recently used; nullptr when absent.
  PcmPtr value(const std::string& key);
  /// Stores `buffer` as the most recently used, evicting the least recently used as needed. A
  /// buffer larger than the byte limit is not stored, and the key is absent afterwards.
  void insert(PcmPtr buffer, const std::string& key);
  /// Empties the cache (a tone setting changed).
  void removeAll();

  int64_t bytes() const { return bytes_; }
  size_t count() const { return index_.size(); }
  /// Keys from least to most recently used.
  std::vector<std::string> order() const;

  /// Bytes a buffer counts for: its capacity, not its length.
  static int64_t sizeOf(const Pcm& buffer) { return buffer.capacity * 4; }

 private:
  using Entry = std::pair<std::string, PcmPtr>;

  void erase(std::list<Entry>::iterator entry);

  int64_t byteLimit_;
  int64_t entryLimit_;
  std::list<Entry> entries_;  // least recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  int64_t bytes_ = 0;
};

}  // namespace plinkhaven
