#include "input/InputService.hpp"

namespace {

// Until the Linux backends land, the session has no global capture: the stand-in monitor of our own
// windows is all there is, and the health report says so.
class NoGlobalCapture : public InputPlatform {
 public:
  bool permission() override { return false; }
  std::unique_ptr<InputBackend> createBackend(const InputEvents&, ModifierState&) override { return nullptr; }
};

}  // namespace

std::unique_ptr<InputService> InputService::forSession() {
  return std::make_unique<InputService>(std::make_unique<NoGlobalCapture>(), nullptr);
}
