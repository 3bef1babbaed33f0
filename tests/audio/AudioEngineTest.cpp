// The graph, voices and counters of the engine, on a fake graph in virtual time.
#include "EngineFixture.hpp"
#include "settings/KeyCode.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <utility>

namespace plinkhaven {

namespace {

using KeyCode::kA;
constexpr int64_t kMiB = 1024 * 1024;

int64_t integer(const DiagnosticsSnapshot& s, const char* key) { return s.at(key).get<int64_t>(); }

// The settings the program hands over at once decide the first build and what is decoded first: a
// chosen output is connected once, and the active profile's keys sound before the rest is decoded,
// whether the start decodes them on the queue or on helper threads.
class AudioEngineStart : public testing::TestWithParam<int> {};

TEST_P(AudioEngineStart, StartsOnTheChosenOutputOnceAndDecodesTheActiveProfileFirst) {
  auto devices = std::make_shared<FakeDevices>();
  devices->devices = {{1, "speakers", "Speakers", false}, {2, "usb", "USB", false}};
  EngineFixture::Setup setup;
  setup.devices = devices;
  // In the active profile's folder, but a name the bank never holds.
  setup.extraFiles = {"Sounds/keychron-k2-max-red/mouse__02.wav"};
  AppSettings first;
  first.outputUID = "usb";
  first.profileID = "keychron-k2-max-red";
  setup.first = first;
  setup.startupDecoders = GetParam();
  EngineFixture f(setup);
  EXPECT_EQ(f.graphs.builds(), 1);
  EXPECT_EQ(f.graphs.current().routes,
            (std::vector<std::pair<std::string, RouteMode>>{{"usb", RouteMode::Explicit}}));
  const auto active = [](const std::string& file) {
    return file.rfind("Sounds/keychron-k2-max-red/", 0) == 0;
  };
  const auto firstOther = std::find_if_not(f.decoded.begin(), f.decoded.end(), active);
  EXPECT_EQ(firstOther - f.decoded.begin(), 12) << "byte order would put drop-holy-panda first";
  EXPECT_EQ(std::count_if(firstOther, f.decoded.end(), active), 0);
  std::vector<std::string> each = f.decoded;
  std::sort(each.begin(), each.end());
  EXPECT_EQ(std::adjacent_find(each.begin(), each.end()), each.end()) << "a file decoded twice";
  EXPECT_EQ(each.size(), 24U) << "the fixture's files, each once";
}

// Whichever helper finishes first, the active profile enters the bank in byte order.
TEST_P(AudioEngineStart, TheActiveProfileOverflowsTheBankByNames) {
  EngineFixture::Setup setup;
  setup.extraFiles = {"Sounds/keychron-k2-max-red/alpha_down_c.wav",
                      "Sounds/keychron-k2-max-red/alpha_down_a.wav",
                      "Sounds/keychron-k2-max-red/alpha_down_b.wav"};
  setup.capacities = {{"alpha_down_a.wav", 12 * kMiB},
                      {"alpha_down_b.wav", 12 * kMiB},
                      {"alpha_down_c.wav", 12 * kMiB}};  // 48 MiB each
  AppSettings first;
  first.profileID = "keychron-k2-max-red";
  setup.first = first;
  setup.startupDecoders = GetParam();
  EngineFixture f(setup);
  EXPECT_EQ(f.errors, std::vector<std::string>{"Could not decode: alpha_down_c.wav"});
  EXPECT_EQ(integer(f.snapshot(), "originalBytes"), 96 * kMiB + 24 * 4000);
}

INSTANTIATE_TEST_SUITE_P(OnTheQueueOrBeside, AudioEngineStart, testing::Values(0, 3));

// The first keys after launch need not wait for the whole active profile: a key typed while it
// decodes sounds before the decode ends, its recording read at once if its turn has not come, and
// no recording is read twice.
TEST(AudioEngine, AKeyTypedWhileTheActiveProfileDecodesSoundsBeforeItEnds) {
  const std::string profile = "Sounds/keychron-k2-max-red/";
  bool typed = false;
  std::vector<std::string> playedBeforeTheEnd;
  EngineFixture::Setup setup;
  AppSettings first;
  first.profileID = "keychron-k2-max-red";
  setup.first = first;
  setup.onDecode = [&](EngineFixture& f, const std::string& file) {
    if (file == profile + "alpha_down_1.wav" && !std::exchange(typed, true)) {
      f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
    }
    if (file == profile + "space_down_1.wav") playedBeforeTheEnd = f.takePlayed();  // the last, by name
  };
  EngineFixture f(setup);
  ASSERT_TRUE(typed);
  ASSERT_EQ(playedBeforeTheEnd.size(), 1U);
  EXPECT_EQ(playedBeforeTheEnd.front().rfind(profile + "alpha_down_", 0), 0U) << playedBeforeTheEnd.front();
  std::vector<std::string> each = f.decoded;
  std::sort(each.begin(), each.end());
  EXPECT_EQ(std::adjacent_find(each.begin(), each.end()), each.end()) << "a file decoded twice";
  EXPECT_EQ(f.ready, std::vector<int64_t>{24});
}

// Keys read while the sound folders are listed reach the queue before the start-up builds the
// output: the first of them starts it, on the chosen output, once, and is heard.
TEST(AudioEngine, AKeyQueuedBeforeTheOutputIsBuiltSoundsOnTheChosenOutput) {
  auto devices = std::make_shared<FakeDevices>();
  devices->devices = {{1, "speakers", "Speakers", false}, {2, "usb", "USB", false}};
  EngineFixture::Setup setup;
  setup.devices = devices;
  AppSettings first;
  first.outputUID = "usb";
  first.profileID = "keychron-k2-max-red";
  setup.first = first;
  setup.atLaunch = [](EngineFixture& f) { f.engine().playKey(KeyPress::typed(kA, KeyAction::Down)); };
  EngineFixture f(setup);
  const std::vector<std::string> played = f.takePlayed();
  ASSERT_EQ(played.size(), 1U);
  EXPECT_EQ(played.front().rfind("Sounds/keychron-k2-max-red/alpha_down_", 0), 0U) << played.front();
  EXPECT_EQ(f.graphs.builds(), 1);
  EXPECT_EQ(f.graphs.current().routes,
            (std::vector<std::pair<std::string, RouteMode>>{{"usb", RouteMode::Explicit}}));
  EXPECT_EQ(f.ready, std::vector<int64_t>{24});
}

// The first key needs its own profile's folder only: the other profiles' folders are walked once
// the output is built, so a recording put in one of them during the build is found.
TEST(AudioEngine, OtherProfilesAreListedOnceTheOutputIsBuilt) {
  const std::string late = "Sounds/iqunix-mq80/space_down_1.wav";
  EngineFixture::Setup setup;
  setup.extraFiles = {"Sounds/iqunix-mq80/alpha_down_1.wav"};
  AppSettings first;
  first.profileID = "keychron-k2-max-red";
  setup.first = first;
  setup.onBuild = [&late](EngineFixture& f) { std::ofstream(f.soundFile(late)).put('x'); };
  EngineFixture f(setup);
  AppSettings other = first;
  other.profileID = "iqunix-mq80";
  f.apply(other);
  f.engine().playKey(KeyPress::typed(KeyCode::kSpace, KeyAction::Down));
  f.run();
  EXPECT_EQ(f.takePlayed(), std::vector<std::string>{late}) << "not the profile's alpha recording";
}

// Once the active profile is in, the other folders are walked beside the engine queue, not on it:
// keys typed meanwhile sound without waiting behind the walk, and the bank completes after it.
TEST(AudioEngine, TheRestOfTheFoldersIsWalkedBesideTheQueue) {
  EngineFixture::Setup setup;
  AppSettings first;
  first.profileID = "keychron-k2-max-red";
  setup.first = first;
  setup.holdPreparation = true;
  EngineFixture f(setup);
  EXPECT_TRUE(f.ready.empty()) << "the rest was walked on the engine queue";
  EXPECT_EQ(f.decoded.size(), 12U) << "the active profile";
  f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
  f.run();
  EXPECT_EQ(f.takePlayed().size(), 1U);
  f.holdPreparation = false;
  f.run();
  EXPECT_EQ(f.ready, std::vector<int64_t>{24});
}

TEST(AudioEngine, StartupReportsInOrderThenTheReadyCount) {
  EngineFixture::Setup setup;
  setup.extraFiles = {"Sounds/snappy/left_down_broken.wav",
                      "Sounds/old.bak/alpha_down_9.wav",
                      "Sounds/mouse__02.wav",
                      "Sounds/notes.txt",
                      "Sounds/UPPER.WAV",
                      "z/broken.mp3"};
  setup.routeStatus = 5;
  setup.startError = std::make_error_code(std::errc::connection_refused);
  EngineFixture f(setup);
  // The output is built before the bank is decoded.
  EXPECT_EQ(f.callbacks, (std::vector<std::string>{"Audio output is unavailable (5). Choose System Default.",
                                                   "Audio output could not start: Connection refused",
                                                   "Could not decode: left_down_broken.wav, broken.mp3",
                                                   "ready 25"}));  // the 24 fixture files and UPPER.WAV
  // The graph stays built; while the output is down a start is tried again only after a wait that
  // doubles, so fast typing does not make one connection attempt per key.
  const auto typeFor = [&](double seconds) {  // a key every 10 ms
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 100)); ++i) {
      f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
      f.advance(0.01);
    }
  };
  const size_t reported = f.errors.size();
  typeFor(0.2);
  EXPECT_EQ(f.graphs.current().starts, 1);
  EXPECT_EQ(f.errors.size(), reported);
  typeFor(0.1);
  EXPECT_EQ(f.graphs.current().starts, 2) << "after 0.25 s";
  EXPECT_EQ(f.errors.back(), "Audio playback failed: Connection refused");
  typeFor(0.4);
  EXPECT_EQ(f.graphs.current().starts, 2);
  typeFor(0.2);
  EXPECT_EQ(f.graphs.current().starts, 3) << "after 0.5 s";
  typeFor(30);
  EXPECT_EQ(f.graphs.current().starts, 3 + 8) << "waits of 1, 2, then at most 4 s";
  EXPECT_TRUE(f.takePlayed().empty());
  f.graphs.startError = {};
  f.advance(4);
  f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
  f.run();
  EXPECT_EQ(f.takePlayed().size(), 1u);
}

