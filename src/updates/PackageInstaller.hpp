// Hands a verified package to the system's installer, which asks the user and for privileges
// itself. Main thread; `done` runs later on the main thread.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace plinkhaven {

struct InstallOutcome {
  enum class Kind {
    installed,  ///< the installer reports the package installed
    manual,     ///< no installer service: the user installs the file by hand
    failed,     ///< the installer refused or failed; `detail` is its text
  };
  Kind kind;
  std::string detail;
};

class PackageInstaller {
 public:
  virtual ~PackageInstaller() = default;
  virtual void open(const std::filesystem::path& package, std::function<void(InstallOutcome)> done) = 0;
};

}  // namespace plinkhaven
