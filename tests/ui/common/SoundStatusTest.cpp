#include "ui/common/SoundStatus.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string_view>
#include <utility>

#include "ui/popover/PopoverRules.hpp"
#include "ui/settings/SettingsRules.hpp"

namespace plinkhaven::ui {
namespace {

TEST(SoundStatus, TheFirstRuleThatHoldsDecides) {
  struct Case {
    StatusInputs inputs;
    SoundStatus status;
  };
  // enabled, muted, volume, secureInput, headphonesPaused, monitoring, outputAvailable
  const Case cases[] = {
      {{false, true, 0.0, true, true, true, false}, SoundStatus::Paused},
      {{true, true, 1.0, true, true, true, false}, SoundStatus::Muted},
      {{true, false, 0.0, true, true, true, false}, SoundStatus::Muted},
      {{true, false, 0.01, true, true, true, false}, SoundStatus::OutputUnavailable},
      {{true, false, 1.0, false, false, false, false}, SoundStatus::OutputUnavailable},
      {{true, false, 0.01, true, true, true, true}, SoundStatus::SecureInput},
      {{true, false, 1.0, false, true, false, true}, SoundStatus::HeadphonesPaused},
      {{true, false, 1.0, false, false, true, true}, SoundStatus::On},
      {{true, false, 1.0, false, false, false, true}, SoundStatus::InputAccessNeeded},
  };
  for (const Case& c : cases) EXPECT_EQ(soundStatus(c.inputs), c.status);
}

// The popover and the settings sidebar word one decision: on every input they tell the same
// status, never success in one place and a failure in the other.
TEST(SoundStatus, PopoverAndSidebarAgreeOnEveryInput) {
  const std::map<std::string_view, std::string_view> sidebarFor = {
      {"Typing sounds paused", "Paused"},
      {"Sounds muted", "Muted"},
      {"Sound output unavailable", "Sound output unavailable"},
      {PlatformWording::reworded("Paused by Secure Input"),
       PlatformWording::reworded("Paused by Secure Input")},
      {"Paused on headphones", "Paused on headphones"},
      {"Typing sounds on", "Ready in every app"},
      {"Input access needed", "Input access needed"},
  };
  std::map<std::string_view, int> seen;
  for (int bits = 0; bits < 1 << 7; ++bits) {
    const auto on = [bits](int bit) { return (bits >> bit & 1) != 0; };
    const StatusInputs inputs{on(0), on(1), on(2) ? 0.5 : 0.0, on(3), on(4), on(5), on(6)};
    const SoundStatus status = soundStatus(inputs);
    const std::string_view popover = popoverStatusText(status);
    ASSERT_TRUE(sidebarFor.contains(popover)) << popover;
    EXPECT_EQ(sidebarStatusText(status), sidebarFor.at(popover)) << "inputs " << bits;
    ++seen[popover];
  }
  EXPECT_EQ(seen.size(), sidebarFor.size());
}

}  // namespace
}  // namespace plinkhaven::ui
