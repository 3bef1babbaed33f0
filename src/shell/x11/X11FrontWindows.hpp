// The front of the desktop as the window manager publishes it (EWMH): the active window's process
// and the managed windows in stacking order with their process, type, hidden state and bounds on
// the root, in device pixels. Two round trips to the X server whatever the number of windows.
// Main thread, on Qt's xcb connection.
#pragma once

#include "shell/overlays/OverlaySeams.hpp"

#include <xcb/xcb.h>

#include <optional>

namespace plinkhaven {

class X11FrontWindows final : public overlays::FrontWindowSource {
 public:
  /// None off X11, or when the window manager lists no windows.
  std::optional<overlays::FrontWindows> frontWindows() override;

 private:
  struct Atoms {
    xcb_atom_t active = XCB_ATOM_NONE;
    xcb_atom_t stacking = XCB_ATOM_NONE;
    xcb_atom_t pid = XCB_ATOM_NONE;
    xcb_atom_t type = XCB_ATOM_NONE;
    xcb_atom_t typeNormal = XCB_ATOM_NONE;
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t stateHidden = XCB_ATOM_NONE;
  };

  /// Asked once, all in one round trip.
  bool internAtoms(xcb_connection_t* connection);

  std::optional<Atoms> atoms_;
};

}  // namespace plinkhaven
