#include "audio/pulse/PulseSink.hpp"

#include "PrivatePulseServer.hpp"
#include "WaitableCounter.hpp"
#include "audio/pulse/PulseDevices.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace plinkhaven {

namespace {

// A constant level on both channels, so the recording shows whether our periods arrive.
class Level final : public SinkRenderer {
 public:
  void renderPeriod(float* interleaved, int frames) noexcept override {
    std::fill(interleaved, interleaved + frames * 2, 0.25f);
  }
};

// Silence until told to sound, as the graph is before its first voice.
class Switchable final : public SinkRenderer {
 public:
  void renderPeriod(float* interleaved, int frames) noexcept override {
    std::fill(interleaved, interleaved + frames * 2, sounding.load() ? 0.25f : 0.0f);
  }
  bool silent() const noexcept override { return !sounding.load(); }

  std::atomic<bool> sounding{false};
};

// Once armed, sounds for a number of frames and falls silent: a voice that ends at a high level,
// whose last frames a cork that came too early would take away. Each frame tells how many follow
// it, 0.25 for the last one and a little louder for each before, so the recording shows which
// frames were heard.
class Burst final : public SinkRenderer {
 public:
  static constexpr float kStep = 1e-4f;
  void renderPeriod(float* interleaved, int frames) noexcept override {
    int left = remaining.load();
    const int sounding = std::min(left, frames);
    for (int i = 0; i < sounding; ++i) {
      --left;
      interleaved[2 * i] = interleaved[2 * i + 1] = 0.25f + kStep * static_cast<float>(left);
    }
    std::fill(interleaved + sounding * 2, interleaved + frames * 2, 0.0f);
    remaining.store(left);
  }
  bool silent() const noexcept override { return remaining.load() == 0; }

  std::atomic<int> remaining{0};
};

class PulseSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.ready()) {
      GTEST_SKIP() << "no private PulseAudio server: " << server_.why();
    }
  }
  PulseSink::Options options() const { return {server_.address()}; }

  PrivatePulseServer server_;
  Level level_;
  WaitableCounter changes_;
};

TEST_F(PulseSinkTest, PlaysOnTheNamedSink) {
  MonitorRecorder recorder(server_);
  ASSERT_TRUE(recorder.ok());
  PulseSink sink(options());
  EXPECT_EQ(sink.route("keysink", RouteMode::Explicit), 0);
  ASSERT_FALSE(sink.start(level_, changes_.raiser()));
  EXPECT_TRUE(sink.isRunning());
  EXPECT_TRUE(recorder.waitForSound(0.2f, 5));
  sink.pause();
  EXPECT_FALSE(sink.isRunning());
  ASSERT_FALSE(sink.start(level_, changes_.raiser()));  // connects again
  sink.stop();
  EXPECT_EQ(changes_.count(), 0);
}

// A start with nothing to play leaves the new stream corked and empty, so the first voice is not
// queued behind silence rendered meanwhile; that voice wakes it.
TEST_F(PulseSinkTest, AStartWithNothingToPlayWaitsCorkedForTheFirstVoice) {
  MonitorRecorder recorder(server_);
  ASSERT_TRUE(recorder.ok());
  Switchable renderer;
  PulseSink sink(options());
  sink.route("keysink", RouteMode::Explicit);
  ASSERT_FALSE(sink.start(renderer, changes_.raiser()));
  std::string inputs;
  ASSERT_TRUE(server_.pactl({"list", "sink-inputs"}, &inputs));
  EXPECT_NE(inputs.find("Corked: yes"), std::string::npos) << inputs;
  renderer.sounding = true;
  sink.voiceStarted();
  EXPECT_TRUE(recorder.waitForSound(0.2f, 5));
  sink.stop();
}