// The state hears of the output only when a start's outcome changes: once when it goes down,
// however many retries fail meanwhile, and once when a start works again.
TEST(AudioEngine, TheOutputReportsItsFailureOnceAndItsRecovery) {
  using enum OutputStatus;
  EngineFixture healthy;
  healthy.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
  healthy.run();
  EXPECT_EQ(healthy.takePlayed().size(), 1u);
  EXPECT_TRUE(healthy.outputs.empty()) << "an output that works was never reported down";

  EngineFixture::Setup setup;
  setup.startError = std::make_error_code(std::errc::connection_refused);
  EngineFixture f(setup);
  EXPECT_EQ(f.outputs, std::vector<OutputStatus>{Unavailable}) << "the first build's start failed";
  for (int i = 0; i < 1000; ++i) {  // 10 s of typing: several failed retries
    f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
    f.advance(0.01);
  }
  EXPECT_GT(f.graphs.current().starts, 3);
  EXPECT_EQ(f.outputs, std::vector<OutputStatus>{Unavailable});

  f.graphs.startError = {};
  f.advance(4);
  f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
  f.run();
  EXPECT_EQ(f.outputs, (std::vector<OutputStatus>{Unavailable, Available}));

  // The server goes away under a running output: the rebuild's start fails.
  f.graphs.startError = std::make_error_code(std::errc::connection_refused);
  f.graphs.changeConfiguration();
  f.advance(0.25);
  EXPECT_EQ(f.graphs.builds(), 2);
  EXPECT_EQ(f.outputs, (std::vector<OutputStatus>{Unavailable, Available, Unavailable}));
}

