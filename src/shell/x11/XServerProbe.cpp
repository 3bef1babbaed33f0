#include "shell/x11/XServerProbe.hpp"

#include <xcb/xcb.h>

namespace plinkhaven {

bool xServerAnswers(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
  const bool answered = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answered;
}

}  // namespace plinkhaven
