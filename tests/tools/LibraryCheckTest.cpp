#include "soundgen/LibraryCheck.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace soundgen {
namespace {

namespace fs = std::filesystem;

bool mentions(const std::vector<std::string>& problems, const std::string& text) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

void touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "x";
}

TEST(LibraryCheck, LayoutReportsMissingAndExtraButLeavesOtherGeneratorsAlone) {
  plinkhaven::TempDir dir;
  PlannedFile wav;
  wav.path = "Sounds/p/alpha_down_01.wav";
  PlannedFile mp3;
  mp3.path = "toaster-ding.mp3";
  const std::vector<PlannedFile> plan = {wav, mp3};
  touch(dir.path() / wav.path);
  touch(dir.path() / mp3.path);
  touch(dir.path() / "keycap-pressed.png");
  EXPECT_TRUE(LibraryCheck::layoutProblems(dir.path(), plan).empty());

  touch(dir.path() / "Sounds/p/alpha_down_1.wav");
  touch(dir.path() / "Sounds/q/.hidden");
  touch(dir.path() / "pindle-enable.mp3.tmp");
  fs::remove(dir.path() / mp3.path);
  const auto problems = LibraryCheck::layoutProblems(dir.path(), plan);
  EXPECT_TRUE(mentions(problems, "extra file Sounds/p/alpha_down_1.wav"));
  EXPECT_TRUE(mentions(problems, "extra folder Sounds/q"));
  EXPECT_TRUE(mentions(problems, "extra file pindle-enable.mp3.tmp"));
  EXPECT_TRUE(mentions(problems, "missing toaster-ding.mp3"));
  EXPECT_FALSE(mentions(problems, "keycap"));
}

/// A clean 100 ms press at -6 dBFS: a decaying 2 kHz ring, silent for its last 2 ms.
Rendered cleanPress() {
  Rendered r{48000, 1, std::vector<double>(4800, 0.0)};
  for (size_t i = 0; i + 96 < r.samples.size(); ++i) {
    const double t = static_cast<double>(i) / 48000;
    r.samples[i] =
        0.5 * std::exp(-t / 0.015) * std::sin(2 * std::numbers::pi * 2000 * t + 0.5 * std::numbers::pi);
  }
  return r;
}

TEST(LibraryCheck, FileProblemsCatchFaultsOfOneFile) {
  PlannedFile press;
  press.profile = "keychron-k2-max-red";
  press.category = "alpha";
  press.path = "Sounds/keychron-k2-max-red/alpha_down_01.wav";
  const int wav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  ASSERT_TRUE(LibraryCheck::fileProblems(press, cleanPress(), wav16).empty());

  struct Case {
    const char* fault;
    std::function<void(Rendered&, int&)> spoil;
    const char* reported;
  };
  const std::vector<Case> cases = {
      {"clipped", [](Rendered& r, int&) { r.samples[100] = 0.999; }, "peak dBFS"},
      {"late start",
       [](Rendered& r, int&) { std::rotate(r.samples.rbegin(), r.samples.rbegin() + 96, r.samples.rend()); },
       "start ms"},
      {"cut tail", [](Rendered& r, int&) { r.samples.back() = 0.01; }, "last 2 ms"},
      {"24-bit", [](Rendered&, int& format) { format = SF_FORMAT_WAV | SF_FORMAT_PCM_24; }, "stored as"},
      {"44.1 kHz", [](Rendered& r, int&) { r.rate = 44100; }, "stored as"},
      {"too short",
       [](Rendered& r, int&) {
         r.samples.resize(2400);
         std::fill(r.samples.end() - 96, r.samples.end(), 0.0);
       },
       "press length"},
      {"too quiet",
       [](Rendered& r, int&) {
         for (double& v : r.samples) v *= 0.1;
       },
       "press peak"},
  };
  for (const auto& c : cases) {
    Rendered audio = cleanPress();
    int format = wav16;
    c.spoil(audio, format);
    EXPECT_TRUE(mentions(LibraryCheck::fileProblems(press, audio, format), c.reported)) << c.fault;
  }
}

