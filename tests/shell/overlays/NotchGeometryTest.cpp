#include "shell/overlays/NotchGeometry.hpp"

#include <gtest/gtest.h>

namespace plinkhaven::overlays {
namespace {

ScreenArea screen(RectD frame, double inset = 0) {
  return {frame, {frame.x, frame.y + inset, frame.width, frame.height - inset}};
}

TEST(NotchGeometry, HangsCentredFromTheTopBar) {
  const ScreenArea plain = screen({100, 50, 1920, 1080});
  EXPECT_EQ(notchFrame(plain, false), (RectD{860, 50, 400, 32}));
  EXPECT_EQ(notchFrame(screen({100, 50, 1920, 1080}, 32), false), (RectD{860, 82, 400, 32}));
  EXPECT_EQ(notchFrame(plain, true), (RectD{860, 50, 400, 222}));

  const std::vector<ScreenArea> screens{plain, screen({2020, 0, 1280, 800}, 28),
                                        screen({3300, 0, 800, 600}, 30)};
  EXPECT_EQ(notchScreen(screens, 0), 1u) << "the first screen with a top bar wins over the primary";
  EXPECT_EQ(notchScreen({plain, plain}, 1), 1u);
  EXPECT_EQ(notchScreen({}, std::nullopt), std::nullopt);
  EXPECT_EQ(notchScreen({plain}, 3), std::nullopt);
}

TEST(NotchGeometry, CoversDisplayWithinThreeOnEveryEdge) {
  const RectD display{0, 0, 1280, 800};
  const struct {
    RectD window;
    bool covers;
  } cases[] = {
      {{0, 0, 1280, 800}, true},        {{2.9, -2.9, 1282.9, 797.1}, true}, {{3, 0, 1280, 800}, false},
      {{0, 3, 1280, 800}, false},       {{0, 0, 1283, 800}, false},         {{0, 0, 1280, 797}, false},
      {{1280, 800, -1280, -800}, true},  // a negative size is measured from its other corner
  };
  for (const auto& c : cases)
    EXPECT_EQ(coversDisplay(c.window, display), c.covers)
        << c.window.x << "," << c.window.y << " " << c.window.width << "x" << c.window.height;
}

TEST(NotchGeometry, FullscreenNeedsAnotherProgramsShownNormalWindowOverTheScreen) {
  const RectD display{1280, 0, 1920, 1080};
  const StackedWindow cover{42, true, false, display};
  const StackedWindow offBy3{42, true, false, {1283, 0, 1920, 1080}};
  auto with = [](std::optional<int64_t> pid, std::vector<StackedWindow> windows) {
    return std::optional<FrontWindows>(FrontWindows{pid, std::move(windows)});
  };
  StackedWindow otherPid = cover;
  otherPid.pid = 7;
  StackedWindow hidden = cover;
  hidden.hidden = true;
  StackedWindow dock = cover;
  dock.normal = false;
  const struct {
    const char* what;
    std::optional<FrontWindows> front;
    std::optional<RectD> display;
    bool fullscreen;
  } cases[] = {
      {"no panel or screen", with(42, {cover}), std::nullopt, false},
      {"no window list", std::nullopt, display, false},
      {"no active window or pid", with(std::nullopt, {cover}), display, false},
      {"our own window", with(1000, {StackedWindow{1000, true, false, display}}), display, false},
      {"another program's window", with(42, {otherPid}), display, false},
      {"hidden", with(42, {hidden}), display, false},
      {"a dock", with(42, {dock}), display, false},
      {"3 px off", with(42, {offBy3}), display, false},
      {"a match behind others", with(42, {offBy3, otherPid, cover}), display, true},
  };
  for (const auto& c : cases) EXPECT_EQ(decideFullscreen(c.front, 1000, c.display), c.fullscreen) << c.what;
}

TEST(NotchGeometry, TheFullscreenQueryRunsOnlyWhenBothSettingsAskForIt) {
  int asked = 0;
  const auto query = [&] {
    ++asked;
    return true;
  };
  AppSettings settings;
  settings.showNotch = false;
  settings.hideNotchFullscreen = true;
  EXPECT_FALSE(notchShown(settings, query));
  settings.showNotch = true;
  settings.hideNotchFullscreen = false;
  EXPECT_TRUE(notchShown(settings, query));
  EXPECT_EQ(asked, 0);
  settings.hideNotchFullscreen = true;
  EXPECT_FALSE(notchShown(settings, query));
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace plinkhaven::overlays
