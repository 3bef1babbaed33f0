// Whether the desktop has an application for a file type, as the XDG MIME application lists
// record it (mimeapps.list, mimeinfo.cache) with the desktop entries they name. The desktop's
// opener reports success even where it has nothing to open a file with, so we ask first.
// Pure apart from reading a few small files; any thread.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace plinkhaven {

/// The XDG base folders, each list in order of precedence.
struct MimeListFolders {
  /// $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS.
  std::vector<std::filesystem::path> config;
  /// $XDG_DATA_HOME, then $XDG_DATA_DIRS.
  std::vector<std::filesystem::path> data;
};

/// True when an application is set as the default for, added to, or declares one of `mimeTypes`
/// (a type and its broader ones), and its desktop entry is installed in an `applications` folder.
bool hasMimeHandler(const std::vector<std::string>& mimeTypes, const MimeListFolders& folders);

}  // namespace plinkhaven