TEST(AudioEngine, AMissingSoundFolderIsAnEmptyBankWithoutAMessage) {
  EngineFixture::Setup setup;
  setup.createRoot = false;
  EngineFixture f(setup);
  EXPECT_EQ(f.ready, std::vector<int64_t>{0});
  EXPECT_TRUE(f.errors.empty());
  f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
  f.run();
  EXPECT_TRUE(f.takePlayed().empty());
}

// The caller goes on to start the capture while the queue walks the sound folders: what is there
// when the queue first runs is what plays.
TEST(AudioEngine, TheSoundFoldersAreListedOnTheQueueNotByTheCaller) {
  EngineFixture::Setup setup;
  setup.fillRootLate = true;
  EngineFixture f(setup);
  EXPECT_EQ(f.ready, std::vector<int64_t>{24});
  f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
  f.run();
  EXPECT_EQ(f.takePlayed().size(), 1u);
}

TEST(AudioEngine, TheBankOverflowDependsOnNamesNotOnListingOrder) {
  EngineFixture::Setup setup;
  setup.extraFiles = {"z/c.wav", "z/a.wav", "z/b.wav"};
  setup.capacities = {{"a.wav", 12 * kMiB}, {"b.wav", 12 * kMiB}, {"c.wav", 12 * kMiB}};  // 48 MiB each
  EngineFixture f(setup);
  EXPECT_EQ(f.errors, std::vector<std::string>{"Could not decode: c.wav"});
  EXPECT_EQ(integer(f.snapshot(), "originalBytes"), 96 * kMiB + 24 * 4000);
}

