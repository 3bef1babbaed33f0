#include "shell/x11/XSelection.hpp"

#include "common/CHandle.hpp"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace plinkhaven {

namespace {

void freeSelectionReply(void* reply) { std::free(reply); }

template <class Reply>
using SelectionReply = CHandle<Reply, &freeSelectionReply>;

}  // namespace

bool screenSelectionOwned(const std::string& prefix) {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr || x11->display() == nullptr) return false;
  xcb_connection_t* connection = x11->connection();
  const std::string name = prefix + std::to_string(DefaultScreen(x11->display()));
  // only_if_exists: no atom means nobody ever claimed it.
  const SelectionReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr));
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  const SelectionReply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr));
  return owner && owner->owner != XCB_WINDOW_NONE;
}

}  // namespace plinkhaven
