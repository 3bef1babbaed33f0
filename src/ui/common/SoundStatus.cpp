#include "ui/common/SoundStatus.hpp"

namespace plinkhaven::ui {

SoundStatus soundStatus(const StatusInputs& inputs) {
  if (!inputs.enabled) return SoundStatus::Paused;
  if (inputs.muted || inputs.volume == 0.0) return SoundStatus::Muted;
  // Paused or muted by choice says enough; past that, a dead output silences everything else.
  if (!inputs.outputAvailable) return SoundStatus::OutputUnavailable;
  if (inputs.secureInput) return SoundStatus::SecureInput;
  if (inputs.headphonesPaused) return SoundStatus::HeadphonesPaused;
  if (inputs.monitoring) return SoundStatus::On;
  return SoundStatus::InputAccessNeeded;
}

}  // namespace plinkhaven::ui
