// The health report of global input capture, published by InputService on the main thread.
#pragma once

namespace plinkhaven {

struct InputHealth {
  /// Global capture may run: a keyboard node is readable, or XInput2 is there on an X11 session.
  bool permission = false;
  /// A capture backend exists, its connection is valid and its notifiers are enabled.
  bool monitoring = false;
  /// Password entry or a locked or inactive session: key sounds are withheld.
  bool secureInput = false;
  /// Password fields can be told apart, so typing in one is recognised.
  bool passwordFieldsRecognised = false;

  bool operator==(const InputHealth&) const = default;
};

}  // namespace plinkhaven
