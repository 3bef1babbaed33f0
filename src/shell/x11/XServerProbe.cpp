#include "shell/x11/XServerProbe.hpp"

#include <xcb/xcbext.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace plinkhaven {

bool xServerAnswers(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
  const bool answered = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answered;
}

bool xServerAnswersWithin(xcb_connection_t* connection, int budgetMs) {
  if (connection == nullptr || xcb_connection_has_error(connection) != 0) return false;
  // xcb_wait_for_reply would wait for good; the reply is polled for instead, and dropped when late.
  const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(connection);
  xcb_flush(connection);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
  for (;;) {
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (xcb_poll_for_reply(connection, cookie.sequence, &reply, &error) != 0) {
      const bool answered = reply != nullptr || error != nullptr;
      std::free(reply);
      std::free(error);
      return answered;
    }
    if (xcb_connection_has_error(connection) != 0 || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  xcb_discard_reply(connection, cookie.sequence);
  return false;
}

}  // namespace plinkhaven