// Of a profile not in use only what its preview plays (key A) is decoded at start; the rest of it
// when it is chosen, or one file at a time when a key needs it first.
TEST(AudioEngine, OtherProfilesDecodeTheirPreviewFirstAndTheRestWhenNeeded) {
  const std::string panda = "Sounds/drop-holy-panda/";
  EngineFixture::Setup setup;
  setup.extraFiles = {panda + "space_down_1.wav", panda + "enter_down_1.wav",
                      panda + "modifier_down_broken.wav"};
  EngineFixture f(setup);
  const auto decodes = [&](const std::string& file) {
    return std::count(f.decoded.begin(), f.decoded.end(), file);
  };
  EXPECT_EQ(f.ready, std::vector<int64_t>{24});
  EXPECT_EQ(decodes(panda + "alpha_down_1.wav"), 1);
  EXPECT_EQ(decodes(panda + "alpha_up_1.wav"), 1);
  EXPECT_EQ(decodes(panda + "space_down_1.wav"), 0);
  EXPECT_TRUE(f.errors.empty());

  AppSettings s = f.settings;
  s.perKey[perKeyText(KeyCode::kSpace)] = KeyConfig{"drop-holy-panda", Tone{}, 1};
  s.perKey[perKeyText(KeyCode::kLeftShift)] = KeyConfig{"drop-holy-panda", Tone{}, 1};
  f.apply(s);
  f.engine().playKey(KeyPress::typed(KeyCode::kSpace, KeyAction::Down));
  f.run();
  EXPECT_EQ(f.takePlayed(), std::vector<std::string>{panda + "space_down_1.wav"}) << "decoded on first use";
  f.engine().playKey(KeyPress::typed(KeyCode::kLeftShift, KeyAction::Down));
  f.run();
  EXPECT_TRUE(f.takePlayed().empty());
  EXPECT_EQ(f.errors, std::vector<std::string>{"Could not decode: modifier_down_broken.wav"});

  const int attempts = f.decodes.load();
  s.profileID = "drop-holy-panda";
  f.apply(s);
  EXPECT_EQ(decodes(panda + "enter_down_1.wav"), 1) << "the chosen profile is decoded in turns";
  EXPECT_EQ(decodes(panda + "space_down_1.wav"), 1);
  EXPECT_EQ(f.decodes.load(), attempts + 1) << "neither a decoded file nor a failed one is tried again";
  EXPECT_EQ(f.errors.size(), 1u);
}

