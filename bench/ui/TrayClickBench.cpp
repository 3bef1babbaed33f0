// How long a click on the tray icon takes to show the popover, end to end: on a private Xvfb with
// openbox and trayer, from the click sent through XTest to the popover's first frame on the X
// server. Baselines of the same run, reached by a click as well: a kept plain window of the
// popover's size (what mapping a window costs here), and a new popover view built at each opening
// (how the popover used to open). Frames the popover draws in the 300 ms after its first one tell
// whether that first frame was already the finished one. Each backend runs in a process of its
// own, choosing it as the program does: the program's own choice for this machine, and OpenGL
// named explicitly. A second process per backend opens the popover once without drawing it ahead
// after launch, the baseline of the first opening. Prints only.
//   trayclick_bench [clicks]
#include "DelegateFixture.hpp"
#include "XvfbServer.hpp"
#include "shell/QtQuickBackend.hpp"
#include "shell/StatusItem.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace plinkhaven;

namespace {

void idle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

/// Waits up to `ms` for `done`, keeping the event loop running.
bool waitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    idle(5);
  }
  return true;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

const char* graphicsApiName(QQuickWindow& window) {
  switch (window.rendererInterface()->graphicsApi()) {
    case QSGRendererInterface::Software:
      return "software";
    case QSGRendererInterface::OpenGL:
      return "OpenGL";
    default:
      return "other";
  }
}

/// A small window of our own whose click runs `onClick`, standing in for the tray icon.
class ClickTarget final : public QWidget {
 public:
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent*) override {
    if (onClick) onClick();
  }
};

/// Clicks through XTest on its own X connection, as a user would, and times the first frame of
/// the next Qt Quick window that shows until the X server has drawn it.
class ClickTimer final : public QObject {
 public:
  explicit ClickTimer(const std::string& display) : user_(XOpenDisplay(display.c_str())) {
    qApp->installEventFilter(this);
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    qt_ = x11 != nullptr ? x11->connection() : nullptr;
  }
  ~ClickTimer() override {
    if (user_ != nullptr) XCloseDisplay(user_);
  }

  bool ready() const { return user_ != nullptr && qt_ != nullptr; }

  /// Milliseconds from a left click at `at` to the first frame of the window it shows; negative
  /// when none showed a frame within 3 s. `extraFrames` gets the frames in the 300 ms after it.
  double click(QPoint at, int* extraFrames) {
    XTestFakeMotionEvent(user_, -1, at.x(), at.y(), CurrentTime);
    XSync(user_, False);
    idle(50);  // the pointer's arrival is not part of the click
    frames_ = 0;
    firstFrameNs_ = -1;
    watching_ = true;
    timer_.start();
    XTestFakeButtonEvent(user_, 1, True, CurrentTime);
    XTestFakeButtonEvent(user_, 1, False, CurrentTime);
    XFlush(user_);
    waitFor([this] { return firstFrameNs_.load() >= 0; }, 3000);
    const double ms = static_cast<double>(firstFrameNs_.load()) * 1e-6;
    idle(300);
    watching_ = false;
    if (extraFrames != nullptr) *extraFrames = frames_.load() - 1;
    return ms;
  }

  QQuickWindow* lastShown() const { return shown_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Show comes inside show(), before any frame: the moment to listen to a new window's frames.
    auto* window = qobject_cast<QQuickWindow*>(watched);
    if (event->type() == QEvent::Show && window != nullptr && watching_) {
      shown_ = window;
      disconnect(frameSwapped_);
      frameSwapped_ = connect(
          window, &QQuickWindow::frameSwapped, window,
          [this] {
            if (!watching_) return;
            if (frames_++ == 0) {
              // A round trip on Qt's own connection: the server has drawn what the frame sent.
              free(xcb_get_input_focus_reply(qt_, xcb_get_input_focus(qt_), nullptr));
              firstFrameNs_ = timer_.nsecsElapsed();
            }
          },
          Qt::DirectConnection);
    }
    return false;
  }

