// The information file compiled into the executable (":/info.json", made by CMake from the build's
// options): version, application id, and in test builds the fixture folder. Read once; main thread
// first, then read-only from any thread.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace plinkhaven {

class InfoFile {
 public:
  /// The file's object; {} when it is missing or not a JSON object.
  static const nlohmann::json& get();
  /// The text under `key`, else empty.
  static std::string text(const nlohmann::json& info, std::string_view key);
  /// "PlinkhavenAppId": the bus name, the autostart entry's name and the icon name.
  static std::string appId() { return text(get(), "PlinkhavenAppId"); }
};

}  // namespace plinkhaven
