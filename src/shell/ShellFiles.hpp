// Small text files the shell reads (the autostart entry, fixture mode's welcome page), whole and
// with a size bound; JSON files go through readJsonFileBounded. Caller's thread; blocks on the
// file system.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plinkhaven {

/// The whole of a regular file of at most `maxBytes`, else nothing.
std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

}  // namespace plinkhaven
