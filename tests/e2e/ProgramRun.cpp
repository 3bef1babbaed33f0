#include "ProgramRun.hpp"

#include <csignal>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plinkhaven {

namespace {

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (auto& s : strings) result.push_back(s.data());
  result.push_back(nullptr);
  return result;
}

}  // namespace

std::vector<std::string> environmentWith(const std::vector<std::string>& removed,
                                         const std::map<std::string, std::string>& set) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool drop = set.count(name) > 0;
    for (const auto& r : removed) drop = drop || r == name;
    if (!drop) result.push_back(text);
  }
  for (const auto& [name, value] : set) result.push_back(name + "=" + value);
  return result;
}

ProgramRun::ProgramRun(Options options) : options_(std::move(options)) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  int closedPipe[2]{-1, -1};
  if (options_.closedStdout && ::pipe(closedPipe) == 0) {
    posix_spawn_file_actions_adddup2(&actions, closedPipe[1], STDOUT_FILENO);
  } else {
    const auto out = options_.captureDirectory / "stdout";
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  }
  const auto err = options_.captureDirectory / "stderr";
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, options_.workingDirectory.c_str());

  auto argv = options_.argv;
  auto env = options_.environment;
  auto argvPointers = pointers(argv);
  auto envPointers = pointers(env);
  if (closedPipe[0] >= 0) ::close(closedPipe[0]);  // the child writes into a pipe nobody reads
  if (posix_spawn(&pid_, argv.front().c_str(), &actions, nullptr, argvPointers.data(), envPointers.data()) !=
      0) {
    pid_ = -1;
  }
  if (closedPipe[1] >= 0) ::close(closedPipe[1]);
  posix_spawn_file_actions_destroy(&actions);
  if (pid_ > 0) pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
}

ProgramRun::~ProgramRun() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (pidfd_ >= 0) ::close(pidfd_);
}

ProgramResult ProgramRun::wait(double timeoutSeconds) {
  ProgramResult result;
  if (pid_ <= 0) return result;
  pollfd exited{pidfd_, POLLIN, 0};
  if (::poll(&exited, 1, static_cast<int>(timeoutSeconds * 1000)) != 1) ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  if (WIFEXITED(status) && exited.revents != 0) result.exitCode = WEXITSTATUS(status);
  if (!options_.closedStdout) result.out = readFile(options_.captureDirectory / "stdout");
  result.err = readFile(options_.captureDirectory / "stderr");
  return result;
}

}  // namespace plinkhaven
