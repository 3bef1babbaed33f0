// A scriptable input backend and platform for tests of InputService and of everything built on it.
// Events go through the same decoder as the real backends. Main thread only.
#pragma once

#include "input/EvdevDecoder.hpp"
#include "input/InputBackend.hpp"
#include "input/SecureInputSource.hpp"

#include <linux/input.h>

#include <array>
#include <memory>

namespace plinkhaven {

class FakeInputPlatform;

class FakeInputBackend : public InputBackend {
 public:
  FakeInputBackend(const InputEvents& events, ModifierState& modifiers, FakeInputPlatform* owner)
      : events_(events), decoder_(modifiers, events), owner_(owner) {}
  ~FakeInputBackend() override;

  bool valid() const override { return valid_; }
  bool enabled() const override { return enabled_; }
  void enable() override { enabled_ = true; }
  void refresh() override { ++refreshes; }

  /// The connection dies (a port gone invalid).
  void invalidate() { valid_ = false; }
  /// A read error switched the notifiers off.
  void disable() { enabled_ = false; }

  /// One evdev key event (KEY_*, value 1 press, 0 release, 2 repeat), decoded as a device would be.
  void evdevKey(uint16_t evdevCode, int value) { decoder_.key(evdevCode, value); }
  /// A press and release of an evdev key.
  void pressAndRelease(uint16_t evdevCode) {
    evdevKey(evdevCode, 1);
    evdevKey(evdevCode, 0);
  }
  /// One evdev mouse button (BTN_*), pressed or released.
  void evdevButton(uint16_t evdevCode, bool down) { decoder_.key(evdevCode, down ? 1 : 0); }
  /// A dropped-events burst: the interruption path, then a resync to "nothing held".
  void dropEvents() {
    const std::array<input_event, 2> burst{input_event{{}, EV_SYN, SYN_DROPPED, 0},
                                           input_event{{}, EV_SYN, SYN_REPORT, 0}};
    decoder_.feed(burst, [] { return std::optional<DeviceKeyState>(DeviceKeyState{}); });
  }
  /// Delivers an already translated key event as is.
  void emitKey(uint16_t macCode, bool down, uint64_t flags, bool autoRepeat) {
    if (events_.key) events_.key(macCode, down, flags, autoRepeat);
  }

  int refreshes = 0;

 private:
  InputEvents events_;
  EvdevDecoder decoder_;
  FakeInputPlatform* owner_;
  bool valid_ = true;
  bool enabled_ = true;
};

class FakeInputPlatform : public InputPlatform {
 public:
  bool permission() override {
    ++permissionQueries;
    return granted;
  }
  std::unique_ptr<InputBackend> createBackend(const InputEvents& events, ModifierState& modifiers) override {
    ++created;
    if (failCreate) return nullptr;
    auto made = std::make_unique<FakeInputBackend>(events, modifiers, this);
    backend = made.get();
    return made;
  }

  bool granted = true;
  bool failCreate = false;
  int created = 0;
  /// Each query scans the device nodes on a real platform.
  int permissionQueries = 0;
  /// The live backend, or null once the service dropped it.
  FakeInputBackend* backend = nullptr;
};

inline FakeInputBackend::~FakeInputBackend() {
  if (owner_ != nullptr && owner_->backend == this) owner_->backend = nullptr;
}

class FakeSecureInput : public SecureInputSource {
 public:
  bool active() const override { return on_; }
  bool passwordFieldsRecognised() const override { return recognised; }
  void check() override { ++checks; }
  void set(bool on) {
    if (on == on_) return;
    on_ = on;
    if (changed) changed();
  }
  int checks = 0;
  /// Read at the next health check, as the accessibility watcher's state is.
  bool recognised = false;

 private:
  bool on_ = false;
};

}  // namespace plinkhaven
