#include "audio/AudioSoak.hpp"

#include "FakeDiagnosticEngine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plinkhaven {

namespace {

using nlohmann::json;

json stage(const char* name, json fields) {
  fields["stage"] = name;
  return fields;
}

json passingSnapshots() {
  return json::array({
      stage("load", {{"scheduledVoices", 960}, {"voicePool", 40}, {"peak", 0.125}}),
      stage("idle", {{"engineRunning", false}}),
      stage("restart", {{"engineRunning", true}, {"scheduledVoices", 962}}),
  });
}

TEST(AudioSoakVerdict, PassesOnlyWhenEveryExpectationHoldsWithTheRightTypes) {
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    std::vector<std::string> errors;
    bool pass;
  };
  const std::vector<Case> cases{
      {"all expectations met", [](json&) {}, {}, true},
      {"an engine error", [](json&) {}, {"Could not decode: alpha_down_1.wav"}, false},
      {"the idle stage missing", [](json& s) { s.erase(1); }, {}, false},
      {"959 voices", [](json& s) { s[0]["scheduledVoices"] = 959; }, {}, false},
      {"voices as a real", [](json& s) { s[0]["scheduledVoices"] = 960.0; }, {}, false},
      {"voices as unsigned", [](json& s) { s[0]["scheduledVoices"] = uint64_t{960}; }, {}, true},
      {"a pool of 39", [](json& s) { s[0]["voicePool"] = 39; }, {}, false},
      {"an integer peak", [](json& s) { s[0]["peak"] = 1; }, {}, false},
      {"a silent peak", [](json& s) { s[0]["peak"] = 0.0; }, {}, false},
      {"running at idle", [](json& s) { s[1]["engineRunning"] = true; }, {}, false},
      {"running as a number", [](json& s) { s[2]["engineRunning"] = 1; }, {}, false},
      {"961 after the restart", [](json& s) { s[2]["scheduledVoices"] = 961; }, {}, false},
      {"a later duplicate stage does not count",
       [](json& s) {
         s.push_back(stage("idle", {{"engineRunning", true}}));
       },
       {},
       true},
      {"an earlier duplicate stage counts",
       [](json& s) {
         s.insert(s.begin(), stage("idle", {{"engineRunning", true}}));
       },
       {},
       false},
      {"not an array", [](json& s) { s = json::object(); }, {}, false},
  };
  for (const auto& c : cases) {
    json snapshots = passingSnapshots();
    c.spoil(snapshots);
    EXPECT_EQ(AudioSoak::verdict(snapshots, c.errors), c.pass) << c.what;
  }
}

TEST(AudioSoakRun, TypesTheBurstLetsTheEngineIdleAndPasses) {
  FakeDiagnosticRun run;
  const auto outcome = AudioSoak::run(run.loop, run.clock, run.factory());

  EXPECT_TRUE(outcome.pass) << outcome.report.dump(2);
  EXPECT_EQ(outcome.report["errors"], json::array());
  EXPECT_EQ(outcome.report["limitation"], "Queue scheduling delay is not physical-key-to-speaker latency.");
  ASSERT_EQ(outcome.report["snapshots"].size(), 3u);
  EXPECT_EQ(outcome.report["snapshots"][0]["stage"], "load");
  EXPECT_EQ(outcome.report["snapshots"][0].size(), 18u);
  EXPECT_EQ(outcome.report["snapshots"][2]["stage"], "restart");

  const auto& engine = *run.engine;
  EXPECT_EQ(engine.volumes, std::vector<double>{0.02});
  EXPECT_EQ(engine.suspends, 1);
  ASSERT_EQ(engine.keys.size(), 962u);
  std::vector<FakeDiagnosticEngine::Key> downs;
  std::vector<FakeDiagnosticEngine::Key> ups;
  for (size_t i = 0; i < 960; ++i) (engine.keys[i].down ? downs : ups).push_back(engine.keys[i]);
  ASSERT_EQ(downs.size(), 480u);
  const uint16_t codes[] = {0, 1, 2, 3, 37, 38, 40, 49};
  for (size_t i = 0; i < 480; ++i) {
    ASSERT_EQ(downs[i].code, codes[i % 8]) << i;
    ASSERT_EQ(ups[i].code, codes[i % 8]) << i;
    ASSERT_FALSE(downs[i].preview || ups[i].preview) << i;
    ASSERT_TRUE(downs[i].useKeyOverrides && ups[i].useKeyOverrides && downs[i].previewID == 0) << i;
    ASSERT_NEAR(downs[i].at - downs[0].at, 0.025 * static_cast<double>(i), 1e-6) << i;
    ASSERT_NEAR(ups[i].at - downs[i].at, 0.04, 1e-6) << i;
  }
  EXPECT_NEAR(downs[479].at, 12.175, 0.11);  // within one loop slice of the ready report
  EXPECT_NEAR(engine.keys[960].at - downs[0].at, 21.8, 1e-6);
  EXPECT_TRUE(engine.keys[960].down && !engine.keys[961].down && engine.keys[961].code == 0);
}

TEST(AudioSoakRun, FailsWhenTheEngineStaysBusyOrReportsAnError) {
  FakeDiagnosticRun busy;
  busy.script.idleAfterSeconds = 10;
  const auto notIdle = AudioSoak::run(busy.loop, busy.clock, busy.factory());
  EXPECT_FALSE(notIdle.pass);
  EXPECT_EQ(notIdle.report["snapshots"][1]["engineRunning"], true);

  FakeDiagnosticRun broken;
  broken.script.loadErrors = {"Could not decode: alpha_down_3.wav"};
  const auto failed = AudioSoak::run(broken.loop, broken.clock, broken.factory());
  EXPECT_FALSE(failed.pass);
  EXPECT_EQ(failed.report["errors"], json::array({"Could not decode: alpha_down_3.wav"}));
  EXPECT_EQ(failed.report["snapshots"].size(), 3u);
}

TEST(AudioSoakRun, GivesUpFortyFiveSecondsAfterStartWhenTheEngineNeverBecomesReady) {
  FakeDiagnosticRun run;
  run.script.becomesReady = false;
  const double start = run.clock.uptime();
  const auto outcome = AudioSoak::run(run.loop, run.clock, run.factory());

  EXPECT_FALSE(outcome.pass);
  EXPECT_EQ(outcome.report["snapshots"], json::array());
  EXPECT_EQ(outcome.report["errors"], json::array({"Audio fixture did not complete within 45 seconds"}));
  EXPECT_NEAR(run.clock.uptime() - start, 45.0, 0.25);  // and the wait for the suspension
  EXPECT_EQ(run.engine->keys.size(), 0u);
}

}  // namespace

}  // namespace plinkhaven
