#include "shell/modes/AudioSmoke.hpp"

#include "FakeDiagnosticEngine.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace plinkhaven {

namespace {

using nlohmann::json;

class AudioSmokeRun : public ::testing::Test {
 protected:
  AudioSmokeRun() { EXPECT_EQ(::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK), 0); }
  ~AudioSmokeRun() override {
    ::close(pipe_[0]);
    ::close(pipe_[1]);
  }

  int runSmoke(double answerSeconds = 2.0) {
    return AudioSmoke::run(fake_.loop, fake_.clock, fake_.factory(), pipe_[1], answerSeconds);
  }
  std::string written() {
    std::string out;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(pipe_[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    return out;
  }

  FakeDiagnosticRun fake_;
  int pipe_[2]{-1, -1};
};

TEST(AudioSmokeVerdict, NeedsSoundThirteenVoicesAndNoErrors) {
  struct Case {
    json snapshot;
    std::vector<std::string> errors;
    bool pass;
  };
  const std::vector<Case> cases{
      {{{"peak", 0.5}, {"scheduledVoices", 13}}, {}, true},
      {{{"peak", 0.5}, {"scheduledVoices", 12}}, {}, false},
      {{{"peak", 0.0}, {"scheduledVoices", 13}}, {}, false},
      {{{"peak", 1}, {"scheduledVoices", 13}}, {}, false},
      {{{"peak", 0.5}, {"scheduledVoices", 13.0}}, {}, false},
      {{{"scheduledVoices", 13}}, {}, false},
      {{{"peak", 0.5}, {"scheduledVoices", 13}}, {"Audio output could not start: x"}, false},
      {json::array(), {}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AudioSmoke::verdict(c.snapshot, c.errors), c.pass) << c.snapshot.dump();
  }
}

TEST_F(AudioSmokeRun, PlaysTheScriptAsPreviewsAndWritesThePassingReport) {
  EXPECT_EQ(runSmoke(), 0);

  const std::string text = written();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '}');
  const json report = json::parse(text);
  EXPECT_EQ(report.size(), 19u);
  EXPECT_EQ(report["pass"], true);
  EXPECT_EQ(report["errors"], json::array());
  EXPECT_EQ(report["scheduledVoices"], 13);
  EXPECT_EQ(report.dump(2), text) << "keys sorted, no trailing newline";

  const auto& engine = *fake_.engine;
  EXPECT_TRUE(engine.volumes.empty()) << "the smoke keeps the engine's default settings";
  EXPECT_EQ(engine.suspends, 1);
  const std::vector<uint16_t> codes{0, 37, 49, 36, 55, 123};
  ASSERT_EQ(engine.keys.size(), 12u);
  for (size_t i = 0; i < codes.size(); ++i) {
    const auto& press = engine.keys[2 * i];
    const auto& release = engine.keys[2 * i + 1];
    EXPECT_EQ(press.code, codes[i]);
    EXPECT_TRUE(press.down && !release.down && release.code == codes[i]);
    EXPECT_TRUE(press.preview && press.useKeyOverrides && press.previewID == 0);
    EXPECT_TRUE(release.preview && release.useKeyOverrides && release.previewID == 0);
    EXPECT_NEAR(release.at - press.at, 0.08, 1e-6);
    EXPECT_NEAR(press.at - engine.keys[0].at, 0.15 * static_cast<double>(i), 1e-6);
  }
  ASSERT_EQ(engine.effects.size(), 1u);
  EXPECT_EQ(engine.effects[0].id, "typewriter-ding");
  EXPECT_EQ(engine.effects[0].category, EffectCategory::Enter);
  EXPECT_NEAR(engine.effects[0].at - engine.keys[0].at, 1.2, 1e-6);
}

TEST_F(AudioSmokeRun, AnEngineThatNeverBecomesReadyIsCutOffAtTwentySeconds) {
  fake_.script.becomesReady = false;
  fake_.script.loadErrors = {"Could not decode: a\xff.wav"};
  const double start = fake_.clock.uptime();
  EXPECT_EQ(runSmoke(), 1);
  EXPECT_NEAR(fake_.clock.uptime() - start, 20.0, 0.15);

  const json report = json::parse(written());
  EXPECT_EQ(report["pass"], false);
  EXPECT_EQ(report["errors"], json::array({"Could not decode: a\xEF\xBF\xBD.wav",
                                           "Audio smoke did not complete within 20 seconds"}));
  EXPECT_EQ(report.size(), 19u);
}

TEST_F(AudioSmokeRun, UnansweredDiagnosticsExitTwoWithoutAReport) {
  fake_.script.answersDiagnostics = false;
  EXPECT_EQ(runSmoke(0.0), AudioSmoke::kNoAnswerExitCode);
  EXPECT_EQ(written(), "");
  EXPECT_EQ(fake_.engine->suspends, 0);
}

TEST_F(AudioSmokeRun, AReportThatCannotBeSerialisedIsNotWrittenAndKeepsItsExitCode) {
  fake_.script.editSnapshot = [](DiagnosticsSnapshot& s) { s["renderedEnergy"] = std::nan(""); };
  EXPECT_EQ(runSmoke(), 0);
  EXPECT_EQ(written(), "");

  fake_.script.editSnapshot = [](DiagnosticsSnapshot& s) { s["peak"] = 0.0; };
  EXPECT_EQ(runSmoke(), 1);
  EXPECT_EQ(json::parse(written())["pass"], false);
}

}  // namespace

}  // namespace plinkhaven
