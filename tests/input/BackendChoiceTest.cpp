#include "input/BackendChoice.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plinkhaven {

namespace {

TEST(BackendChoice, ByReadableNodesAndSession) {
  const InputNode keyboard{"/dev/input/event3", NodeKind::Keyboard, true};
  const InputNode lockedKeyboard{"/dev/input/event3", NodeKind::Unknown, false};
  const InputNode mouse{"/dev/input/event5", NodeKind::Pointer, true};
  const InputNode mediaKeys{"/dev/input/event7", NodeKind::Keys, true};
  struct Row {
    std::string name;
    std::vector<InputNode> nodes;
    bool x11;
    BackendKind expected;
  };
  const Row rows[] = {
      {"nothing", {}, false, BackendKind::None},
      {"nothing on X11", {}, true, BackendKind::X11Raw},
      {"unreadable keyboard on X11", {lockedKeyboard}, true, BackendKind::X11Raw},
      {"readable mouse only", {mouse, mediaKeys}, false, BackendKind::None},
      {"readable keyboard", {mouse, keyboard}, false, BackendKind::Evdev},
      {"readable keyboard on X11", {keyboard}, true, BackendKind::Evdev},
  };
  for (const Row& row : rows) {
    int probes = 0;
    const auto probe = [&probes] {
      ++probes;
      return true;
    };
    EXPECT_EQ(chooseBackend(row.nodes, row.x11, probe), row.expected) << row.name;
    // The display is only asked when evdev cannot serve.
    if (row.expected == BackendKind::Evdev) {
      EXPECT_EQ(probes, 0) << row.name;
    }
  }
  EXPECT_EQ(chooseBackend({}, true, [] { return false; }), BackendKind::None) << "X11 without XInput2 2.1";
}

TEST(BackendChoice, X11SessionFromEnvironment) {
  EXPECT_TRUE(isX11Session(":0", nullptr, "x11"));
  EXPECT_TRUE(isX11Session(":1", "", nullptr));
  EXPECT_FALSE(isX11Session(nullptr, nullptr, "x11"));
  EXPECT_FALSE(isX11Session("", nullptr, nullptr));
  EXPECT_FALSE(isX11Session(":0", "wayland-0", nullptr)) << "XWayland sees only X clients";
  EXPECT_FALSE(isX11Session(":0", nullptr, "wayland"));
}

}  // namespace

}  // namespace plinkhaven
