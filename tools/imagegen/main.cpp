// imagegen --out <share dir>: writes Brand/PlinkhavenIcon.png, Original/keycap-{unpressed,pressed}.png,
// symbols/<name>.svg and the icon theme's sizes as icons/<side>x<side>.png and icons/scalable.svg.
// Leaves every other file in those folders alone.
#include "imagegen/BrandIcon.hpp"
#include "imagegen/RasterImages.hpp"
#include "imagegen/SymbolSet.hpp"

#include <QImageWriter>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

bool writePng(const QImage& image, const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  QImageWriter writer(QString::fromStdString(file.string()), "png");
  if (writer.write(image)) return true;
  std::fprintf(stderr, "imagegen: cannot write %s: %s\n", file.c_str(),
               writer.errorString().toUtf8().constData());
  return false;
}

bool writeText(const std::string& text, const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (out) return true;
  std::fprintf(stderr, "imagegen: cannot write %s\n", file.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string_view(argv[1]) != "--out") {
    std::fprintf(stderr, "usage: imagegen --out <folder>\n");
    return 2;
  }
  const std::filesystem::path out = argv[2];
  bool ok = writePng(imagegen::brandIcon(), out / "Brand" / "PlinkhavenIcon.png");
  ok = writePng(imagegen::keycap(false), out / "Original" / "keycap-unpressed.png") && ok;
  ok = writePng(imagegen::keycap(true), out / "Original" / "keycap-pressed.png") && ok;
  for (const int side : imagegen::kThemeIconSides) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    ok = writePng(imagegen::brandIcon(side), out / "icons" / (size + ".png")) && ok;
  }
  ok = writeText(imagegen::brandIconSvg(), out / "icons" / "scalable.svg") && ok;
  for (std::string_view name : imagegen::symbolNames()) {
    ok = writeText(imagegen::symbolSvg(name), out / "symbols" / (std::string(name) + ".svg")) && ok;
  }
  return ok ? 0 : 1;
}
