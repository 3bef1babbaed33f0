#include "shell/WindowFrames.hpp"

#include "settings/SafeFiles.hpp"

#include <nlohmann/json.hpp>

#include <limits>

namespace plinkhaven {

namespace {

constexpr JsonFileLimits kLimits{.maxBytes = 64 * 1024, .maxDepth = 4};

std::optional<int> readInt(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  const auto value = found->get<int64_t>();
  if (value < std::numeric_limits<int>::min() / 2 || value > std::numeric_limits<int>::max() / 2)
    return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::optional<FrameRect> WindowFrames::settings() const {
  if (folder_.empty()) return std::nullopt;
  const auto read = readJsonFileBounded(folder_ / kFileName, kLimits);
  if (!read.ok()) return std::nullopt;
  const nlohmann::json& file = read.value();
  if (!file.is_object() || !file.contains("settings") || !file["settings"].is_object()) return std::nullopt;
  const nlohmann::json& saved = file["settings"];
  const auto x = readInt(saved, "x");
  const auto y = readInt(saved, "y");
  const auto width = readInt(saved, "width");
  const auto height = readInt(saved, "height");
  if (!x || !y || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  return FrameRect{*x, *y, *width, *height};
}

void WindowFrames::saveSettings(const FrameRect& frame) const {
  if (folder_.empty()) return;
  const nlohmann::json file{
      {"settings", {{"x", frame.x}, {"y", frame.y}, {"width", frame.width}, {"height", frame.height}}}};
  writeFileAtomically(folder_ / kFileName, file.dump(2) + "\n");
}

}  // namespace plinkhaven
