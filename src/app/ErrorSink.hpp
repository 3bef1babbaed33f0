// Where a part reports a failure the user should read; the central state shows it. Main thread.
#pragma once

#include <string>

namespace plinkhaven {

class ErrorSink {
 public:
  virtual void reportError(const std::string& message) = 0;

 protected:
  ~ErrorSink() = default;
};

}  // namespace plinkhaven