// Without a picker nothing plays another profile's preview: all of another profile waits until it
// is chosen or a key of it is played, unless a key has it as its own, whose alphanumeric keys are
// decoded as the preview would have been.
TEST(AudioEngine, WithoutPreviewsOnlyTheProfilesOfKeysAreDecodedAhead) {
  const std::string panda = "Sounds/drop-holy-panda/";
  const EngineFixture withPreviews;
  for (const bool keyHasPanda : {false, true}) {
    SCOPED_TRACE(keyHasPanda ? "a key has the other profile" : "no key has it");
    EngineFixture::Setup setup;
    setup.decodePreviews = false;
    AppSettings first;
    if (keyHasPanda) first.perKey[perKeyText(KeyCode::kSpace)] = KeyConfig{"drop-holy-panda", Tone{}, 1};
    setup.first = first;
    EngineFixture f(setup);
    const auto decodes = [&](const std::string& file) {
      return std::count(f.decoded.begin(), f.decoded.end(), file);
    };
    EXPECT_EQ(decodes(panda + "alpha_down_1.wav"), keyHasPanda ? 1 : 0);
    EXPECT_EQ(decodes(panda + "alpha_up_1.wav"), keyHasPanda ? 1 : 0);
    EXPECT_EQ(decodes(panda + "space_down_1.wav"), 0);
    EXPECT_EQ(f.ready, std::vector<int64_t>{withPreviews.ready.front() - (keyHasPanda ? 0 : 2)});
    EXPECT_TRUE(f.errors.empty());

    AppSettings s = first;
    s.perKey[perKeyText(kA)] = KeyConfig{"drop-holy-panda", Tone{}, 1};
    f.apply(s);
    f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
    f.run();
    EXPECT_EQ(f.takePlayed(), std::vector<std::string>{panda + "alpha_down_1.wav"});
    EXPECT_EQ(decodes(panda + "alpha_down_1.wav"), 1) << "decoded once, ahead or on first use";
  }
}

TEST(AudioEngine, TheFortyFirstSoundStealsTheOldestVoiceAndItsLateCompletionIsIgnored) {
  EngineFixture f;
  for (int i = 0; i < 40; ++i) f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
  f.run();
  EXPECT_EQ(f.graphs.playing().size(), 40u);
  const uint64_t stolenToken = f.graphs.current().voices[0].token;
  f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
  f.run();
  EXPECT_EQ(f.graphs.current().voices[0].stops, 1);
  EXPECT_NE(f.graphs.current().voices[0].token, stolenToken);
  f.graphs.current().events.played(0, stolenToken);  // the stopped buffer reports late
  f.run();
  auto s = f.snapshot();
  EXPECT_EQ(integer(s, "activeVoiceBytes"), 40 * 4000);
  EXPECT_EQ(integer(s, "peakActiveVoices"), 40);
  EXPECT_EQ(integer(s, "scheduledVoices"), 41);
  f.graphs.finish(0);
  f.run();
  EXPECT_EQ(integer(f.snapshot(), "activeVoiceBytes"), 39 * 4000);
  // Voice 1 is the oldest now but voice 0 is free: the free one is taken.
  f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
  f.run();
  EXPECT_EQ(f.graphs.current().voices[1].stops, 0);
}

TEST(AudioEngine, TheByteBudgetStopsTheOldestVoicesUntilABufferFits) {
  EngineFixture::Setup setup;
  // The feedback sounds as a big and a small buffer.
  constexpr auto kBig = FeedbackSound::Enable;
  constexpr auto kSmall = FeedbackSound::Disable;
  setup.capacities = {{"pindle-enable.mp3", 15 * kMiB}, {"pindle-disable.mp3", 3 * kMiB}};  // 60 and 12 MiB
  EngineFixture f(setup);
  f.engine().feedback(kBig);
  f.engine().feedback(kBig);
  f.run();
  EXPECT_EQ(f.graphs.playing(), (std::vector<int>{0, 1}));
  f.engine().feedback(kSmall);  // 132 MiB would be too much: the oldest voice gives way
  f.run();
  EXPECT_EQ(f.graphs.current().voices[0].stops, 1);
  EXPECT_EQ(f.graphs.playing(), (std::vector<int>{1, 2}));
  EXPECT_EQ(integer(f.snapshot(), "activeVoiceBytes"), 72 * kMiB);
  f.graphs.finish(2);
  f.engine().feedback(kBig);  // 120 MiB fits beside the other big one
  f.run();
  EXPECT_EQ(f.graphs.playing(), (std::vector<int>{1, 3}));
}

