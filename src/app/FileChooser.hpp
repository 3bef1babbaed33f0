// A non-blocking single-file chooser for audio files. Main thread; `done` runs later on the main
// thread with the chosen file, or with nothing when the user cancelled.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace plinkhaven {

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual void chooseAudioFile(const std::string& message,
                               std::function<void(std::optional<std::filesystem::path>)> done) = 0;
};

}  // namespace plinkhaven
