#include "shell/x11/CompositorWatch.hpp"

#include "shell/x11/XSelection.hpp"
#include "shell/x11/XcbSupport.hpp"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <X11/Xlib.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <string>

namespace plinkhaven {

namespace {

Q_LOGGING_CATEGORY(lcCompositor, "plinkhaven.compositor")

}  // namespace

CompositorWatch::CompositorWatch(QObject* parent) : QObject(parent) {
  QNativeInterface::QX11Application* x11 = xcb::x11Application();
  if (x11 == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  const int screen = DefaultScreen(x11->display());
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
  if (xfixes == nullptr || xfixes->present == 0) {
    running_ = compositorRunning();
    qCInfo(lcCompositor) << "no XFixes: a compositor is looked for only at start";
    return;
  }
  // The extension answers nothing before its version is agreed; Qt did so on its own, but not
  // necessarily before this.
  const xcb::Reply<xcb_xfixes_query_version_reply_t> version(xcb_xfixes_query_version_reply(
      connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
      nullptr));
  selection_ = xcb::internAtom(connection, "_NET_WM_CM_S" + std::to_string(screen), false);
  xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screen && roots.rem > 0; ++i) xcb_screen_next(&roots);
  if (!version || selection_ == XCB_ATOM_NONE || roots.rem == 0) {
    running_ = compositorRunning();
    return;
  }
  notifyType_ = static_cast<uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
  QCoreApplication::instance()->installNativeEventFilter(this);
  xcb_xfixes_select_selection_input(connection, roots.data->root, selection_,
                                    XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
  // Asked after the notices are on: a change in between is both answered and told.
  running_ = compositorRunning();
}

CompositorWatch::~CompositorWatch() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CompositorWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != notifyType_) return false;
  const auto* notify = static_cast<const xcb_xfixes_selection_notify_event_t*>(message);
  if (notify->selection != selection_) return false;
  const bool running =
      notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER && notify->owner != XCB_WINDOW_NONE;
  if (running != running_) {
    running_ = running;
    qCInfo(lcCompositor) << (running ? "a compositor started" : "the compositor stopped");
    emit changed(running);
  }
  return false;
}

}  // namespace plinkhaven