// The stream corks itself only once the end of a sound has been played, whole, however the
// server's requests cut it into pieces: a cork takes back what the server holds, at most its buffer
// and its sink's latency, so the sound's last 1,024 frames must all be heard. The sink does not
// rewind: a rewind at the wake re-renders the head of the sound, which its monitor, already handed
// silence there, then leaves out. An answer that comes too late on a busy machine makes the server
// drop what it missed, which says nothing about the cork: such a run is tried again.
TEST_F(PulseSinkTest, TheStreamGoesQuietOnlyAfterTheWholeSoundWasPlayed) {
  constexpr int kFrames = 4800 + 37, kTail = 1024;
  PrivatePulseServer server("norewinds=1");
  ASSERT_TRUE(server.ready()) << server.why();
  for (int attempt = 0; attempt < 5; ++attempt) {
    MonitorRecorder recorder(server);
    ASSERT_TRUE(recorder.ok());
    Burst renderer;
    PulseSink sink(PulseSink::Options{server.address()});
    sink.route("keysink", RouteMode::Explicit);
    ASSERT_FALSE(sink.start(renderer, changes_.raiser()));
    renderer.remaining = kFrames;
    sink.voiceStarted();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sink.quietSpells() == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::vector<float> heard = recorder.stop();
    sink.stop();
    if (sink.underflows() != 0) continue;
    EXPECT_EQ(sink.quietSpells(), 1u);
    std::vector<int> followers;  // of each frame of the sound that was heard, in order
    for (size_t i = 0; i < heard.size(); i += 2) {
      const float following = (heard[i] - 0.25f) / Burst::kStep;
      if (following > -0.5f && following < kFrames)
        followers.push_back(static_cast<int>(std::lround(following)));
    }
    ASSERT_GE(followers.size(), size_t{kTail});
    const std::vector<int> tail(followers.end() - kTail, followers.end());
    for (int i = 0; i < kTail; ++i) ASSERT_EQ(tail[static_cast<size_t>(i)], kTail - 1 - i) << "frame " << i;
    EXPECT_GT(followers.size(), size_t{kFrames * 9 / 10});
    return;
  }
  FAIL() << "the stream underran in every attempt";
}

// A paused sink holds no stream, so the server's sink may sleep; a change of the output still
// reaches the engine meanwhile.
TEST_F(PulseSinkTest, APausedSinkHoldsNoStreamAndStillHearsAChange) {
  const auto streams = [this] {
    std::string text;
    EXPECT_TRUE(server_.pactl({"list", "short", "sink-inputs"}, &text));
    return std::count(text.begin(), text.end(), '\n');
  };
  const auto settlesAt = [&](long count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (streams() != count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return streams() == count;
  };
  ASSERT_TRUE(server_.pactl({"load-module", "module-null-sink", "sink_name=headset"}));
  ASSERT_TRUE(server_.pactl({"set-default-sink", "keysink"}));
  PulseSink sink(options());
  sink.route("keysink", RouteMode::FollowDefault);
  ASSERT_FALSE(sink.start(level_, changes_.raiser()));
  EXPECT_TRUE(settlesAt(1));
  sink.pause();
  EXPECT_TRUE(settlesAt(0));
  ASSERT_TRUE(server_.pactl({"set-default-sink", "headset"}));
  EXPECT_TRUE(changes_.waitFor(1));
  sink.stop();
}

TEST_F(PulseSinkTest, FollowingAnUnreadDefaultIsNoErrorAndPlaysOnTheServersChoice) {
  PulseSink sink(options());
  EXPECT_EQ(sink.route("", RouteMode::Explicit), PA_ERR_NOENTITY);
  EXPECT_EQ(std::error_code(PA_ERR_NOENTITY, pulseCategory()).message(), "No such entity");
  EXPECT_EQ(sink.route("", RouteMode::FollowDefault), 0) << "the default's name could not be read in time";
  EXPECT_FALSE(sink.start(level_, changes_.raiser()));
}

TEST_F(PulseSinkTest, RemovingOurSinkIsAChangeAndStopEndsTheEvents) {
  std::string module;
  ASSERT_TRUE(server_.pactl({"load-module", "module-null-sink", "sink_name=usbsink"}, &module));
  PulseSink sink(options());
  sink.route("usbsink", RouteMode::Explicit);
  ASSERT_FALSE(sink.start(level_, changes_.raiser()));
  ASSERT_TRUE(server_.pactl({"unload-module", module.substr(0, module.find('\n'))}));
  EXPECT_TRUE(changes_.waitFor(1));
  sink.stop();
  const int seen = changes_.count();
  ASSERT_TRUE(server_.pactl({"load-module", "module-null-sink", "sink_name=another"}));
  ASSERT_TRUE(server_.pactl({"set-default-sink", "another"}));
  EXPECT_EQ(changes_.count(), seen);
}

TEST_F(PulseSinkTest, ANewDefaultIsAChangeWhileFollowingIt) {
  ASSERT_TRUE(server_.pactl({"load-module", "module-null-sink", "sink_name=headset"}));
  ASSERT_TRUE(server_.pactl({"set-default-sink", "keysink"}));
  PulseSink following(options());
  following.route("keysink", RouteMode::FollowDefault);
  ASSERT_FALSE(following.start(level_, changes_.raiser()));
  ASSERT_TRUE(server_.pactl({"set-default-sink", "headset"}));
  EXPECT_TRUE(changes_.waitFor(1));
  following.stop();
}

TEST_F(PulseSinkTest, ALostServerIsOneChangeThenAStartFailure) {
  PulseSink sink(options());
  sink.route("keysink", RouteMode::Explicit);
  ASSERT_FALSE(sink.start(level_, changes_.raiser()));
  server_.kill();
  ASSERT_TRUE(changes_.waitFor(1));
  EXPECT_FALSE(sink.isRunning());
  const std::error_code error = sink.start(level_, changes_.raiser());
  EXPECT_EQ(error.message(), "Connection refused");
  EXPECT_FALSE(sink.isRunning());
  sink.stop();
  EXPECT_EQ(changes_.count(), 1);
}

TEST_F(PulseSinkTest, AHungServerIsAStartFailureAfterTwoSeconds) {
  server_.freeze(true);
  PulseSink sink(options());
  sink.route("keysink", RouteMode::Explicit);
  EXPECT_EQ(sink.start(level_, changes_.raiser()).message(), "Timeout");
  EXPECT_FALSE(sink.isRunning());
  EXPECT_TRUE(PulseDevices(server_.address()).list().empty()) << "the listing gives up too";
  server_.freeze(false);
  EXPECT_FALSE(sink.start(level_, changes_.raiser()));
  sink.stop();
  EXPECT_EQ(changes_.count(), 0);
}

TEST_F(PulseSinkTest, ListsTheServersSinksAndItsDefault) {
  ASSERT_TRUE(server_.pactl({"load-module", "module-null-sink", "sink_name=phones",
                             "sink_properties='device.description=Phones device.form_factor=headphone'"}));
  ASSERT_TRUE(server_.pactl({"set-default-sink", "keysink"}));
  PulseDevices devices(server_.address());
  const auto list = devices.list();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].uid, "keysink");
  EXPECT_FALSE(list[0].headphones);
  EXPECT_EQ(list[1].name, "Phones");
  EXPECT_TRUE(list[1].headphones);
  EXPECT_EQ(devices.defaultUid(), "keysink");
  EXPECT_TRUE(PulseDevices("unix:/nonexistent/native").list().empty());
}

