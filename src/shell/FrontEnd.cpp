#include "shell/FrontEnd.hpp"

namespace plinkhaven {

namespace {

bool isSet(const std::optional<std::string>& value) { return value && !value->empty(); }

}  // namespace

FrontEndChoice chooseFrontEnd(const std::optional<std::string>& qpaPlatform,
                              const std::optional<std::string>& display, const XServerProbe& xServerAnswers) {
  if (!isSet(qpaPlatform) && !isSet(display)) {
    return {FrontEnd::Headless,
            {},
            "no display: neither DISPLAY nor QT_QPA_PLATFORM is set, running without tray or windows"};
  }
  const bool xcb = !isSet(qpaPlatform) || *qpaPlatform == "xcb";
  const std::string displayName = display.value_or("");
  if (xcb && !xServerAnswers(displayName)) {
    return {
        FrontEnd::Headless,
        {},
        "no display: no X server answers at DISPLAY=" + displayName + ", running without tray or windows"};
  }
  return {FrontEnd::Windowed, isSet(qpaPlatform) ? std::string() : "xcb", {}};
}

}  // namespace plinkhaven
