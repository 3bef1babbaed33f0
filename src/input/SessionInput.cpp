#include "input/InputService.hpp"
#include "input/LinuxInputPlatform.hpp"
#include "input/session/SecureInputMonitor.hpp"

namespace plinkhaven {

std::unique_ptr<InputService> InputService::forSession() {
  return std::make_unique<InputService>(LinuxInputPlatform::forEnvironment(),
                                        SecureInputMonitor::forSession(), Capture::OnOwnThread);
}

}  // namespace plinkhaven
