// soundgen: writes the built-in sound library, or checks one.
//   soundgen --seed N --out DIR   generate the library into DIR
//   soundgen --check DIR          check DIR, print the measurements as JSON, exit 0 when it passes
#include "audio/decode/AudioDecoder.hpp"
#include "soundgen/LibraryCheck.hpp"
#include "soundgen/LibraryGenerator.hpp"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

int usage() {
  std::cerr << "usage: soundgen --seed N --out DIR | soundgen --check DIR\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, check;
  uint64_t seed = 0;
  bool seeded = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--seed") {
      char* end = nullptr;
      seed = std::strtoull(argv[i + 1], &end, 10);
      seeded = end && *end == '\0';
      if (!seeded) return usage();
    } else if (option == "--out") {
      out = argv[i + 1];
    } else if (option == "--check") {
      check = argv[i + 1];
    } else {
      return usage();
    }
  }
  if (argc % 2 == 0 || (out.empty() == check.empty()) || (!out.empty() && !seeded)) return usage();
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  try {
    if (!out.empty()) {
      soundgen::LibraryGenerator::generate(out, seed, threads);
      return 0;
    }
    const auto engineDecode = [](const std::filesystem::path& file) {
      auto pcm = plinkhaven::AudioDecoder::decode(file);
      if (!pcm) throw std::runtime_error("the engine cannot decode it");
      const plinkhaven::Pcm& sound = *pcm.value();
      std::vector<float> samples(static_cast<size_t>(sound.length));
      for (int64_t i = 0; i < sound.length; ++i) samples[static_cast<size_t>(i)] = sound.sample(i);
      return samples;
    };
    const soundgen::CheckReport report = soundgen::LibraryCheck::run(check, threads, engineDecode);
    std::cout << report.details.dump(2) << "\n";
    return report.ok() ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "soundgen: " << e.what() << "\n";
    return 1;
  }
}
