// Whole-file reads and writes for the small files the program keeps (settings, window frames, update
// state, fixtures): a durable atomic replace, and a JSON read bounded in size and nesting so a
// hostile file cannot exhaust memory or the stack. Synchronous on the caller's thread; no caching.
#pragma once

#include "common/Result.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace plinkhaven {

/// Writes `bytes` to a new file beside `path` (mode 0600), flushes it to disk, renames it over
/// `path` in one step, then flushes the folder. Creates missing parent folders. On failure the
/// previous file is unchanged and no temporary file is left. Returns the failure, or an empty code.
std::error_code writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

struct JsonFileLimits {
  /// Largest file read.
  uintmax_t maxBytes;
  /// Deepest nesting of JSON containers accepted.
  int maxDepth;
};

struct JsonFileError {
  enum class Kind { Missing, Unreadable, TooLarge, TooDeep, NotJson };
  Kind kind;
  /// For diagnostics only ("file too large", "not JSON: …").
  std::string reason;
};

/// The JSON value of the regular file at `path`. Never blocks on a FIFO and follows no special
/// file; the size is checked before and while reading, the nesting before parsing.
Result<nlohmann::json, JsonFileError> readJsonFileBounded(const std::filesystem::path& path,
                                                          JsonFileLimits limits);

/// The JSON value of `bytes` under the same bounds: size, then nesting, then parsing.
Result<nlohmann::json, JsonFileError> parseJsonBounded(std::string_view bytes, JsonFileLimits limits);

/// True when both are regular files with the same bytes; compared in chunks, so a large file costs
/// no memory. Any failure gives false.
bool sameFileBytes(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace plinkhaven
