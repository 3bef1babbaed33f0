// What the visualizer costs a key press, against baselines of the same run: key to the panel's
// next frame against a plain window's colour change; CPU per key with the visualizer on against
// off, and with the bezel too at a typist's 15 keys a second; the caps' pictures and the bezel's
// glow drawn cold and cached; and wake-ups over 2 s after typing stops, on and off.
// On a private Xvfb (xcb, as the program runs) when one starts, else offscreen, with the Qt Quick
// backend the program picks (QSG_RHI_BACKEND=opengl measures OpenGL anyway). Prints only.
//   overlay_bench [keys]
#include "AppStateRig.hpp"
#include "ChildProcess.hpp"
#include "TempDir.hpp"
#include "XvfbServer.hpp"
#include "shell/QtQuickBackend.hpp"
#include "shell/overlays/MakeOverlayController.hpp"
#include "shell/overlays/NotchGeometry.hpp"
#include "shell/x11/X11FrontWindows.hpp"
#include "shell/x11/XSelection.hpp"
#include "ui/UiEngine.hpp"
#include "ui/overlays/BezelItem.hpp"
#include "ui/overlays/GlbReader.hpp"
#include "ui/overlays/KeycapPicture.hpp"
#include "ui/overlays/SwitchScene.hpp"
#include "ui/overlays/VisualizerRules.hpp"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRasterWindow>
#include <QTimer>

#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace plinkhaven;

namespace {

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// Voluntary and involuntary context switches of every thread of this process.
double wakeUps() {
  double total = 0;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
        total += std::stod(line.substr(line.find(':') + 1));
    }
  }
  return total;
}

/// Milliseconds from `change` to the next frame `window` swaps; negative when none came in 2 s.
double untilFrame(QQuickWindow* window, const std::function<void()>& change) {
  QEventLoop loop;
  bool swapped = false;
  const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
    swapped = true;
    loop.quit();
  });
  QTimer::singleShot(2000, &loop, &QEventLoop::quit);
  QElapsedTimer timer;
  timer.start();
  change();
  loop.exec();
  QObject::disconnect(connection);
  return swapped ? static_cast<double>(timer.nsecsElapsed()) * 1e-6 : -1;
}

void idle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

