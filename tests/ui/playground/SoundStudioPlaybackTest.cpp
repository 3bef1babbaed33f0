// The playground's preview spacing and pattern, in virtual time: each case lists when requests,
// cancels and patterns happen and when their actions run.
#include "ui/playground/SoundStudioPlayback.hpp"

#include "common/FakeClock.hpp"
#include "common/ManualOneShotTimer.hpp"
#include "common/ManualQueue.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace plinkhaven::ui {
namespace {

struct Rig {
  FakeClock clock{0};
  ManualQueue queue{clock};
  std::unique_ptr<SoundStudioPlayback> playback = std::make_unique<SoundStudioPlayback>(
      0.16, clock, std::make_unique<ManualOneShotTimer>(queue), std::make_unique<ManualOneShotTimer>(queue));
  std::vector<std::string> ran;

  /// Moves virtual time to `at` seconds, running what falls due on the way.
  void at(double seconds) { queue.advance(seconds - clock.uptime()); }
  /// An action that logs its name and the time it ran, in milliseconds.
  SoundStudioPlayback::Action logs(std::string name) {
    return [this, name] { ran.push_back(name + "@" + std::to_string(std::lround(clock.uptime() * 1000))); };
  }
};

TEST(SoundStudioPlaybackTest, ThrottlesWithOneTrailingRun) {
  struct Event {
    double at;
    std::string request;  // "cancel" cancels, anything else is a request of that name
  };
  const struct {
    const char* name;
    std::vector<Event> events;
    std::vector<std::string> ran;
  } cases[] = {
      {"single", {{0, "a"}}, {"a@0"}},
      {"second waits", {{0, "a"}, {0.05, "b"}}, {"a@0", "b@160"}},
      {"newest wins", {{0, "a"}, {0.05, "b"}, {0.10, "c"}}, {"a@0", "c@160"}},
      {"after the interval", {{0, "a"}, {0.2, "b"}}, {"a@0", "b@200"}},
      {"cancel forgets", {{0, "a"}, {0.05, "b"}, {0.10, "cancel"}, {0.12, "c"}}, {"a@0", "c@120"}},
      {"steady stream", {{0, "a"}, {0.1, "b"}, {0.2, "c"}, {0.3, "d"}}, {"a@0", "b@160", "d@320"}},
  };
  for (const auto& c : cases) {
    Rig rig;
    for (const Event& event : c.events) {
      rig.at(event.at);
      if (event.request == "cancel") {
        rig.playback->cancel();
      } else {
        rig.playback->preview(rig.logs(event.request));
      }
    }
    rig.at(2);
    EXPECT_EQ(rig.ran, c.ran) << c.name;
  }
}

TEST(SoundStudioPlaybackTest, DestructionDropsThePendingRun) {
  Rig rig;
  rig.playback->preview(rig.logs("a"));
  rig.at(0.05);
  rig.playback->preview(rig.logs("b"));
  rig.playback.reset();
  rig.at(1);
  EXPECT_EQ(rig.ran, (std::vector<std::string>{"a@0"}));
  EXPECT_EQ(rig.queue.runUntilIdle(), 0u);
}

TEST(SoundStudioPlaybackTest, PatternStepsAndEnds) {
  Rig rig;
  std::vector<bool> published;
  rig.playback->onPatternChanged = [&](bool playing) { published.push_back(playing); };
  std::vector<std::string> steps;
  const std::vector<uint16_t> codes{35, 37, 34, 45, 40, 49, 4, 0, 9, 14, 45};
  rig.playback->playPattern(codes, [&](uint16_t code) {
    steps.push_back(std::to_string(code) + "@" + std::to_string(std::lround(rig.clock.uptime() * 1000)));
  });
  EXPECT_TRUE(rig.playback->isPlayingPattern());
  rig.at(2.08);
  ASSERT_EQ(steps.size(), 11u);
  EXPECT_EQ(steps.front(), "35@0");
  EXPECT_EQ(steps[1], "37@190");
  EXPECT_EQ(steps.back(), "45@1900");
  EXPECT_TRUE(rig.playback->isPlayingPattern());
  rig.at(2.10);
  EXPECT_FALSE(rig.playback->isPlayingPattern());
  EXPECT_EQ(published.back(), false);
}

TEST(SoundStudioPlaybackTest, WhatStopsAPattern) {
  const struct {
    const char* name;
    void (*interrupt)(Rig&);
    std::vector<bool> published;
  } cases[] = {
      {"preview", [](Rig& rig) { rig.playback->preview(rig.logs("p")); }, {false, true, false}},
      {"cancel", [](Rig& rig) { rig.playback->cancel(); }, {false, true, false}},
      {"stopPattern", [](Rig& rig) { rig.playback->stopPattern(); }, {false, true, false}},
      {"playPattern again",
       [](Rig& rig) { rig.playback->playPattern(std::vector<uint16_t>{7}, [](uint16_t) {}); },
       {false, true, false, true}},
  };
  for (const auto& c : cases) {
    Rig rig;
    std::vector<bool> published;
    rig.playback->onPatternChanged = [&](bool playing) { published.push_back(playing); };
    int steps = 0;
    // Starting cancels first: the flag is published false, then true.
    rig.playback->playPattern(std::vector<uint16_t>{1, 2, 3}, [&](uint16_t) { ++steps; });
    rig.at(0.2);
    c.interrupt(rig);
    EXPECT_EQ(published, c.published) << c.name;
    rig.at(1);
    // The first pattern's third code never plays.
    EXPECT_EQ(steps, 2) << c.name;
  }
}

TEST(SoundStudioPlaybackTest, EdgesOfThePattern) {
  Rig rig;
  std::vector<bool> published;
  rig.playback->onPatternChanged = [&](bool playing) { published.push_back(playing); };
  rig.playback->stopPattern();
  EXPECT_EQ(published, (std::vector<bool>{false}));
  int steps = 0;
  rig.playback->playPattern({}, [&](uint16_t) { ++steps; });
  rig.at(1);
  EXPECT_EQ(steps, 0);
  EXPECT_FALSE(rig.playback->isPlayingPattern());
  EXPECT_EQ(published, (std::vector<bool>{false, false, true, false}));
}

}  // namespace
}  // namespace plinkhaven::ui
