// Starting the program when the user logs in. Main thread; calls block only on a small file write.
#pragma once

#include <optional>
#include <string>

namespace plinkhaven {

class LoginItem {
 public:
  virtual ~LoginItem() = default;
  /// Registers (true) or unregisters (false); returns the failure's description, or nothing.
  virtual std::optional<std::string> setRegistered(bool registered) = 0;
  /// Whether the program starts at login now.
  virtual bool isRegistered() const = 0;
};

}  // namespace plinkhaven
