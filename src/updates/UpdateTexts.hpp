// The words of the update windows, chosen from the state they show. Pure; any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace plinkhaven {

enum class UpdatePhase { checking, downloading, installing };

struct MessageText {
  std::string text;
  std::string informative;
  std::string accept;  ///< empty: the window has only "OK"
  std::string reject;
};

struct ProgressText {
  std::string title;
  std::string detail;
  double fraction = -1;  ///< -1: no measure yet
};

inline constexpr char kUpdateWindowTitle[] = "Software Update";

/// "12.3 MB": decimal units, one decimal from 1 MB on.
std::string byteCountText(uint64_t bytes);
ProgressText progressText(UpdatePhase phase, uint64_t bytes, uint64_t total);
/// `downloaded`: the package is verified and waiting; else the question comes before the download.
MessageText foundText(const std::string& newVersion, const std::string& ourVersion, bool downloaded);
MessageText upToDateText(const std::string& ourVersion);
MessageText failureText(const std::string& reason);
MessageText installByHandText(const std::filesystem::path& package);
/// `text` as one word for a POSIX shell: as it is when plain, else in single quotes.
std::string shellWord(const std::string& text);

}  // namespace plinkhaven
