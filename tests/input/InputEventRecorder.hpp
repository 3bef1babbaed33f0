// Collects what a backend or the service delivers, as readable lines, in order.
#pragma once

#include "input/InputEvents.hpp"
#include "input/KeyEvent.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace plinkhaven {

struct InputEventRecorder {
  std::vector<std::string> lines;

  static std::string keyLine(uint16_t code, bool down, uint64_t flags, bool autoRepeat) {
    char text[64];
    std::snprintf(text, sizeof text, "%u %s %#llx%s", code, down ? "down" : "up",
                  static_cast<unsigned long long>(flags), autoRepeat ? " repeat" : "");
    return text;
  }
  static std::string mouseLine(bool down, long long button) {
    return "mouse " + std::to_string(button) + (down ? " down" : " up");
  }

  void key(uint16_t code, bool down, uint64_t flags, bool autoRepeat) {
    lines.push_back(keyLine(code, down, flags, autoRepeat));
  }
  void mouse(bool down, long long button) { lines.push_back(mouseLine(down, button)); }
  void activity() { lines.emplace_back("activity"); }
  void interruption() { lines.emplace_back("interruption"); }

  /// Records the key, mouse, activity and interruption callbacks of an InputService, on the thread the
  /// service lives on (events read on a capture thread are queued there).
  template <typename Service>
  void listenTo(Service& service) {
    Service::connect(&service, &Service::keyEvent, &service,
                     [this](const KeyEvent& e) { key(e.code, e.down, e.flags, e.autoRepeat); });
    Service::connect(&service, &Service::mouseEvent, &service, [this](bool d, long long b) { mouse(d, b); });
    Service::connect(&service, &Service::globalActivity, &service, [this] { activity(); });
    Service::connect(&service, &Service::interrupted, &service, [this] { interruption(); });
  }

  InputEvents events() {
    return InputEvents{[this] { activity(); },
                       [this](uint16_t c, bool d, uint64_t f, bool r) { key(c, d, f, r); },
                       [this](bool d, int b) { mouse(d, b); }, [this] { interruption(); }};
  }
};

}  // namespace plinkhaven
