// The engine playing through a private PulseAudio server: losing the chosen sink or the whole
// server is survived with one rebuild each and the error messages the user reads, never a rebuild loop.
#include "EngineFixture.hpp"
#include "PrivatePulseServer.hpp"
#include "audio/hrtf/HrtfGraph.hpp"
#include "audio/pulse/PulseDevices.hpp"
#include "audio/pulse/PulseSink.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace plinkhaven {

namespace {

class EngineOnPulse : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.ready()) GTEST_SKIP() << "no private PulseAudio server: " << server_.why();
    ASSERT_TRUE(server_.pactl({"load-module", "module-null-sink", "sink_name=usbsink"}, &usbModule_));
    ASSERT_TRUE(server_.pactl({"set-default-sink", "keysink"}));
    EngineFixture::Setup setup;
    setup.graphs = HrtfGraph::factory([this] {
      ++builds_;
      return std::make_unique<PulseSink>(PulseSink::Options{server_.address()});
    });
    setup.devices = std::make_shared<PulseDevices>(server_.address());
    f_ = std::make_unique<EngineFixture>(setup);
  }

  // Server events arrive on libpulse's thread; rebuilds wait 0.2 s of the fake clock.
  bool waitForBuilds(int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (builds_.load() < count && std::chrono::steady_clock::now() < deadline) {
      f_->advance(0.05);
      std::this_thread::yield();
    }
    return builds_.load() >= count;
  }

  // A server round trip lets every event of what came before arrive; then time passes.
  void settle() {
    EXPECT_TRUE(server_.pactl({"list", "short", "sinks"}));
    f_->advance(1);
  }

  PrivatePulseServer server_;
  std::string usbModule_;
  std::atomic<int> builds_{0};
  std::unique_ptr<EngineFixture> f_;
};

TEST_F(EngineOnPulse, ALostSinkFallsBackToTheDefaultWithoutALoop) {
  AppSettings s;
  s.outputUID = "usbsink";
  f_->apply(s);
  ASSERT_EQ(builds_.load(), 2);
  ASSERT_TRUE(server_.pactl({"unload-module", usbModule_.substr(0, usbModule_.find('\n'))}));
  ASSERT_TRUE(waitForBuilds(3));
  settle();
  const int settled = builds_.load();
  EXPECT_LE(settled, 4) << "one rebuild per change: the removal, and the move of our stream";
  settle();
  EXPECT_EQ(builds_.load(), settled);
  EXPECT_TRUE(f_->errors.empty());
  f_->engine().playKey(KeyPress::typed(0, KeyAction::Down));
  f_->run();
  EXPECT_TRUE(f_->snapshot().at("engineRunning").get<bool>());
}

TEST_F(EngineOnPulse, ALostServerIsReportedOnceAndRetriedByTheNextSound) {
  f_->engine().playKey(KeyPress::typed(0, KeyAction::Down));
  f_->run();
  server_.kill();
  ASSERT_TRUE(waitForBuilds(2));
  f_->advance(1);
  EXPECT_EQ(builds_.load(), 2);
  EXPECT_EQ(f_->errors, std::vector<std::string>{"Audio output could not start: Connection refused"});
  f_->engine().playKey(KeyPress::typed(0, KeyAction::Down));
  f_->run();
  EXPECT_EQ(f_->errors.back(), "Audio playback failed: Connection refused");
  EXPECT_EQ(builds_.load(), 2);
}

TEST_F(EngineOnPulse, FollowingTheDefaultIsNoErrorWhenItsNameCannotBeRead) {
  f_.reset();
  EngineFixture::Setup setup;
  setup.graphs = HrtfGraph::factory(
      [this] { return std::make_unique<PulseSink>(PulseSink::Options{server_.address()}); });
  auto devices = std::make_shared<FakeDevices>();
  devices->defaultSink.clear();  // the server's answer came too late
  setup.devices = devices;
  EngineFixture f(setup);
  f.engine().playKey(KeyPress::typed(0, KeyAction::Down));
  f.run();
  EXPECT_EQ(f.errors, std::vector<std::string>{});
  EXPECT_TRUE(f.snapshot().at("engineRunning").get<bool>());
}

}  // namespace

}  // namespace plinkhaven