 private:
  Display* user_;
  xcb_connection_t* qt_ = nullptr;
  QElapsedTimer timer_;
  QMetaObject::Connection frameSwapped_;
  QQuickWindow* shown_ = nullptr;
  std::atomic<bool> watching_ = false;
  std::atomic<int> frames_ = 0;
  std::atomic<qint64> firstFrameNs_ = -1;
};

struct Series {
  const char* name;
  std::vector<double> ms;
  std::vector<int> extraFrames;
};

void print(const Series& series, const Series& baseline) {
  const double median = percentile(series.ms, 0.5);
  const double extra =
      percentile(std::vector<double>(series.extraFrames.begin(), series.extraFrames.end()), 1.0);
  std::printf("  %-34s median %7.1f ms  p90 %7.1f ms  %5.2f x %s  most frames after the first: %.0f\n",
              series.name, median, percentile(series.ms, 0.9), median / percentile(baseline.ms, 0.5),
              baseline.name, extra);
}

/// `warmUp` false: only the plain baseline and a first opening without the popover drawn ahead,
/// whose median goes to `firstFile`.
int runOne(int argc, char** argv, int clicks, bool warmUp, const char* firstFile) {
  XvfbServer xvfb("1280x800x24");
  if (xvfb.display().empty()) {
    std::printf("trayclick_bench: no Xvfb\n");
    return 1;
  }
  ::setenv("DISPLAY", xvfb.display().c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  // No session bus: the icon goes to the XEmbed tray.
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ChildProcess windowManager({"openbox"}, {}, quiet, quiet);
  ChildProcess tray(
      {"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24"}, {}, quiet,
      quiet);
  const QuickBackendChoice choice = applyQuickBackend();
  QApplication app(argc, argv);
  ClickTimer timer(xvfb.display());
  if (!timer.ready() || windowManager.pid() < 0 || tray.pid() < 0) {
    std::printf("trayclick_bench: needs xcb, openbox and trayer\n");
    return 1;
  }
  idle(500);  // openbox and trayer take their selections

  bench::DelegateFixture fixture("trayclick", std::nullopt, warmUp);
  AppDelegate& delegate = *fixture.delegate;
  StatusItem& icon = delegate.statusItem();
  if (!waitFor([&] { return icon.exists() && !icon.geometry().isEmpty(); }, 5000)) {
    std::printf("trayclick_bench: the icon did not reach the tray\n");
    return 1;
  }
  idle(1000);  // a moment after launch, before anyone clicks the icon
  const QPoint iconCentre = icon.geometry().center();

  ClickTarget target;
  target.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  target.setGeometry(40, 300, 60, 60);
  target.show();
  idle(300);
  const QPoint targetCentre = target.geometry().center();

  const auto closePopover = [&] {
    if (delegate.popover() != nullptr) delegate.toggleStatusPopover();
    // Past the time in which a tray click counts as the one that closed the popover.
    fixture.rig.clock.advance(StatusPopover::kClosingClickSeconds + 0.1);
    idle(100);
  };

  Series first{warmUp ? "first opening (once)" : "first opening, not drawn ahead", {}, {}};
  int extra = 0;
  first.ms.push_back(timer.click(iconCentre, &extra));
  first.extraFrames.push_back(extra);
  QQuickWindow* shown = timer.lastShown();
  const QRect place =
      delegate.popover() != nullptr ? delegate.popover()->geometry() : QRect(900, 30, 328, 650);
  const char* backend = shown != nullptr ? graphicsApiName(*shown) : "none";
  closePopover();
  if (firstFile != nullptr) std::ofstream(firstFile) << percentile(first.ms, 0.5);

  Series popover{"tray click, popover", {}, {}};
  for (int i = 0; i < (warmUp ? clicks : 0); ++i) {
    popover.ms.push_back(timer.click(iconCentre, &extra));
    popover.extraFrames.push_back(extra);
    closePopover();
  }

  // Baseline: a plain window of the popover's size, kept between openings, shown by a click.
  QQuickView plain;
  plain.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  plain.setColor(QColor(28, 28, 31));
  plain.setGeometry(place);
  target.onClick = [&] {
    plain.show();
    plain.requestActivate();
  };
  Series baseline{"plain window", {}, {}};
  for (int i = 0; i < clicks; ++i) {
    baseline.ms.push_back(timer.click(targetCentre, &extra));
    baseline.extraFrames.push_back(extra);
    plain.hide();
    idle(100);
  }

  // A new popover view at each opening, made as the popover used to be.
  std::unique_ptr<QQuickView> made;
  target.onClick = [&] {
    made = std::make_unique<QQuickView>(&delegate.engine(), nullptr);
    made->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    made->setColor(QColor(28, 28, 31));
    made->setResizeMode(QQuickView::SizeRootObjectToView);
    made->setInitialProperties(
        {{QStringLiteral("state"), QVariant::fromValue<QObject*>(fixture.rig.state.get())}});
    made->setSource(AppDelegate::kStatusPopoverView);
    made->setGeometry(place);
    made->show();
    made->requestActivate();
  };
  Series rebuilt{"new view per opening", {}, {}};
  for (int i = 0; i < (warmUp ? clicks : 0); ++i) {
    rebuilt.ms.push_back(timer.click(targetCentre, &extra));
    rebuilt.extraFrames.push_back(extra);
    made.reset();
    idle(100);
  }
  target.onClick = nullptr;

  std::printf(
      "trayclick_bench, Qt Quick backend %s (%s), %d clicks each (click through X to the first frame "
      "drawn)\n",
      backend, choice.reason.c_str(), clicks);
  print(baseline, baseline);
  print(first, baseline);
  if (warmUp) {
    print(rebuilt, baseline);
    print(popover, baseline);
    std::printf("  popover against a new view per opening: %.2f x\n",
                percentile(popover.ms, 0.5) / percentile(rebuilt.ms, 0.5));
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int clicks = argc > 1 ? std::max(3, std::atoi(argv[1])) : 20;
  if (const char* child = std::getenv("PLINKHAVEN_TRAYCLICK_CHILD")) {
    return runOne(argc, argv, clicks, std::string(child) != "cold",
                  std::getenv("PLINKHAVEN_TRAYCLICK_FIRST"));
  }
  // One process per case: Qt Quick picks its backend once per process, and the first opening
  // without the popover drawn ahead needs a process whose caches nothing else warmed.
  ::unsetenv("QT_QUICK_BACKEND");
  ::unsetenv("QSG_RHI_BACKEND");
  const std::string firstFile =
      (std::filesystem::temp_directory_path() / ("plinkhaven-trayclick-first-" + std::to_string(::getpid())))
          .string();
  struct Backend {
    const char* name;
    std::vector<std::string> env;
  };
  const std::vector<Backend> backends{{"the program's choice", {}},
                                      {"OpenGL", {"QT_QUICK_BACKEND=rhi", "QSG_RHI_BACKEND=opengl"}}};
  int failed = 0;
  for (const Backend& backend : backends) {
    double first[2] = {-1, -1};
    for (const bool warmUp : {false, true}) {
      std::vector<std::string> env = backend.env;
      env.push_back(std::string("PLINKHAVEN_TRAYCLICK_CHILD=") + (warmUp ? "warm" : "cold"));
      env.push_back("PLINKHAVEN_TRAYCLICK_FIRST=" + firstFile);
      std::filesystem::remove(firstFile);
      ChildProcess child({"/proc/self/exe", std::to_string(clicks)}, env);
      failed |= child.wait();
      std::ifstream(firstFile) >> first[warmUp ? 1 : 0];
    }
    std::printf("  %s: first opening drawn ahead against not: %.2f x\n\n", backend.name, first[1] / first[0]);
    std::fflush(stdout);
  }
  std::filesystem::remove(firstFile);
  return failed;
}
