#include "settings/Utf8.hpp"

#include <nlohmann/json.hpp>

#include "settings/StrictJson.hpp"

namespace plinkhaven {

std::string replaceInvalidUtf8(std::string_view text) {
  // The writer's own replacement, read back: the result is by construction what a save and a load
  // of this text give.
  const nlohmann::json value = std::string(text);
  const std::string written = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return StrictJson::readText(nlohmann::json::parse(written), "");
}

}  // namespace plinkhaven
