// Preloaded into the program by a test: flushing a temporary settings file (what the program writes
// before renaming it over settings.json) takes 30 s, as on a disk a loaded machine keeps busy.
#include <dlfcn.h>
#include <limits.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string>

extern "C" int fsync(int fd) {
  static const auto realFsync = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  char target[PATH_MAX] = {};
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  if (::readlink(link.c_str(), target, sizeof target - 1) > 0 &&
      std::string(target).find("/settings.json.tmp-") != std::string::npos) {
    timespec left{30, 0};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
  }
  return realFsync(fd);
}
