#include "audio/pulse/PulseEvents.hpp"

#include <gtest/gtest.h>

namespace plinkhaven {

namespace {

using Kind = PulseEvent::Kind;

struct Case {
  const char* name;
  PulseEvent event;
  FollowState state;
  bool rebuild;
};

TEST(PulseEvents, OnlyChangesOfOurOwnOutputRebuild) {
  const FollowState following{true, "speakers", 4};
  const FollowState pinned{false, "usb", 7};
  const Case cases[] = {
      {"our stream moved", {Kind::StreamMoved, true, {}, 9}, pinned, true},
      {"stream failed after ready", {Kind::StreamFailed, true, {}, 0}, pinned, true},
      {"stream failed while connecting", {Kind::StreamFailed, false, {}, 0}, pinned, false},
      {"server lost after ready", {Kind::ContextFailed, true, {}, 0}, following, true},
      {"server lost while connecting", {Kind::ContextFailed, false, {}, 0}, following, false},
      {"new default while following", {Kind::ServerChanged, true, "headset", 0}, following, true},
      {"same default while following", {Kind::ServerChanged, true, "speakers", 0}, following, false},
      {"unreadable default", {Kind::ServerChanged, true, "", 0}, following, false},
      {"new default on a chosen device", {Kind::ServerChanged, true, "headset", 0}, pinned, false},
      {"our sink removed", {Kind::SinkRemoved, true, {}, 7}, pinned, true},
      {"another sink removed", {Kind::SinkRemoved, true, {}, 8}, pinned, false},
      {"our sink changed (resumed by our uncork)", {Kind::SinkChanged, true, {}, 4}, following, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isConfigurationChange(c.event, c.state), c.rebuild) << c.name;
  }
}

}  // namespace

}  // namespace plinkhaven
