// How long the settings window takes to show its first complete frame, and a change of page to
// show the next one, warm, offscreen with the software renderer. The baseline opens a plain
// rectangle of the window's size in a new window on the same engine. Printed, not judged.
#include "AppStateRig.hpp"
#include "RatioReporter.hpp"
#include "shell/AppDelegate.hpp"
#include "shell/OverlayController.hpp"
#include "shell/Prompter.hpp"
#include "shell/TrayHost.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQuickView>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using namespace plinkhaven;

namespace {

constexpr int kWidth = 980;
constexpr int kHeight = 780;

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
    delegate = std::make_unique<AppDelegate>(*rig.state, overlays, updates, std::move(options));
    delegate->launch(true);
  }
  ~Fixture() {
    delegate.reset();
    rig.state.reset();
    std::filesystem::remove_all(folder);
  }

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "plinkhaven-bench-settings";
  AppStateRig rig;
  PresentTray tray;
  KeepOpen prompter;
  OverlayController overlays;
  UpdateController updates{nlohmann::json::object(), {}, {}};
  std::unique_ptr<AppDelegate> delegate;
};

std::unique_ptr<Fixture> made;

Fixture& fixture() {
  if (!made) made = std::make_unique<Fixture>();
  return *made;
}

/// Seconds from `start` to the next frame `window` swaps; negative when none came within 5 s.
double untilNextFrame(QQuickWindow& window, const std::function<void()>& start) {
  QEventLoop loop;
  bool swapped = false;
  const QMetaObject::Connection connection =
      QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
      });
  QElapsedTimer timer;
  timer.start();
  start();
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  if (!swapped) loop.exec();
  const double seconds = static_cast<double>(timer.nsecsElapsed()) * 1e-9;
  QObject::disconnect(connection);
  return swapped ? seconds : -1;
}

/// A new view of `source` on the delegate's engine, shown at the window's first size.
std::unique_ptr<QQuickView> openView(const QUrl& source) {
  auto view = std::make_unique<QQuickView>(&fixture().delegate->engine(), nullptr);
  view->setResizeMode(QQuickView::SizeRootObjectToView);
  view->setInitialProperties(
      {{QStringLiteral("state"), QVariant::fromValue<QObject*>(fixture().rig.state.get())}});
  view->setSource(source);
  view->resize(kWidth, kHeight);
  view->show();
  return view;
}

/// Times opening a view of `source` per iteration, after one opening to warm up.
void measureOpening(benchmark::State& s, const QUrl& source) {
  std::unique_ptr<QQuickView> view;
  const auto once = [&] {
    QElapsedTimer timer;
    timer.start();
    view = openView(source);
    const double rest = untilNextFrame(*view, [] {});
    const double seconds = static_cast<double>(timer.nsecsElapsed()) * 1e-9;
    view.reset();
    QCoreApplication::processEvents();
    return rest < 0 ? -1 : seconds;
  };
  if (once() < 0) s.SkipWithError("no frame");
  for (auto _ : s) {
    const double seconds = once();
    if (seconds < 0) {
      s.SkipWithError("no frame");
      break;
    }
    s.SetIterationTime(seconds);
  }
}

void BM_PlainWindowBaseline(benchmark::State& s) {
  const QString file = QString::fromStdString((fixture().folder / "Plain.qml").string());
  {
    QFile qml(file);
    qml.open(QIODevice::WriteOnly);
    qml.write("import QtQuick\nRectangle { required property QtObject state; color: \"#17151D\" }\n");
  }
  measureOpening(s, QUrl::fromLocalFile(file));
}
BENCHMARK(BM_PlainWindowBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenSettings(benchmark::State& s) {
  fixture().rig.state->setSelectedTab(std::string("About"));
  measureOpening(s, AppDelegate::kSettingsView);
}
BENCHMARK(BM_OpenSettings)->UseManualTime()->Unit(benchmark::kMillisecond);

/// From the change of tab to the next frame; after each, back to a placeholder page, untimed.
void BM_SwitchPage(benchmark::State& s, const std::string& tab) {
  AppState& state = *fixture().rig.state;
  const std::string placeholder = "Sound";
  state.setSelectedTab(placeholder);
  const std::unique_ptr<QQuickView> view = openView(AppDelegate::kSettingsView);
  if (untilNextFrame(*view, [] {}) < 0) s.SkipWithError("no frame");
  for (auto _ : s) {
    const double seconds = untilNextFrame(*view, [&] { state.setSelectedTab(tab); });
    if (seconds < 0 || untilNextFrame(*view, [&] { state.setSelectedTab(placeholder); }) < 0) {
      s.SkipWithError("no frame");
      break;
    }
    s.SetIterationTime(seconds);
  }
}
BENCHMARK_CAPTURE(BM_SwitchPage, Extras, std::string("Extras"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SwitchPage, About, std::string("About"))->UseManualTime()->Unit(benchmark::kMillisecond);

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
  reporter.printRatios({{"BM_OpenSettings/manual_time", "BM_PlainWindowBaseline/manual_time"},
                        {"BM_SwitchPage/Extras/manual_time", "BM_PlainWindowBaseline/manual_time"},
                        {"BM_SwitchPage/About/manual_time", "BM_PlainWindowBaseline/manual_time"}});
  made.reset();
  benchmark::Shutdown();
  return 0;
}
