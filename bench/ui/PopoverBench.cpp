// How long a click on the tray icon takes to show the popover: from the shell's toggle to the
// first frame swapped, warm, offscreen with the software renderer. The baseline opens a plain
// rectangle of the same size in a new window on the same engine; the ratio is the popover's own
// cost. Printed, not judged.
#include "DelegateFixture.hpp"
#include "OffscreenMain.hpp"
#include "RatioReporter.hpp"

#include <QApplication>
#include <QFile>
#include <QQuickView>

#include <benchmark/benchmark.h>

#include <memory>

using namespace plinkhaven;
using bench::untilNextFrame;

namespace {

std::unique_ptr<bench::DelegateFixture> made;

bench::DelegateFixture& fixture() {
  if (!made) made = std::make_unique<bench::DelegateFixture>("popover");
  return *made;
}

/// Runs `open` then `close` per iteration, timing only the opening; warms up once first.
void measure(benchmark::State& s, const std::function<QQuickWindow*()>& open,
             const std::function<void()>& close) {
  if (untilNextFrame(open) < 0) s.SkipWithError("no frame");
  close();
  for (auto _ : s) {
    const double seconds = untilNextFrame(open);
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
  return plinkhaven::bench::runOffscreenBenchmarks(
      argc, argv, {{"BM_TogglePopover/manual_time", "BM_PlainWindowBaseline/manual_time"}},
      [] { made.reset(); });
}
