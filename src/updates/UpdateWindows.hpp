// The windows of an update, as the controller drives them: progress with Cancel, the question
// whether to install, and the results. Main thread; answers arrive later on the main thread.
#pragma once

#include "updates/UpdateFeed.hpp"
#include "updates/UpdateTexts.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace plinkhaven {

class UpdateWindows {
 public:
  virtual ~UpdateWindows() = default;

  /// Shows the progress window, or updates it; `cancel` runs when the user presses Cancel.
  virtual void showProgress(UpdatePhase phase, uint64_t bytes, uint64_t total,
                            std::function<void()> cancel) = 0;
  virtual void hideProgress() = 0;
  /// `downloaded`: the package is already here and verified. `answer(true)`: install it.
  virtual void askToInstall(const UpdateItem& item, bool downloaded,
                            std::function<void(bool install)> answer) = 0;
  virtual void showUpToDate() = 0;
  /// `reason` is a whole sentence for people.
  virtual void showFailure(const std::string& reason) = 0;
  /// No installer service: the verified package and the command that installs it.
  virtual void showInstallByHand(const std::filesystem::path& package) = 0;
};

}  // namespace plinkhaven