QQuickView* panelWindow(const char* name) {
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    if (window->objectName() == QLatin1String(name)) return qobject_cast<QQuickView*>(window);
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const int keys = argc > 1 ? std::max(10, std::atoi(argv[1])) : 150;
  XvfbServer xvfb("1280x800x24");
  if (!xvfb.display().empty()) {
    ::setenv("DISPLAY", xvfb.display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  } else {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  const QuickBackendChoice backend = applyQuickBackend();
  QGuiApplication app(argc, argv);
  std::printf("overlay_bench on %s, %d keys; %s\n", qPrintable(QGuiApplication::platformName()), keys,
              backend.reason.c_str());

  TempDir folder;
  AppStateRig rig;
  rig.folder = folder.path();
  rig.resources = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." /
                  "share" / "plinkhaven" / "Original";
  rig.start(false);
  auto overlays = makeOverlayController(*rig.state, {.panels = true, .composited = compositorRunning});
  const auto type = [&](uint16_t code, bool down) {
    rig.state->handle(KeyEvent{code, down, 0, false});
    overlays->event(code, down);
  };
  const auto set = [&](const std::function<void(AppSettings&)>& change) {
    rig.state->updateSettings(change);
    overlays->update();
  };
  constexpr uint16_t kCodes[] = {0, 1, 2, 3, 5, 4, 38, 40, 37, 41};

  // Baseline: a plain window's one change of colour to its frame.
  QQuickView plain;
  plain.setColor(Qt::black);
  plain.resize(428, 199);
  plain.show();
  idle(300);
  std::vector<double> plainMs;
  for (int i = 0; i < keys; ++i) {
    plainMs.push_back(untilFrame(&plain, [&] { plain.setColor(i % 2 ? Qt::black : Qt::darkGray); }));
  }
  plain.hide();

  // Cold pictures: every cap idle and held, at a scale of 2, as the first showing draws them.
  {
    QElapsedTimer timer;
    timer.start();
    const QString resources = QString::fromStdString(rig.resources.string());
    for (const auto& cap : ui::keyboardVisualCaps()) {
      for (const bool held : {false, true}) {
        ui::keycapPicture({.theme = &ui::KeyboardTheme::find("Neon"),
                           .code = cap.code,
                           .width = cap.width,
                           .height = cap.height,
                           .held = held,
                           .pixelScale = 2,
                           .resources = resources});
      }
    }
    std::printf("  cap pictures, all %zu caps idle and held at 2x, cold: %.1f ms\n",
                ui::keyboardVisualCaps().size(), static_cast<double>(timer.nsecsElapsed()) * 1e-6);
  }

  // Visualizer off: what a key costs the main thread without it.
  set([](AppSettings& s) { s.showVisualizer = false; });
  double cpu = cpuSeconds();
  for (int i = 0; i < keys; ++i) {
    type(kCodes[i % 10], true);
    type(kCodes[i % 10], false);
    QCoreApplication::processEvents();
  }
  const double offCpuMs = (cpuSeconds() - cpu) * 1e3 / keys;
  idle(2000);
  double before = wakeUps();
  idle(2000);
  const double offWakeUps = (wakeUps() - before) / 2;

  // Visualizer on: the keyboard, pinned, at scale 1 and then 2 with six keys held.
  set([](AppSettings& s) {
    s.showVisualizer = true;
    s.pin = "bottom-center";
  });
  type(kCodes[0], true);
  QQuickView* window = panelWindow("plinkhaven.visualizer");
  if (window == nullptr) {
    std::printf("  no visualizer panel: %s\n", qPrintable(QGuiApplication::platformName()));
    return 1;
  }
  idle(300);
  type(kCodes[0], false);
  std::vector<double> keyMs;
  std::vector<double> presentMs;
  cpu = cpuSeconds();
  for (int i = 0; i < keys; ++i) {
    keyMs.push_back(untilFrame(window, [&] {
      QElapsedTimer timer;
      timer.start();
      type(kCodes[i % 10], true);
      presentMs.push_back(static_cast<double>(timer.nsecsElapsed()) * 1e-6);
    }));
    untilFrame(window, [&] { type(kCodes[i % 10], false); });
  }
  const double onCpuMs = (cpuSeconds() - cpu) * 1e3 / keys;

  set([](AppSettings& s) { s.scale = 2; });
  for (int i = 0; i < 6; ++i) type(kCodes[i], true);
  idle(300);
  std::vector<double> heldMs;
  for (int i = 0; i < keys; ++i) {
    heldMs.push_back(untilFrame(window, [&] { type(kCodes[6 + i % 4], true); }));
    untilFrame(window, [&] { type(kCodes[6 + i % 4], false); });
  }
  for (int i = 0; i < 6; ++i) type(kCodes[i], false);
  idle(2000);  // the dismiss has run
  before = wakeUps();
  idle(2000);
  const double onWakeUps = (wakeUps() - before) / 2;

  const double plainMedian = median(plainMs);
  std::printf("  plain window, colour to frame (baseline): median %.2f ms\n", plainMedian);
  std::printf("  key down to the visualizer's frame: median %.2f ms (%.2f x baseline), max %.2f ms\n",
              median(keyMs), median(keyMs) / plainMedian, *std::max_element(keyMs.begin(), keyMs.end()));
  std::printf("  of which the key's own call (state and controller, before the frame): median %.3f ms\n",
              median(presentMs));
  std::printf("  the same at scale 2 with 6 keys held: median %.2f ms (%.2f x baseline), max %.2f ms\n",
              median(heldMs), median(heldMs) / plainMedian, *std::max_element(heldMs.begin(), heldMs.end()));
  std::printf("  CPU per key (down and up, frames included): on %.3f ms, off %.3f ms, extra %.3f ms\n",
              onCpuMs, offCpuMs, onCpuMs - offCpuMs);
  std::printf("  wake-ups per second 2 s after the last key: on %.1f, off %.1f\n", onWakeUps, offWakeUps);

  // The notch tab at rest: nobody types, so only its tick may wake the process, and nothing draws.
  set([](AppSettings& s) {
    s.showVisualizer = false;
    s.showNotch = false;
  });
  idle(500);
  before = wakeUps();
  idle(3000);
  const double notchOffWakeUps = (wakeUps() - before) / 3;
  set([](AppSettings& s) {
    s.showNotch = true;
    s.hideNotchFullscreen = true;
  });
  if (QQuickView* notch = panelWindow("plinkhaven.notch")) {
    idle(1000);
    int frames = 0;
    QObject::connect(notch, &QQuickWindow::frameSwapped, notch, [&frames] { ++frames; });
    before = wakeUps();
    idle(3000);
    const double notchWakeUps = (wakeUps() - before) / 3;
    std::printf("  notch shown, nobody typing, over 3 s: %.1f wake-ups/s (tab off: %.1f), %d frames drawn\n",
                notchWakeUps, notchOffWakeUps, frames);
  } else {
    std::printf("  no notch panel: %s\n", qPrintable(QGuiApplication::platformName()));
  }
  set([](AppSettings& s) { s.showNotch = false; });

  // The full-screen query as the tick asks it, under a window manager with 20 windows mapped.
  if (auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>()) {
    const std::string h = folder.path().string();
    ChildProcess wm({"openbox"}, {"DISPLAY=" + xvfb.display(), "HOME=" + h, "XDG_CONFIG_HOME=" + h,
                                  "XDG_CACHE_HOME=" + h, "XDG_DATA_HOME=" + h});
    std::vector<std::unique_ptr<QRasterWindow>> windows;
    idle(1500);
    for (int i = 0; i < 20; ++i) {
      windows.push_back(std::make_unique<QRasterWindow>());
      windows.back()->setGeometry(20 * i, 20 * i, 400, 300);
      windows.back()->show();
    }
    idle(1500);
    xcb_connection_t* connection = x11->connection();
    X11FrontWindows front;
    const overlays::RectD display{0, 0, 1280, 800};
    std::vector<double> roundTripMs;
    std::vector<double> queryMs;
    size_t listed = 0;
    for (int i = 0; i < 200; ++i) {
      QElapsedTimer timer;
      timer.start();
      std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
      roundTripMs.push_back(static_cast<double>(timer.nsecsElapsed()) * 1e-6);
      timer.restart();
      const std::optional<overlays::FrontWindows> windowsNow = front.frontWindows();
      (void)overlays::decideFullscreen(windowsNow, ::getpid(), display);
      queryMs.push_back(static_cast<double>(timer.nsecsElapsed()) * 1e-6);
      listed = windowsNow ? windowsNow->windows.size() : 0;
    }
    const double roundTrip = median(roundTripMs);
    std::printf("  one X round trip (baseline): median %.3f ms\n", roundTrip);
    std::printf("  fullscreen() with %zu windows listed: median %.3f ms (%.1f x baseline), max %.3f ms\n",
                listed, median(queryMs), median(queryMs) / roundTrip,
                *std::max_element(queryMs.begin(), queryMs.end()));
  }

  // The bezel's glow on a 4K screen at its tallest and softest with ten keys held: the first
  // drawing makes the blurred arch, the later ones only place it.
  {
    ui::BezelItem bezel;
    bezel.setSize({3840, 180});
    bezel.setTheme(QStringLiteral("Neon"));
    bezel.setBlend(1);
    bezel.setHeld({0, 1, 2, 3, 5, 4, 38, 40, 37, 41});
    QImage strip(3840, 180, QImage::Format_ARGB32_Premultiplied);
    const auto draw = [&] {
      strip.fill(Qt::transparent);
      QPainter painter(&strip);
      QElapsedTimer timer;
      timer.start();
      bezel.paint(&painter);
      return static_cast<double>(timer.nsecsElapsed()) * 1e-6;
    };
    const double cold = draw();
    std::vector<double> cached;
    for (int i = 0; i < keys; ++i) cached.push_back(draw());
    std::printf("  bezel 3840 x 180, blend 1, 10 keys held: cold %.2f ms, cached median %.3f ms\n", cold,
                median(cached));
  }

  // A typist's 15 keys a second with the visualizer and the bezel on, against no overlay, as on a
  // compositing desktop (the bezel needs one).
  {
    overlays = makeOverlayController(*rig.state, {.panels = true, .composited = [] { return true; }});
    const int paced = std::min(keys, 60);
    const auto typePaced = [&] {
      const double start = cpuSeconds();
      for (int i = 0; i < paced; ++i) {
        type(kCodes[i % 10], true);
        idle(33);
        type(kCodes[i % 10], false);
        idle(33);
      }
      return (cpuSeconds() - start) * 1e3 / paced;
    };
    set([](AppSettings& s) { s.showVisualizer = false; });
    const double none = typePaced();
    set([](AppSettings& s) {
      s.showVisualizer = true;
      s.showBezel = true;
      s.scale = 1;
    });
    const double visualizerAndBezel = typePaced();
    set([](AppSettings& s) { s.showBezel = false; });
    const double visualizerOnly = typePaced();
    set([](AppSettings& s) {
      s.showVisualizer = false;
      s.showBezel = true;
    });
    const double bezelOnly = typePaced();
    set([](AppSettings& s) { s.showBezel = false; });
    const QString backend = QQuickWindow::sceneGraphBackend();
    std::printf(
        "  CPU per key at 15 keys/s (%s scene graph): no overlay %.3f ms, visualizer %.3f ms, bezel %.3f ms, "
        "visualizer and bezel %.3f ms; extra over none: visualizer %.3f, bezel %.3f, both %.3f ms\n",
        backend.isEmpty() ? "default" : qPrintable(backend), none, visualizerOnly, bezelOnly,
        visualizerAndBezel, visualizerOnly - none, bezelOnly - none, visualizerAndBezel - none);
  }

  // The 3-D switch's file read, checked, pruned and fitted, once, as a view does at its creation.
  QElapsedTimer modelTimer;
  modelTimer.start();
  std::ifstream modelFile(rig.resources / "keyboard-switches.glb", std::ios::binary);
  const std::string modelBytes{std::istreambuf_iterator<char>(modelFile), {}};
  auto model = ui::readGlb(modelBytes);
  if (model) {
    ui::prunePartsOf(model.value());
    (void)ui::fitModel(model.value().bounds());
  }
  std::printf("  the switch model's load (%zu bytes, %s): %.3f ms\n", modelBytes.size(),
              model ? "read" : model.error().c_str(), modelTimer.nsecsElapsed() / 1e6);

  // The 3-D switch's first drawn frame from its window's showing, against a plain window's.
  const auto firstFrame = [](QQuickView& view, const std::function<bool()>& drawn) {
    view.resize(190, 170);
    QElapsedTimer timer;
    timer.start();
    untilFrame(&view, [&] { view.show(); });
    // The 3-D view is built once the window knows its graphics API, a frame or two later.
    for (int frame = 0; frame < 20 && !drawn(); ++frame) untilFrame(&view, [&] { view.update(); });
    const double ms = static_cast<double>(timer.nsecsElapsed()) * 1e-6;
    view.hide();
    return ms;
  };
  QQuickView plainFirst;
  plainFirst.setColor(Qt::black);
  const double plainFirstMs = firstFrame(plainFirst, [] { return true; });
  QQuickView modelView;
  ui::installEngine(*modelView.engine());
  modelView.setInitialProperties(
      {{"resources", QUrl::fromLocalFile(QString::fromStdString(rig.resources.string()))},
       {"kind", "switch"},
       {"profileID", "akko-clicky-pink"},
       {"pulse", 0},
       {"highRefresh", false}});
  modelView.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Plinkhaven/Ui/overlays/ModelView.qml")));
  const auto* scene =
      modelView.rootObject() ? modelView.rootObject()->findChild<QObject*>("modelView.scene") : nullptr;
  bool sceneShown = false;
  const double modelFirstMs = firstFrame(modelView, [&] {
    // One more frame once the 3-D view exists, so it has drawn.
    if (sceneShown) return true;
    sceneShown = scene && scene->property("item").value<QObject*>();
    return false;
  });
  std::printf(
      "  first frame of a 190 x 170 window: plain (baseline) %.2f ms, the 3-D switch %.2f ms (%.2f x)%s\n",
      plainFirstMs, modelFirstMs, modelFirstMs / plainFirstMs, sceneShown ? "" : " [no 3-D view]");
  overlays.reset();
  rig.state.reset();
  return 0;
}
