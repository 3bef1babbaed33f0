// Whether typing sounds, and why not: decided once from the same facts for every place that shows
// it; each place words the outcome in its own table. Qt-free; any thread.
#pragma once

namespace plinkhaven::ui {

struct StatusInputs {
  bool enabled = true;
  bool muted = false;
  double volume = 1.0;
  bool secureInput = false;
  bool headphonesPaused = false;
  bool monitoring = false;
  /// The engine's output starts; false while it fails to.
  bool outputAvailable = true;
};

/// In the order the rules are tried: the first that holds wins.
enum class SoundStatus {
  Paused,
  Muted,
  OutputUnavailable,
  SecureInput,
  HeadphonesPaused,
  On,
  InputAccessNeeded
};

SoundStatus soundStatus(const StatusInputs& inputs);

}  // namespace plinkhaven::ui
