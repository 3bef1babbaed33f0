#include "shell/FrontEnd.hpp"

namespace plinkhaven {

namespace {

bool isSet(const std::optional<std::string>& value) { return value && !value->empty(); }

}  // namespace

FrontEndChoice chooseFrontEnd(const std::optional<std::string>& qpaPlatform,
                              const std::optional<std::string>& display) {
  if (isSet(qpaPlatform)) return {FrontEnd::Windowed, {}, {}};
  if (isSet(display)) return {FrontEnd::Windowed, "xcb", {}};
  return {FrontEnd::Headless,
          {},
          "no display: neither DISPLAY nor QT_QPA_PLATFORM is set, running without tray or windows"};
}

}  // namespace plinkhaven
