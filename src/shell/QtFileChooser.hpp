// The audio-file chooser of the desktop: a non-modal file dialog, one file, every format the engine
// decodes. Main thread; needs a QApplication.
#pragma once

#include "app/FileChooser.hpp"

class QWidget;

namespace plinkhaven {

class QtFileChooser final : public FileChooser {
 public:
  /// The extensions offered, in the dialog's filter.
  static constexpr const char* kFilter =
      "Audio files (*.wav *.wave *.aif *.aiff *.aifc *.caf *.mp3 *.m4a *.mp4 *.aac *.flac *.ogg *.oga)";

  explicit QtFileChooser(QWidget* parent = nullptr) : parent_(parent) {}

  /// Shows the dialog and returns at once; `done` runs exactly once, when it closes.
  void chooseAudioFile(const std::string& message,
                       std::function<void(std::optional<std::filesystem::path>)> done) override;

 private:
  QWidget* parent_;
};

}  // namespace plinkhaven
