// A virtual keyboard made through uinput types K; the evdev path of the real service hears 40.
// Needs /dev/uinput (and root where the node must be made by hand); skips elsewhere.
#include "input/InputService.hpp"
#include "input/LinuxInputPlatform.hpp"
#include "input/evdev/UdevDeviceDirectory.hpp"

#include "InputEventRecorder.hpp"
#include "QtWait.hpp"
#include "TestApplication.hpp"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace plinkhaven {

namespace {

using testing::Contains;

// The event node of a uinput device: udev's node when it exists, else one made here from sysfs
// (containers have no udev to make it).
std::string eventNode(libevdev_uinput* device, const QTemporaryDir& scratch) {
  if (const char* node = libevdev_uinput_get_devnode(device); node != nullptr && ::access(node, R_OK) == 0) {
    return node;
  }
  const char* syspath = libevdev_uinput_get_syspath(device);
  if (syspath == nullptr) return {};
  DIR* dir = ::opendir(syspath);
  if (dir == nullptr) return {};
  std::string event;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::string(entry->d_name).rfind("event", 0) == 0) event = entry->d_name;
  }
  ::closedir(dir);
  unsigned major = 0;
  unsigned minor = 0;
  std::ifstream dev(std::string(syspath) + "/" + event + "/dev");
  char colon = 0;
  if (event.empty() || !(dev >> major >> colon >> minor)) return {};
  const std::string node = scratch.filePath(QString::fromStdString(event)).toStdString();
  if (::mknod(node.c_str(), S_IFCHR | 0600, makedev(major, minor)) != 0) return {};
  return node;
}

TEST(UinputCaptureE2E, VirtualKeyboardReachesTheService) {
  const int uinput = ::open("/dev/uinput", O_RDWR | O_CLOEXEC);
  if (uinput < 0) GTEST_SKIP() << "no /dev/uinput here";

  libevdev* dev = libevdev_new();
  libevdev_set_name(dev, "plinkhaven test keyboard");
  libevdev_enable_event_type(dev, EV_KEY);
  for (unsigned code : {KEY_ESC, KEY_A, KEY_Z, KEY_SPACE, KEY_ENTER, KEY_K}) {
    libevdev_enable_event_code(dev, EV_KEY, code, nullptr);
  }
  libevdev_uinput* keyboard = nullptr;
  const int made = libevdev_uinput_create_from_device(dev, uinput, &keyboard);
  libevdev_free(dev);
  if (made != 0) {
    ::close(uinput);
    GTEST_SKIP() << "uinput refused a virtual keyboard";
  }

  QTemporaryDir scratch;
  const std::string node = eventNode(keyboard, scratch);
  if (node.empty()) {
    libevdev_uinput_destroy(keyboard);
    ::close(uinput);
    GTEST_SKIP() << "the virtual keyboard has no readable node";
  }

  ensureApplication();

  InputEventRecorder out;
  InputService service(
      std::make_unique<LinuxInputPlatform>(
          std::make_unique<UdevDeviceDirectory>([node] { return std::vector<std::string>{node}; }), false),
      nullptr);
  out.listenTo(service);
  service.start();
  ASSERT_TRUE(service.health().monitoring);

  libevdev_uinput_write_event(keyboard, EV_KEY, KEY_K, 1);
  libevdev_uinput_write_event(keyboard, EV_SYN, SYN_REPORT, 0);
  libevdev_uinput_write_event(keyboard, EV_KEY, KEY_K, 0);
  libevdev_uinput_write_event(keyboard, EV_SYN, SYN_REPORT, 0);
  EXPECT_TRUE(waitFor([&] { return out.lines.size() >= 2; }, 2000));
  EXPECT_THAT(out.lines, Contains("40 down 0"));

  service.stop();
  libevdev_uinput_destroy(keyboard);
  ::close(uinput);
}

}  // namespace

}  // namespace plinkhaven