// The output stream and the listings on one server share one connection that follows the server's
// changes: asking again opens no connection, and a new sink or default shows without one.
TEST_F(PulseSinkTest, TheStreamAndListingsShareOneConnectionThatFollowsTheServer) {
  const auto ours = [this] {  // the server's numbers of our connections
    std::string text;
    EXPECT_TRUE(server_.pactl({"list", "clients"}, &text));
    std::vector<std::string> clients;
    std::string client;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = text.substr(at, end - at);
      if (line.rfind("Client #", 0) == 0) client = line;
      if (line.find("application.name = \"Plinkhaven\"") != std::string::npos) clients.push_back(client);
    }
    return clients;
  };
  PulseSink sink(options());
  sink.route("keysink", RouteMode::Explicit);
  ASSERT_FALSE(sink.start(level_, changes_.raiser()));
  PulseDevices devices(server_.address());
  PulseDevices other(server_.address());
  ASSERT_EQ(devices.list().size(), 1u);
  const auto connected = ours();
  EXPECT_EQ(connected.size(), 1u);
  ASSERT_TRUE(server_.pactl({"load-module", "module-null-sink", "sink_name=phones"}));
  ASSERT_TRUE(server_.pactl({"set-default-sink", "phones"}));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while ((devices.list().size() != 2 || other.defaultUid() != "phones") &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(devices.list().size(), 2u);
  EXPECT_EQ(other.defaultUid(), "phones");
  EXPECT_EQ(ours(), connected);
  // The count of changes, read without a round trip, moves with the next announcement.
  const std::optional<uint64_t> seen = devices.changes();
  ASSERT_TRUE(seen);
  ASSERT_TRUE(server_.pactl({"set-default-sink", "keysink"}));
  const auto moved = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (devices.changes() == seen && std::chrono::steady_clock::now() < moved) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_NE(devices.changes(), seen);
  sink.stop();
  EXPECT_EQ(devices.list().size(), 2u) << "the listing outlives the stream";
  EXPECT_EQ(ours(), connected);
}

// Every attempt against an absent server starts and ends libpulse's loop thread; setting up that
// thread's priority once raced with the loop and aborted the process. More attempting threads than
// cores make the race likely.
TEST(PulseSinkWithoutServer, ManyFailedStartsInARowEndCleanly) {
  std::vector<std::thread> threads;
  std::atomic<int> refused{0};
  const int count = static_cast<int>(std::max(4u, std::thread::hardware_concurrency() * 2));
  for (int t = 0; t < count; ++t) {
    threads.emplace_back([&refused] {
      Level level;
      WaitableCounter changes;
      PulseSink sink({"unix:/nonexistent/native"});
      for (int i = 0; i < 1500; ++i) {
        refused += sink.start(level, changes.raiser()).message() == "Connection refused" ? 1 : 0;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(refused.load(), count * 1500);
}

}  // namespace

}  // namespace plinkhaven
