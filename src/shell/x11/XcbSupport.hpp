// Small helpers for talking to the X server on Qt's own xcb connection. Main thread.
#pragma once

#include "common/CHandle.hpp"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

namespace plinkhaven::xcb {

inline void freeReply(void* reply) { std::free(reply); }

/// A reply of the X server, which xcb hands over in memory of malloc's.
template <class T>
using Reply = CHandle<T, &freeReply>;

/// Qt's X11 connection; null off the xcb platform.
inline QNativeInterface::QX11Application* x11Application() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr || x11->display() == nullptr) return nullptr;
  return x11;
}

/// The atom named `name`; XCB_ATOM_NONE when `onlyIfExists` and nobody made it yet.
inline xcb_atom_t internAtom(xcb_connection_t* connection, const std::string& name, bool onlyIfExists) {
  const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, onlyIfExists ? 1 : 0, static_cast<uint16_t>(name.size()), name.c_str()),
      nullptr));
  return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace plinkhaven::xcb