TEST(AudioEngine, VolumeFollowsTheGainLaw) {
  const struct {
    double gain, volume;
    bool loud;
    float expected;
  } cases[] = {{1, 1, false, 0.65f},
               {2, 1, true, 1.0f},
               {0.5, 0.5, true, 0.25f},
               {NAN, 1, true, 0.0f},
               {-1, 1, true, 0.0f}};
  EngineFixture f;
  for (const auto& c : cases) {
    AppSettings s;
    s.volume = c.volume;
    s.allowLoud = c.loud;
    s.perKey["0"] = KeyConfig{std::nullopt, Tone{}, c.gain};
    s.perKeyFeel = false;
    f.apply(s);
    f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
    f.run();
    const auto played = f.graphs.playing();
    ASSERT_FALSE(played.empty());
    EXPECT_FLOAT_EQ(f.graphs.current().voices[static_cast<size_t>(played.back())].volume, c.expected)
        << c.gain;
    f.engine().stop();
    f.run();
  }
}

TEST(AudioEngine, PlacementFollowsTheSpatialSettings) {
  EngineFixture f;
  const auto placeA = [&](const AppSettings& s) {
    f.apply(s);
    f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
    f.run();
    const FakeVoice voice = f.graphs.current().voices[static_cast<size_t>(f.graphs.playing().back())];
    f.engine().stop();
    f.run();
    return voice;
  };
  AppSettings s;  // spatial, high quality, width 0.6: A sits at (-0.7, 0.1) on the key map
  FakeVoice v = placeA(s);
  EXPECT_NEAR(v.position.x, -1.19f, 1e-5);
  EXPECT_NEAR(v.position.y, -0.03f, 1e-5);
  EXPECT_FLOAT_EQ(v.position.z, -0.8f);
  EXPECT_EQ(v.rendering, Rendering::HRTFHQ);
  s.spatialHighQuality = false;
  EXPECT_EQ(placeA(s).rendering, Rendering::HRTF);
  s.spatial = false;
  v = placeA(s);
  EXPECT_EQ(v.rendering, Rendering::EqualPowerPanning);
  EXPECT_EQ((std::array{v.position.x, v.position.y, v.position.z}), (std::array{0.0f, 0.0f, -1.0f}));

  // 8D: a circle of radius 1.2, taken at the wall-clock time of the press.
  s.spatial = true;
  s.eightD = true;
  const FakeVoice first = placeA(s);
  f.clock.advance(0.5);
  const FakeVoice second = placeA(s);
  EXPECT_NEAR(std::hypot(first.position.x, first.position.z), 1.2, 1e-5);
  EXPECT_EQ(first.position.y, 0.0f);
  const double degrees = std::remainder(std::atan2(second.position.x, second.position.z) -
                                            std::atan2(first.position.x, first.position.z),
                                        2 * std::numbers::pi) *
                         180 / std::numbers::pi;
  EXPECT_NEAR(degrees, 20.05, 0.01);
}

TEST(AudioEngine, PausesWhenIdleAndStartsAgainOnTheNextSound) {
  EngineFixture f;
  f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
  f.run();
  f.advance(10);
  EXPECT_TRUE(f.graphs.current().running) << "a voice that still plays keeps the engine running";
  f.graphs.finish(f.graphs.playing().front());
  f.run();
  f.advance(2);  // the check at 12 s: finished, more than 4 s after the sound started
  EXPECT_FALSE(f.graphs.current().running);
  EXPECT_FALSE(f.snapshot().at("engineRunning").get<bool>());
  EXPECT_EQ(f.queue->advance(60), 0u) << "a paused engine has nothing to check";

  const int starts = f.graphs.current().starts;
  f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
  f.run();
  EXPECT_EQ(f.graphs.current().starts, starts + 1);
  f.graphs.finish(f.graphs.playing().front());
  f.advance(3.5);  // next check 3 s later: only 3.5 s quiet at most
  EXPECT_TRUE(f.graphs.current().running);
  f.advance(3);
  EXPECT_FALSE(f.graphs.current().running);
}

