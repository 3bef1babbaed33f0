// Asks the user what to do when quitting would lose settings. Main thread; blocks while the
// question is shown.
#pragma once

#include <string>

namespace plinkhaven {

class Prompter {
 public:
  enum class QuitChoice { KeepOpen, QuitWithoutSaving };

  virtual ~Prompter() = default;
  /// "Your latest settings have not been saved" with `detail` below it.
  virtual QuitChoice askQuitWithoutSaving(const std::string& detail) = 0;
};

/// A modal message box with "Keep Open" and "Quit Without Saving".
class QtPrompter final : public Prompter {
 public:
  QuitChoice askQuitWithoutSaving(const std::string& detail) override;
};

}  // namespace plinkhaven
