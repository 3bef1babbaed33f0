// The evdev capture under real socket notifiers, with pipes standing in for device nodes.
#include "input/evdev/EvdevCapture.hpp"
#include "input/evdev/UdevDeviceDirectory.hpp"

#include "InputEventRecorder.hpp"
#include "QtWait.hpp"
#include "TestApplication.hpp"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace plinkhaven {

namespace {

using testing::ElementsAre;

class PipeDirectory : public DeviceDirectory {
 public:
  PipeDirectory() {
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
      changeRead_ = UniqueFd(fds[0]);
      changeWrite_ = UniqueFd(fds[1]);
    }
  }

  /// Adds a node; returns the write end that plays the kernel.
  UniqueFd add(const std::string& path, NodeKind kind) {
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return {};
    nodes_.push_back({path, kind, true});
    readEnds_[path] = fds[0];
    return UniqueFd(fds[1]);
  }
  /// udev announces an added device.
  void announce() { EXPECT_EQ(::write(changeWrite_.get(), "a", 1), 1); }

  std::vector<InputNode> scan() override { return nodes_; }
  int open(const std::string& path) override {
    const auto it = readEnds_.find(path);
    if (it == readEnds_.end()) return -1;
    const int fd = it->second;
    readEnds_.erase(it);
    return fd;
  }
  int changeFd() const override { return changeRead_.get(); }
  bool takeChanges() override {
    char c;
    bool any = false;
    while (::read(changeRead_.get(), &c, 1) == 1) any = true;
    return any;
  }

 private:
  std::vector<InputNode> nodes_;
  std::map<std::string, int> readEnds_;
  UniqueFd changeRead_;
  UniqueFd changeWrite_;
};

void send(const UniqueFd& fd, std::vector<input_event> events) {
  events.push_back(input_event{{}, EV_SYN, SYN_REPORT, 0});
  const auto bytes = static_cast<ssize_t>(events.size() * sizeof(input_event));
  ASSERT_EQ(::write(fd.get(), events.data(), static_cast<size_t>(bytes)), bytes);
}

input_event key(uint16_t code, int32_t value) { return input_event{{}, EV_KEY, code, value}; }

class EvdevCaptureTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { ensureApplication(); }

  bool waitForLines(size_t count) {
    return waitFor([&] { return out.lines.size() >= count; });
  }

  PipeDirectory directory;
  InputEventRecorder out;
  ModifierState modifiers;
  InputEvents events = out.events();
};

TEST_F(EvdevCaptureTest, ReadsEveryOpenDevice) {
  const UniqueFd keyboard = directory.add("/fake/event0", NodeKind::Keyboard);
  const UniqueFd mouse = directory.add("/fake/event1", NodeKind::Pointer);
  auto capture = EvdevCapture::create(directory, events, modifiers);
  ASSERT_NE(capture, nullptr);
  EXPECT_TRUE(capture->valid());
  EXPECT_TRUE(capture->enabled());

  send(keyboard, {key(KEY_LEFTSHIFT, 1), key(KEY_K, 1)});
  ASSERT_TRUE(waitForLines(3));
  send(mouse, {key(BTN_RIGHT, 1)});
  ASSERT_TRUE(waitForLines(4));
  EXPECT_THAT(out.lines, ElementsAre("56 down 0x20002", "activity", "40 down 0x20002", "mouse 1 down"));
}

TEST_F(EvdevCaptureTest, UnpluggedKeyboardReleasesItsKeysAndInvalidates) {
  UniqueFd keyboard = directory.add("/fake/event0", NodeKind::Keyboard);
  auto capture = EvdevCapture::create(directory, events, modifiers);
  ASSERT_NE(capture, nullptr);
  send(keyboard, {key(KEY_A, 1)});
  ASSERT_TRUE(waitForLines(2));
  keyboard.reset();
  ASSERT_TRUE(waitForLines(3));
  EXPECT_EQ(out.lines.back(), "0 up 0");
  EXPECT_FALSE(capture->valid());
}

TEST_F(EvdevCaptureTest, HotPluggedDeviceIsOpenedOnAnnouncementAndOnRefresh) {
  const UniqueFd first = directory.add("/fake/event0", NodeKind::Keyboard);
  auto capture = EvdevCapture::create(directory, events, modifiers);
  ASSERT_NE(capture, nullptr);

  const UniqueFd announced = directory.add("/fake/event4", NodeKind::Keyboard);
  directory.announce();
  send(announced, {key(KEY_ENTER, 1)});
  ASSERT_TRUE(waitForLines(2));
  EXPECT_EQ(out.lines.back(), "36 down 0");

  // Inside containers nothing is announced: the health check's refresh finds the node.
  const UniqueFd silent = directory.add("/fake/event5", NodeKind::Keys);
  capture->refresh();
  send(silent, {key(KEY_VOLUMEUP, 1)});
  ASSERT_TRUE(waitForLines(4));
  EXPECT_EQ(out.lines.back(), "111 down 0");
}

TEST_F(EvdevCaptureTest, NoKeyboardNoCapture) {
  const UniqueFd mouse = directory.add("/fake/event1", NodeKind::Pointer);
  EXPECT_EQ(EvdevCapture::create(directory, events, modifiers), nullptr);
}

TEST(UdevDeviceDirectory, OpensCloseOnExecAndSkipsVanishedNodes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string fifo = dir.filePath("event9").toStdString();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string missing = dir.filePath("event10").toStdString();
  UdevDeviceDirectory directory([&] { return std::vector<std::string>{fifo, missing}; });

  const auto nodes = directory.scan();
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0].path, fifo);
  EXPECT_TRUE(nodes[0].readable);
  EXPECT_EQ(nodes[0].kind, NodeKind::Other) << "a FIFO answers no evdev query";

  const UniqueFd fd(directory.open(fifo));
  ASSERT_TRUE(fd);
  std::ifstream info("/proc/self/fdinfo/" + std::to_string(fd.get()));
  std::string field;
  unsigned long flags = 0;
  while (info >> field) {
    if (field == "flags:") {
      info >> std::oct >> flags;
      break;
    }
  }
  EXPECT_NE(flags & O_CLOEXEC, 0u);
  EXPECT_NE(flags & O_NONBLOCK, 0u);
  EXPECT_EQ(flags & O_ACCMODE, static_cast<unsigned long>(O_RDONLY));
}

}  // namespace

}  // namespace plinkhaven
