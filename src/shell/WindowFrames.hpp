// The settings window's frame kept between runs in "window-frames.json" beside the settings file:
// {"settings": {"x", "y", "width", "height"}}. Main thread; reads and writes block on a small file.
#pragma once

#include "shell/FramePlacement.hpp"

#include <filesystem>
#include <optional>

namespace plinkhaven {

class WindowFrames {
 public:
  static constexpr const char* kFileName = "window-frames.json";

  /// The file inside `folder`; an empty folder keeps nothing.
  explicit WindowFrames(std::filesystem::path folder) : folder_(std::move(folder)) {}

  /// The saved settings frame, when the file holds a well-formed one.
  std::optional<FrameRect> settings() const;
  /// Replaces the saved settings frame; failures are ignored (the next run centres the window).
  void saveSettings(const FrameRect& frame) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace plinkhaven