TEST(AudioEngine, AnOutputChangeRebuildsAfterAFifthOfASecondAndDropsTheOldVoices) {
  EngineFixture f;
  f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
  f.run();
  FakeGraphs::State& old = f.graphs.current();
  const uint64_t token = old.voices[0].token;
  f.graphs.changeConfiguration();
  f.graphs.changeConfiguration();  // each change schedules its own rebuild
  f.advance(0.15);
  EXPECT_EQ(f.graphs.builds(), 1);
  f.advance(0.1);
  EXPECT_EQ(f.graphs.builds(), 3);
  EXPECT_TRUE(old.stopped);
  old.events.played(0, token);  // a completion of the old graph
  f.run();
  EXPECT_EQ(integer(f.snapshot(), "activeVoiceBytes"), 0);
  EXPECT_TRUE(f.graphs.playing().empty());
}

TEST(AudioEngine, RoutesToTheChosenDeviceOrFollowsTheDefault) {
  EngineFixture f;
  f.devices->devices = {{3, "usb", "USB Audio", false}};
  AppSettings s;
  s.outputUID = "usb";
  f.apply(s);
  s.outputUID = "gone";
  f.apply(s);
  s.outputUID = "";
  f.apply(s);
  ASSERT_EQ(f.graphs.builds(), 4);
  EXPECT_EQ(f.graphs.build(0).routes.back(),
            std::make_pair(std::string("speakers"), RouteMode::FollowDefault));
  EXPECT_EQ(f.graphs.build(1).routes.back(), std::make_pair(std::string("usb"), RouteMode::Explicit));
  EXPECT_EQ(f.graphs.build(2).routes.back(),
            std::make_pair(std::string("speakers"), RouteMode::FollowDefault));
  EXPECT_EQ(f.graphs.build(3).routes.back(),
            std::make_pair(std::string("speakers"), RouteMode::FollowDefault));
  EXPECT_TRUE(f.errors.empty());
}

TEST(AudioEngine, AFailedUploadLeavesNoVoiceMarkedActive) {
  EngineFixture f;
  f.graphs.failSchedule = true;
  f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
  f.run();
  auto s = f.snapshot();
  EXPECT_EQ(integer(s, "activeVoiceBytes"), 0);
  EXPECT_EQ(integer(s, "scheduledVoices"), 0);
  f.advance(7);
  EXPECT_FALSE(f.graphs.current().running);
}

TEST(AudioEngine, SnapshotCountsVoicesAlwaysAndMeasuresOnlyWithDiagnostics) {
  for (const bool diagnostics : {false, true}) {
    EngineFixture::Setup setup;
    setup.diagnostics = diagnostics;
    EngineFixture f(setup);
    f.graphs.current().meter = OutputMeter{512, 2.5, 0.75f};
    f.engine().playKey(KeyPress::typed(kA, KeyAction::Down));
    f.clock.advance(0.004);  // the key waited 4 ms on the queue
    f.run();
    const auto s = f.snapshot();
    EXPECT_EQ(s.size(), 17u);
    EXPECT_EQ(integer(s, "scheduledVoices"), 1);
    EXPECT_EQ(integer(s, "peakActiveVoices"), 1);
    EXPECT_EQ(integer(s, "pairedKeyCount"), 1);
    EXPECT_EQ(integer(s, "voicePool"), 40);
    EXPECT_EQ(integer(s, "decodedSamples"), 24);
    EXPECT_EQ(integer(s, "toneCacheEntries"), 1);
    EXPECT_EQ(s.at("renderedFrames").get<uint64_t>(), diagnostics ? 512u : 0u);
    EXPECT_DOUBLE_EQ(s.at("renderedEnergy").get<double>(), diagnostics ? 2.5 : 0.0);
    EXPECT_TRUE(s.at("peak").is_number_float());
    EXPECT_DOUBLE_EQ(s.at("peak").get<double>(), diagnostics ? 0.75 : 0.0);
    EXPECT_NEAR(s.at("meanQueueDelayMs").get<double>(), diagnostics ? 4.0 : 0.0, 1e-6);
    EXPECT_NEAR(s.at("maxQueueDelayMs").get<double>(), diagnostics ? 4.0 : 0.0, 1e-6);
  }
}

}  // namespace

}  // namespace plinkhaven
