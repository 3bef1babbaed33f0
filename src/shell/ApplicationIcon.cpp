#include "shell/ApplicationIcon.hpp"

#include <QString>

namespace plinkhaven {

QIcon applicationIcon(const std::string& appId, const std::filesystem::path& resources) {
  QIcon drawn;
  for (const int side : {16, 24, 32, 48, 64, 128}) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    const std::filesystem::path file = resources / "icons" / (size + ".png");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) drawn.addFile(QString::fromStdString(file.string()));
  }
  return QIcon::fromTheme(QString::fromStdString(appId), drawn);
}

}  // namespace plinkhaven