TEST(LibraryCheck, ClassBoxes) {
  ProfileMeasures linear;
  linear.metrics.centroidHz = 2300;
  linear.metrics.t30Ms = 45;
  linear.metrics.clickShare = 0.05;
  linear.onsetCount = 1;
  EXPECT_TRUE(LibraryCheck::classProblems(SwitchClass::Linear, linear).empty());
  // The same sound is neither clicky, thocky nor muted.
  EXPECT_TRUE(mentions(LibraryCheck::classProblems(SwitchClass::Clicky, linear), "click share"));
  EXPECT_TRUE(mentions(LibraryCheck::classProblems(SwitchClass::Clicky, linear), "onsets"));
  EXPECT_TRUE(mentions(LibraryCheck::classProblems(SwitchClass::Thocky, linear), "low share"));
  EXPECT_TRUE(mentions(LibraryCheck::classProblems(SwitchClass::Muted, linear), "T30"));

  ProfileMeasures doubled = linear;
  doubled.onsetCount = 2;
  EXPECT_TRUE(mentions(LibraryCheck::classProblems(SwitchClass::Linear, doubled), "onsets"));

  ProfileMeasures tactile = linear;
  tactile.metrics.centroidHz = 3200;
  tactile.metrics.bump = {true, 6, 25};
  tactile.onsetCount = 2;
  EXPECT_TRUE(mentions(LibraryCheck::classProblems(SwitchClass::Tactile, tactile), "bump below peak"));
  tactile.metrics.bump.belowPeakDb = 14;
  EXPECT_TRUE(LibraryCheck::classProblems(SwitchClass::Tactile, tactile).empty());

  ProfileMeasures spring = linear;
  spring.metrics.centroidHz = 3600;
  spring.metrics.t30Ms = 50;
  spring.ringHz = 1430;
  spring.ringProminenceDb = 21;
  spring.ringWidthHz = 35;
  EXPECT_TRUE(LibraryCheck::classProblems(SwitchClass::BucklingSpring, spring).empty());
  // A broad hump in the decay is a body, not a spring.
  spring.ringWidthHz = 300;
  EXPECT_TRUE(
      mentions(LibraryCheck::classProblems(SwitchClass::BucklingSpring, spring), "spring ring width"));
}

TEST(LibraryCheck, NaturalnessAsksForANoisyAttackAndNoRingingLine) {
  ProfileMeasures natural;
  natural.pressFlatness = 0.09;
  natural.pressLineDb = 21;
  natural.pressFall20Ms = 15;
  natural.releaseFlatness = 0.16;
  natural.releaseLineDb = 13;
  EXPECT_TRUE(LibraryCheck::naturalnessProblems(SwitchClass::Linear, natural).empty());
  struct Case {
    std::function<void(ProfileMeasures&)> spoil;
    const char* reported;
  };
  for (const Case& c :
       std::vector<Case>{{[](ProfileMeasures& p) { p.pressFlatness = 0.001; }, "press attack"},
                         {[](ProfileMeasures& p) { p.pressLineDb = 45; }, "press tail line"},
                         {[](ProfileMeasures& p) { p.pressFall20Ms = 7; }, "press fall 20 dB"},
                         {[](ProfileMeasures& p) { p.releaseFlatness = 0.02; }, "release attack"},
                         {[](ProfileMeasures& p) { p.releaseLineDb = 31; }, "release tail line"}}) {
    ProfileMeasures p = natural;
    c.spoil(p);
    EXPECT_TRUE(mentions(LibraryCheck::naturalnessProblems(SwitchClass::Clicky, p), c.reported))
        << c.reported;
    // The novelty sound is a voice, not a switch.
    EXPECT_TRUE(LibraryCheck::naturalnessProblems(SwitchClass::Novelty, p).empty());
  }
}

TEST(LibraryCheck, ProfilesMustDifferInOneMeasure) {
  SoundMetrics a;
  a.centroidHz = 2000;
  a.t30Ms = 50;
  a.clickShare = 0.05;
  a.lowShare = 0.2;
  struct Case {
    double centroidHz, t30Ms, clickShare, lowShare;
    bool distinct;
  };
  for (const Case& c : std::vector<Case>{{2200, 55, 0.10, 0.25, false},
                                         {2300, 50, 0.05, 0.20, true},
                                         {2000, 61, 0.05, 0.20, true},
                                         {2000, 50, 0.14, 0.20, true},
                                         {2000, 50, 0.05, 0.31, true}}) {
    SoundMetrics b = a;
    b.centroidHz = c.centroidHz;
    b.t30Ms = c.t30Ms;
    b.clickShare = c.clickShare;
    b.lowShare = c.lowShare;
    EXPECT_EQ(LibraryCheck::distinct(a, b), c.distinct) << c.centroidHz << " " << c.t30Ms;
    EXPECT_EQ(LibraryCheck::distinct(b, a), c.distinct);
  }
}

}  // namespace
}  // namespace soundgen
