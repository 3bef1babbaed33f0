#include "common/ThreadNames.hpp"

#include <pthread.h>

#include <string>

namespace plinkhaven {

void nameThisThread(std::string_view name) {
  const std::string cut(name.substr(0, threadName::kMaxLength));
  pthread_setname_np(pthread_self(), cut.c_str());
}

}  // namespace plinkhaven
