// modelgen --out <share folder>: writes Original/keyboard-switches.glb and the still pictures of it
// (switch-picture-back/stem/front.png, at 1x and @2x) for views without a GPU.
#include <QString>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "modelgen/SwitchModel.hpp"
#include "modelgen/SwitchPicture.hpp"

namespace {

namespace modelgen = plinkhaven::modelgen;

bool save(const QImage& image, const std::filesystem::path& path) {
  if (image.save(QString::fromStdString(path.string()), "PNG")) return true;
  std::fprintf(stderr, "modelgen: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string_view(argv[1]) != "--out") {
    std::fprintf(stderr, "usage: modelgen --out <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[2]) / "Original";
  std::filesystem::create_directories(folder);
  const std::string bytes = modelgen::switchModelGlb();
  std::ofstream file(folder / "keyboard-switches.glb", std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    std::fprintf(stderr, "modelgen: cannot write %s\n", (folder / "keyboard-switches.glb").c_str());
    return 1;
  }
  try {
    for (const int scale : {1, 2}) {
      modelgen::SwitchPicture picture = modelgen::drawSwitchPicture(bytes, modelgen::kPictureWidth * scale,
                                                                    modelgen::kPictureHeight * scale);
      picture.stem.setText(QStringLiteral("Press"), QString::number(picture.press.x(), 'f', 2) + u' ' +
                                                        QString::number(picture.press.y(), 'f', 2));
      const std::string suffix = scale == 1 ? ".png" : "@2x.png";
      if (!save(picture.back, folder / ("switch-picture-back" + suffix)) ||
          !save(picture.stem, folder / ("switch-picture-stem" + suffix)) ||
          !save(picture.front, folder / ("switch-picture-front" + suffix)))
        return 1;
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "modelgen: %s\n", failure.what());
    return 1;
  }
  return 0;
}
