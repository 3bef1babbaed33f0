// Prepares the measured head responses once, at build time, so that the program reads them in a
// few milliseconds instead of preparing them at every start.
#include "audio/hrtf/HrirSet.hpp"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]) != "--out") {
    std::fprintf(stderr, "usage: hrirgen --out <file>\n");
    return 2;
  }
  const auto set = plinkhaven::HrirSet::load(plinkhaven::HrirSet::kDefaultPath);
  if (!set) {
    std::fprintf(stderr, "hrirgen: %s: %s\n", plinkhaven::HrirSet::kDefaultPath, set.error().c_str());
    return 1;
  }
  if (!set.value()->write(argv[2])) {
    std::fprintf(stderr, "hrirgen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
