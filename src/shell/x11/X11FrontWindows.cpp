#include "shell/x11/X11FrontWindows.hpp"

#include "shell/x11/XcbSupport.hpp"

#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

namespace plinkhaven {

namespace {

/// A property's reply; a failed request (the window went away) answers none and its error is
/// freed here, so it never reaches Qt's error log.
xcb::Reply<xcb_get_property_reply_t> propertyReply(xcb_connection_t* connection,
                                                   xcb_get_property_cookie_t cookie) {
  xcb_generic_error_t* error = nullptr;
  xcb::Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, &error));
  std::free(error);
  return reply;
}

/// The 32-bit values of a property (windows, atoms, cardinals); empty for any other format.
std::span<const uint32_t> values32(const xcb_get_property_reply_t* reply) {
  if (reply == nullptr || reply->format != 32) return {};
  return {static_cast<const uint32_t*>(xcb_get_property_value(reply)),
          static_cast<size_t>(xcb_get_property_value_length(reply)) / 4};
}

xcb_get_property_cookie_t askProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, uint32_t longs) {
  return xcb_get_property(connection, 0, window, property, type, 0, longs);
}

struct WindowCookies {
  xcb_window_t window;
  xcb_get_property_cookie_t pid;
  xcb_get_property_cookie_t type;
  xcb_get_property_cookie_t state;
  xcb_translate_coordinates_cookie_t origin;
  xcb_get_geometry_cookie_t geometry;
};

}  // namespace

bool X11FrontWindows::internAtoms(xcb_connection_t* connection) {
  if (atoms_) return true;
  constexpr std::array<std::string_view, 7> kNames{
      "_NET_ACTIVE_WINDOW",  "_NET_CLIENT_LIST_STACKING",  "_NET_WM_PID",
      "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_STATE",
      "_NET_WM_STATE_HIDDEN"};
  std::array<xcb_intern_atom_cookie_t, kNames.size()> cookies{};
  for (size_t i = 0; i < kNames.size(); ++i) {
    cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(kNames[i].size()), kNames[i].data());
  }
  std::array<xcb_atom_t, kNames.size()> atoms{};
  for (size_t i = 0; i < kNames.size(); ++i) {
    const xcb::Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
    if (!reply) return false;
    atoms[i] = reply->atom;
  }
  atoms_ = Atoms{atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6]};
  return true;
}

std::optional<overlays::FrontWindows> X11FrontWindows::frontWindows() {
  QNativeInterface::QX11Application* x11 = xcb::x11Application();
  if (x11 == nullptr) return std::nullopt;
  xcb_connection_t* connection = x11->connection();
  if (!internAtoms(connection)) return std::nullopt;
  const Atoms& a = *atoms_;
  const xcb_screen_t* screen = nullptr;
  int index = DefaultScreen(x11->display());
  for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem > 0;
       xcb_screen_next(&it), --index) {
    if (index == 0) screen = it.data;
  }
  if (screen == nullptr) return std::nullopt;
  const xcb_window_t root = screen->root;

  // First round: the active window and the stacking list.
  const auto activeCookie = askProperty(connection, root, a.active, XCB_ATOM_WINDOW, 1);
  const auto stackingCookie = askProperty(connection, root, a.stacking, XCB_ATOM_WINDOW, 4096);
  const auto activeReply = propertyReply(connection, activeCookie);
  const auto stackingReply = propertyReply(connection, stackingCookie);
  if (!stackingReply || stackingReply->type != XCB_ATOM_WINDOW) return std::nullopt;
  const std::span<const uint32_t> active = values32(activeReply.get());
  const std::span<const uint32_t> stacked = values32(stackingReply.get());

  // Second round: everything about every window, asked at once, then read in order.
  const bool hasActive = !active.empty() && active[0] != XCB_WINDOW_NONE;
  xcb_get_property_cookie_t activePid{};
  if (hasActive) activePid = askProperty(connection, active[0], a.pid, XCB_ATOM_CARDINAL, 1);
  std::vector<WindowCookies> cookies;
  cookies.reserve(stacked.size());
  for (const uint32_t window : stacked) {
    cookies.push_back({window, askProperty(connection, window, a.pid, XCB_ATOM_CARDINAL, 1),
                       askProperty(connection, window, a.type, XCB_ATOM_ATOM, 16),
                       askProperty(connection, window, a.state, XCB_ATOM_ATOM, 32),
                       xcb_translate_coordinates(connection, window, root, 0, 0),
                       xcb_get_geometry(connection, window)});
  }

  overlays::FrontWindows front;
  if (hasActive) {
    const auto pid = propertyReply(connection, activePid);
    if (const std::span<const uint32_t> v = values32(pid.get()); !v.empty()) front.activePid = v[0];
  }
  for (const WindowCookies& c : cookies) {
    const auto pid = propertyReply(connection, c.pid);
    const auto type = propertyReply(connection, c.type);
    const auto state = propertyReply(connection, c.state);
    xcb_generic_error_t* error = nullptr;
    const xcb::Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(connection, c.origin, &error));
    std::free(error);
    error = nullptr;
    const xcb::Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, c.geometry, &error));
    std::free(error);
    const std::span<const uint32_t> pidValue = values32(pid.get());
    if (pidValue.empty() || !origin || !geometry) continue;
    // The first type is the one the window asks for; a window without one counts as normal.
    const std::span<const uint32_t> types = values32(type.get());
    const std::span<const uint32_t> states = values32(state.get());
    overlays::StackedWindow window;
    window.pid = pidValue[0];
    window.normal = types.empty() || types[0] == a.typeNormal;
    window.hidden = std::find(states.begin(), states.end(), a.stateHidden) != states.end();
    window.bounds = {double(origin->dst_x), double(origin->dst_y), double(geometry->width),
                     double(geometry->height)};
    front.windows.push_back(window);
  }
  return front;
}

}  // namespace plinkhaven
