#include "updates/UpdateTexts.hpp"

#include <algorithm>
#include <cstdio>

namespace plinkhaven {

std::string byteCountText(uint64_t bytes) {
  char text[32];
  if (bytes < 1000) {
    std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
  } else if (bytes < 1000 * 1000) {
    std::snprintf(text, sizeof text, "%llu kB", static_cast<unsigned long long>(bytes / 1000));
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  }
  return text;
}

ProgressText progressText(UpdatePhase phase, uint64_t bytes, uint64_t total) {
  switch (phase) {
    case UpdatePhase::checking:
      return {"Checking for updates…", "", -1};
    case UpdatePhase::downloading:
      if (total == 0) return {"Downloading update…", byteCountText(bytes), -1};
      return {"Downloading update…", byteCountText(bytes) + " of " + byteCountText(total),
              static_cast<double>(std::min(bytes, total)) / static_cast<double>(total)};
    case UpdatePhase::installing:
      return {"Installing update…", "Waiting for the system's software installer.", -1};
  }
  return {};
}

MessageText foundText(const std::string& newVersion, const std::string& ourVersion, bool downloaded) {
  if (downloaded)
    return {"A new version of Plinkhaven is ready to install!",
            "Plinkhaven " + newVersion + " has been downloaded and verified — you have " + ourVersion +
                ". Install it now? Plinkhaven relaunches afterwards.",
            "Install and Relaunch", "Later"};
  return {"A new version of Plinkhaven is available!",
          "Plinkhaven " + newVersion + " is available — you have " + ourVersion +
              ". Would you like to download and install it now?",
          "Install Update", "Remind Me Later"};
}

MessageText upToDateText(const std::string& ourVersion) {
  return {"You're up to date!", "Plinkhaven " + ourVersion + " is the newest version available.", "", ""};
}

MessageText failureText(const std::string& reason) { return {"Update Error", reason, "", ""}; }

MessageText installByHandText(const std::filesystem::path& package) {
  return {
      "The update is ready to install.",
      "No software installer answered. The verified package can be installed from a terminal:\n\nsudo apt "
      "install " +
          shellWord(package.string()),
      "", ""};
}

std::string shellWord(const std::string& text) {
  const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/._-+:@%,=").find(c) != std::string_view::npos;
  });
  if (plain) return text;
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace plinkhaven
