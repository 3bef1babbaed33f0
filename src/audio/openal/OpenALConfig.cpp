#include "audio/openal/OpenALConfig.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void writePrivateOpenALConfig() {
  // The loopback device needs no backend; probing one would connect to the sound server with no
  // time-out of its own. The variable also overrides a user's choice of drivers.
  setenv("ALSOFT_DRIVERS", "null", 1);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] != '/') {
    return;
  }
  const std::string folder = std::string(runtime) + "/plinkhaven";
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return;
  }
  const std::string path = folder + "/alsoft.conf";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    return;
  }
  constexpr std::string_view kText = "[general]\noutput-limiter = false\ndrivers = null\n";
  const bool written = write(fd, kText.data(), kText.size()) == static_cast<ssize_t>(kText.size());
  close(fd);
  if (written) {
    setenv("ALSOFT_CONF", path.c_str(), 1);
  }
}
