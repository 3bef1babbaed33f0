// Checked reads of a diagnostics snapshot for the headless verdicts: a missing key or a value of
// another JSON type reads as nothing, so a verdict never throws. Pure; any thread.
#pragma once

#include "audio/IAudioService.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace plinkhaven {

namespace SnapshotReader {

/// An integer entry (signed or unsigned); reals are refused.
inline std::optional<int64_t> integer(const DiagnosticsSnapshot& snapshot, std::string_view key) {
  if (!snapshot.is_object()) return std::nullopt;
  const auto it = snapshot.find(key);
  if (it == snapshot.end() || !it->is_number_integer()) return std::nullopt;
  if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
  return it->get<int64_t>();
}

/// A real entry, as "peak" is; integers are refused.
inline std::optional<double> real(const DiagnosticsSnapshot& snapshot, std::string_view key) {
  if (!snapshot.is_object()) return std::nullopt;
  const auto it = snapshot.find(key);
  if (it == snapshot.end() || !it->is_number_float()) return std::nullopt;
  return it->get<double>();
}

inline std::optional<bool> flag(const DiagnosticsSnapshot& snapshot, std::string_view key) {
  if (!snapshot.is_object()) return std::nullopt;
  const auto it = snapshot.find(key);
  if (it == snapshot.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

}  // namespace SnapshotReader

}  // namespace plinkhaven
