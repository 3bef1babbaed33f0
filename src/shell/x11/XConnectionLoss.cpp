#include "shell/x11/XConnectionLoss.hpp"

#include "app/QuitDeadline.hpp"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace plinkhaven {

namespace {

Q_LOGGING_CATEGORY(lcX11, "plinkhaven.x11")

struct Loss {
  Executor* main = nullptr;
  int budgetMs = 0;
  std::thread::id mainThread;
  xcb_connection_t* qtConnection = nullptr;
  std::function<bool()> save;
};

Loss current;
std::atomic<Loss*> active{nullptr};
std::atomic<bool> exitHandlerRenewed{false};
XIOErrorHandler previousHandler = nullptr;
QtMessageHandler previousMessageHandler = nullptr;

[[noreturn]] void endOnMain(Loss& loss) {
  const bool saved = !loss.save || loss.save();
  qCWarning(lcX11).noquote() << "the X server went away:"
                             << (saved ? "settings saved, quitting"
                                       : "quitting, the settings could not be saved");
  ::_exit(XConnectionLoss::kExitStatus);
}

/// Any thread. Never returns to Xlib or exit(): either would run exit()'s handlers.
[[noreturn]] void end(Loss& loss) {
  QuitDeadline::arm(loss.budgetMs, XConnectionLoss::kExitStatus);
  if (std::this_thread::get_id() == loss.mainThread) endOnMain(loss);
  // The main thread saves and ends; should it never get there, the deadline ends the process.
  loss.main->post([&loss] { endOnMain(loss); });
  for (;;) ::pause();
}

int onIOError(Display* display) {
  Loss* loss = active.load();
  if (loss == nullptr) return previousHandler != nullptr ? previousHandler(display) : 0;
  end(*loss);
}

/// The loss when Qt's connection is broken, else null.
Loss* brokenConnection() {
  Loss* loss = active.load();
  if (loss == nullptr || loss->qtConnection == nullptr || xcb_connection_has_error(loss->qtConnection) == 0)
    return nullptr;
  return loss;
}

void onExit() {
  // The program's own end, or an exit() for another reason than the display, goes on as usual.
  if (Loss* loss = brokenConnection()) end(*loss);
}

// Qt warns before its exit(1). Exit handlers run last-registered first, so registering again here puts
// the end before those of libraries loaded since listen(): the GL driver's joins threads that the
// render thread still uses. Ending from inside the handler would lose the log line (Qt sends a
// message logged within a handler to stderr).
void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (previousMessageHandler != nullptr) previousMessageHandler(type, context, message);
  if (type == QtDebugMsg || type == QtInfoMsg || brokenConnection() == nullptr) return;
  if (!exitHandlerRenewed.exchange(true)) std::atexit(onExit);
}

}  // namespace

XConnectionLoss::XConnectionLoss(Executor& main, int budgetMs) {
  current = Loss{.main = &main, .budgetMs = budgetMs, .mainThread = std::this_thread::get_id()};
  auto* x11 = qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 != nullptr) current.qtConnection = x11->connection();
  previousHandler = XSetIOErrorHandler(onIOError);
  active.store(&current);
}

XConnectionLoss::~XConnectionLoss() {
  active.store(nullptr);
  XSetIOErrorHandler(previousHandler);
  current = Loss{};
}

void XConnectionLoss::listen(std::function<bool()> save) {
  current.save = std::move(save);
  // Registered late, so that it runs before the handlers of the libraries loaded earlier.
  static std::once_flag registered;
  std::call_once(registered, [] {
    previousMessageHandler = qInstallMessageHandler(onMessage);
    std::atexit(onExit);
  });
}

}  // namespace plinkhaven
