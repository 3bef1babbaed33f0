// Keys pressed through XTest on a private X server: one at a time, or one every period from a
// program's launch on, for the benches that hear when a program first answers a key.
#pragma once

#include "ProgramSession.hpp"
#include "XvfbServer.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace plinkhaven {

inline void pressKey(Display* display, ::KeyCode key) {
  XTestFakeKeyEvent(display, key, True, CurrentTime);
  XFlush(display);
  XTestFakeKeyEvent(display, key, False, CurrentTime);
  XFlush(display);
}

/// Presses a key every `periodSeconds` on its own display connection until stopped; the press times.
class KeyRepeater {
 public:
  KeyRepeater(const XvfbServer& xvfb, double periodSeconds) : display_(XOpenDisplay(xvfb.display().c_str())) {
    if (display_ == nullptr) return;
    thread_ = std::thread([this, periodSeconds] {
      const ::KeyCode letter = XKeysymToKeycode(display_, XStringToKeysym("k"));
      for (double at = monotonicNow(); !stop_.load(); at += periodSeconds) {
        pauseUntil(at);
        presses_.push_back(monotonicNow());
        pressKey(display_, letter);
      }
    });
  }
  std::vector<double> stop() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
    if (display_ != nullptr) XCloseDisplay(std::exchange(display_, nullptr));
    return presses_;
  }
  ~KeyRepeater() { stop(); }
  KeyRepeater(const KeyRepeater&) = delete;
  KeyRepeater& operator=(const KeyRepeater&) = delete;

 private:
  Display* display_;
  std::atomic<bool> stop_{false};
  std::vector<double> presses_;
  std::thread thread_;
};

}  // namespace plinkhaven
