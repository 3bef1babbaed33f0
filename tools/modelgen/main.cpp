// modelgen --out <share folder>: writes Original/keyboard-switches.glb.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "modelgen/SwitchModel.hpp"

int main(int argc, char** argv) {
  if (argc != 3 || std::string_view(argv[1]) != "--out") {
    std::fprintf(stderr, "usage: modelgen --out <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[2]) / "Original";
  std::filesystem::create_directories(folder);
  const std::string bytes = plinkhaven::modelgen::switchModelGlb();
  std::ofstream file(folder / "keyboard-switches.glb", std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    std::fprintf(stderr, "modelgen: cannot write %s\n", (folder / "keyboard-switches.glb").c_str());
    return 1;
  }
  return 0;
}
