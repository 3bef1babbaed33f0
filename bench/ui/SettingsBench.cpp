// How long the settings window takes to show its first complete frame, and a change of page to
// show the next one, warm, offscreen with the software renderer. The baseline opens a plain
// rectangle of the window's size in a new window on the same engine. Printed, not judged.
#include "DelegateFixture.hpp"
#include "OffscreenMain.hpp"
#include "RatioReporter.hpp"

#include <QApplication>
#include <QFile>
#include <QQuickView>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace plinkhaven;
using bench::untilNextFrame;

namespace {

constexpr int kWidth = 980;
constexpr int kHeight = 780;

std::unique_ptr<bench::DelegateFixture> made;

bench::DelegateFixture& fixture() {
  if (!made) made = std::make_unique<bench::DelegateFixture>("settings");
  return *made;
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
    const double seconds = untilNextFrame([&] {
      view = openView(source);
      return view.get();
    });
    view.reset();
    QCoreApplication::processEvents();
    return seconds;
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
  std::unique_ptr<QQuickView> view;
  const auto show = [&](const std::string& shown) {
    return untilNextFrame([&] {
      state.setSelectedTab(shown);
      return view.get();
    });
  };
  if (untilNextFrame([&] {
        view = openView(AppDelegate::kSettingsView);
        return view.get();
      }) < 0) {
    s.SkipWithError("no frame");
  }
  for (auto _ : s) {
    const double seconds = show(tab);
    if (seconds < 0 || show(placeholder) < 0) {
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
  return plinkhaven::bench::runOffscreenBenchmarks(
      argc, argv,
      {{"BM_OpenSettings/manual_time", "BM_PlainWindowBaseline/manual_time"},
       {"BM_SwitchPage/Extras/manual_time", "BM_PlainWindowBaseline/manual_time"},
       {"BM_SwitchPage/About/manual_time", "BM_PlainWindowBaseline/manual_time"}},
      [] { made.reset(); });
}
