// How long a click on the tray icon takes to show the popover: from the shell's toggle to the
// first frame swapped, warm, offscreen with the software renderer. The baseline opens a plain
// rectangle of the same size in a new window on the same engine; the ratio is the popover's own
// cost. Printed, not judged.
#include "AppStateRig.hpp"
#include "RatioReporter.hpp"
#include "shell/AppDelegate.hpp"
#include "shell/Prompter.hpp"
#include "shell/TrayHost.hpp"
#include "shell/overlays/MakeOverlayController.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQuickView>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace plinkhaven;

namespace {

class PresentTray final : public TrayHost {
 public:
  bool available() const override { return true; }
};

class KeepOpen final : public Prompter {
 public:
  QuitChoice askQuitWithoutSaving(const std::string&) override { return QuitChoice::KeepOpen; }
};

struct Fixture {
  Fixture() {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    rig.folder = folder;
    // The build's generated resources, so the brand image is drawn as in the program.
    rig.resources = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." /
                    "share" / "plinkhaven" / "Original";
    rig.start(false);
    AppDelegateOptions options;
    options.main = &rig.main;
    options.clock = &rig.clock;
    options.trayHost = &tray;
    options.prompter = &prompter;
    options.framesFolder = folder;
    options.exit = [] {};
    overlays = makeOverlayController(*rig.state, {});
    delegate = std::make_unique<AppDelegate>(*rig.state, *overlays, updates, std::move(options));
    delegate->launch(true);
  }
  ~Fixture() {
    delegate.reset();
    overlays.reset();
    rig.state.reset();
    std::filesystem::remove_all(folder);
  }

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "plinkhaven-bench-popover";
  AppStateRig rig;
  PresentTray tray;
  KeepOpen prompter;
  std::unique_ptr<OverlayController> overlays;  // without panels
  UpdateController updates{nlohmann::json::object(), {}, {}};
  std::unique_ptr<AppDelegate> delegate;
};

std::unique_ptr<Fixture> made;

Fixture& fixture() {
  if (!made) made = std::make_unique<Fixture>();
  return *made;
}

/// Seconds from `open` to the first frame `window()` swaps; negative when none came within 5 s.
double untilFirstFrame(const std::function<QQuickWindow*()>& open) {
  QElapsedTimer timer;
  timer.start();
  QQuickWindow* window = open();
  if (window == nullptr) return -1;
  QEventLoop loop;
  bool swapped = false;
  QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
    swapped = true;
    loop.quit();
  });
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  loop.exec();
  return swapped ? static_cast<double>(timer.nsecsElapsed()) * 1e-9 : -1;
}

/// Runs `open` then `close` per iteration, timing only the opening; warms up once first.
void measure(benchmark::State& s, const std::function<QQuickWindow*()>& open,
             const std::function<void()>& close) {
  if (untilFirstFrame(open) < 0) s.SkipWithError("no frame");
  close();
  for (auto _ : s) {
    const double seconds = untilFirstFrame(open);
    if (seconds < 0) {
      s.SkipWithError("no frame");
      break;
    }
    s.SetIterationTime(seconds);
    close();
  }
}

void BM_PlainWindowBaseline(benchmark::State& s) {
  const QString file = QString::fromStdString((fixture().folder / "Plain.qml").string());
  {
    QFile qml(file);
    qml.open(QIODevice::WriteOnly);
    qml.write("import QtQuick\nRectangle { width: 328; height: 650; color: \"#292238\" }\n");
  }
  std::unique_ptr<QQuickView> view;
  measure(
      s,
      [&] {
        view = std::make_unique<QQuickView>(&fixture().delegate->engine(), nullptr);
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->setSource(QUrl::fromLocalFile(file));
        view->resize(328, 650);
        view->show();
        return view.get();
      },
      [&] {
        view.reset();
        QCoreApplication::processEvents();
      });
}
BENCHMARK(BM_PlainWindowBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TogglePopover(benchmark::State& s) {
  AppDelegate& delegate = *fixture().delegate;
  measure(
      s,
      [&]() -> QQuickWindow* {
        delegate.toggleStatusPopover();
        return delegate.popover();
      },
      [&] {
        delegate.toggleStatusPopover();
        QCoreApplication::processEvents();
      });
}
BENCHMARK(BM_TogglePopover)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform says so at every opening.
  static const QtMessageHandler standard = qInstallMessageHandler(nullptr);
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message != QLatin1String("This plugin does not support raise()")) standard(type, context, message);
  });
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  plinkhaven::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios({{"BM_TogglePopover/manual_time", "BM_PlainWindowBaseline/manual_time"}});
  made.reset();
  benchmark::Shutdown();
  return 0;
}
