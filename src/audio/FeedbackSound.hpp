// The short feedback sounds the program plays for its own actions, and the file each one plays.
// Constants; any thread.
#pragma once

#include <string_view>

namespace plinkhaven {

enum class FeedbackSound { Enable, Disable };

/// The file name without its extension, in the sound resources folder.
constexpr std::string_view feedbackSoundName(FeedbackSound sound) {
  switch (sound) {
    case FeedbackSound::Enable:
      return "pindle-enable";
    case FeedbackSound::Disable:
      return "pindle-disable";
  }
  return "pindle-enable";
}

}  // namespace plinkhaven
