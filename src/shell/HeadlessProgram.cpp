#include "shell/HeadlessProgram.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace plinkhaven {

namespace {

constexpr const char* kLauncherVariable = "PLINKHAVEN_LAUNCHER";
constexpr const char* kReasonVariable = "PLINKHAVEN_HEADLESS_REASON";

/// The variable's value, removed from the environment; empty when unset.
std::string take(const char* name) {
  const char* value = std::getenv(name);
  std::string taken = value != nullptr ? value : "";
  ::unsetenv(name);
  return taken;
}

}  // namespace

std::filesystem::path headlessProgramPath(const std::filesystem::path& program) {
  return (program.parent_path() / ".." / "libexec" / (program.filename().string() + "-headless"))
      .lexically_normal();
}

std::string execHeadlessProgram(const std::filesystem::path& program, char** argv,
                                const HeadlessStart& start) {
  const std::filesystem::path headless = headlessProgramPath(program);
  ::setenv(kLauncherVariable, start.launcher.c_str(), 1);
  ::setenv(kReasonVariable, start.reason.c_str(), 1);
  ::execv(headless.c_str(), argv);
  const int error = errno;
  ::unsetenv(kLauncherVariable);
  ::unsetenv(kReasonVariable);
  return "could not start " + headless.string() + ": " + std::strerror(error) + "; running here instead";
}

HeadlessStart takeHeadlessStart(const std::filesystem::path& self) {
  HeadlessStart start;
  const std::string launcher = take(kLauncherVariable);
  start.launcher = launcher.empty() ? self : std::filesystem::path(launcher);
  start.reason = take(kReasonVariable);
  if (start.reason.empty()) start.reason = "started as the program without windows";
  return start;
}

}  // namespace plinkhaven
