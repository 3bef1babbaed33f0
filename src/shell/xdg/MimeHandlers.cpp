#include "shell/xdg/MimeHandlers.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <string_view>

namespace plinkhaven {

namespace {

/// The groups whose entries name applications for a type; "Removed Associations" names none.
bool namesApplications(std::string_view group) {
  return group == "Default Applications" || group == "Added Associations" || group == "MIME Cache";
}

/// Adds to `found` the desktop entries `list` names for one of `mimeTypes`.
void readList(const std::filesystem::path& list, const std::vector<std::string>& mimeTypes,
              std::set<std::string>& found) {
  std::ifstream in(list);
  std::string line;
  bool inGroup = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with('[') && line.ends_with(']')) {
      inGroup = namesApplications(std::string_view(line).substr(1, line.size() - 2));
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inGroup || equals == std::string::npos) continue;
    const std::string type = line.substr(0, equals);
    if (std::find(mimeTypes.begin(), mimeTypes.end(), type) == mimeTypes.end()) continue;
    std::string_view entries = std::string_view(line).substr(equals + 1);
    while (!entries.empty()) {
      const std::size_t end = std::min(entries.find(';'), entries.size());
      if (end > 0) found.emplace(entries.substr(0, end));
      entries.remove_prefix(std::min(end + 1, entries.size()));
    }
  }
}

}  // namespace

bool hasMimeHandler(const std::vector<std::string>& mimeTypes, const MimeListFolders& folders) {
  std::set<std::string> named;
  for (const std::filesystem::path& config : folders.config)
    readList(config / "mimeapps.list", mimeTypes, named);
  for (const std::filesystem::path& data : folders.data) {
    readList(data / "applications" / "mimeapps.list", mimeTypes, named);
    readList(data / "applications" / "mimeinfo.cache", mimeTypes, named);
  }
  std::error_code ec;
  for (const std::string& entry : named) {
    for (const std::filesystem::path& data : folders.data) {
      if (std::filesystem::is_regular_file(data / "applications" / entry, ec)) return true;
    }
  }
  return false;
}

}  // namespace plinkhaven
