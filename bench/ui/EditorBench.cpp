// The keyboard editor's cost on screen, offscreen with the software renderer in a 980 × 780
// window on the program's engine: per key change while typing, per pointer move while dragging
// the tone pad, and what an idle editor draws and spends. Typing and dragging are set against a
// plain window doing the least comparable thing, idling against the settings window on its About
// page. Printed, not judged.
#include "DelegateFixture.hpp"
#include "OffscreenMain.hpp"
#include "RatioReporter.hpp"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace plinkhaven;

namespace {

constexpr int kWidth = 980;
constexpr int kHeight = 780;

// The editor where the Sound page puts it: under the sidebar's width, low in the window.
constexpr const char* kEditorPage = R"(import QtQuick
import Plinkhaven.App
import Plinkhaven.Ui
Rectangle {
    id: page
    required property AppState state
    color: Style.background
    KeyboardEditor {
        objectName: "editor"
        x: 240; y: 380; width: 700
        state: page.state
    }
}
)";

// The baseline: one key-sized rectangle whose fill changes as a lit key's does.
constexpr const char* kPlainPage = R"(import QtQuick
Rectangle {
    color: "#1c1a22"
    property bool lit: false
    Rectangle {
        x: 240; y: 380; width: 37; height: 27; radius: 4
        color: Qt.rgba(1, 1, 1, parent.lit ? 0.18 : 0.075)
    }
}
)";

double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Lets pending frames and events pass.
void settle() {
  QEventLoop loop;
  QTimer::singleShot(200, &loop, &QEventLoop::quit);
  loop.exec();
}

struct Fixture {
  Fixture() {
    editor = makeView("Editor.qml", kEditorPage, true);
    plain = makeView("Plain.qml", kPlainPage, false);
  }

  std::unique_ptr<QQuickView> makeView(const char* name, const char* text, bool withState) {
    const QString file = QString::fromStdString((delegate.folder / name).string());
    QFile qml(file);
    if (!qml.open(QIODevice::WriteOnly) || qml.write(text) < 0) qFatal("cannot write %s", qPrintable(file));
    qml.close();
    return show(QUrl::fromLocalFile(file), withState);
  }

  std::unique_ptr<QQuickView> show(const QUrl& source, bool withState) {
    auto view = std::make_unique<QQuickView>(&delegate.delegate->engine(), nullptr);
    if (withState) {
      view->setInitialProperties(
          {{QStringLiteral("state"), QVariant::fromValue<QObject*>(delegate.rig.state.get())}});
    }
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(source);
    if (view->status() != QQuickView::Ready) qFatal("cannot load %s", qPrintable(source.toString()));
    view->resize(kWidth, kHeight);
    view->show();
    settle();
    return view;
  }

  QQuickItem* editorItem() const {
    return editor->rootObject()->findChild<QQuickItem*>(QStringLiteral("editor"));
  }

  bench::DelegateFixture delegate{"editor"};
  std::unique_ptr<QQuickView> editor;
  std::unique_ptr<QQuickView> plain;
};

std::unique_ptr<Fixture> made;

Fixture& fixture() {
  if (!made) made = std::make_unique<Fixture>();
  return *made;
}

/// Runs `changes` at their times (seconds from the start) and measures, for each, the seconds
/// until `window` next swaps a frame. Changes that draw nothing are reported as never drawn.
struct FrameTimes {
  std::vector<double> latencies;
  int undrawn = 0;

  double worst() const {
    return latencies.empty() ? 0 : *std::max_element(latencies.begin(), latencies.end());
  }
  double p90() const {
    if (latencies.empty()) return 0;
    std::vector<double> sorted = latencies;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<size_t>(0.9 * static_cast<double>(sorted.size() - 1))];
  }
};

FrameTimes timeChanges(QQuickWindow& window,
                       const std::vector<std::pair<double, std::function<void()>>>& changes) {
  FrameTimes times;
  QElapsedTimer clock;
  std::vector<qint64> pending;
  const auto swapped = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] {
    const qint64 now = clock.nsecsElapsed();
    for (const qint64 start : pending) times.latencies.push_back(static_cast<double>(now - start) * 1e-9);
    pending.clear();
  });
  QEventLoop loop;
  clock.start();
  for (const auto& [at, change] : changes) {
    QTimer::singleShot(static_cast<int>(at * 1000), Qt::PreciseTimer, &loop, [&, change] {
      pending.push_back(clock.nsecsElapsed());
      change();
    });
  }
  QTimer::singleShot(static_cast<int>((changes.empty() ? 0 : changes.back().first) * 1000) + 300, &loop,
                     &QEventLoop::quit);
  loop.exec();
  times.undrawn = static_cast<int>(pending.size());
  QObject::disconnect(swapped);
  return times;
}

void report(benchmark::State& s, const FrameTimes& times) {
  s.SetIterationTime(times.p90());
  s.counters["worst_ms"] = times.worst() * 1e3;
  s.counters["p90_ms"] = times.p90() * 1e3;
  s.counters["changes"] = static_cast<double>(times.latencies.size());
  s.counters["undrawn"] = times.undrawn;
}

/// 15 keys a second for 4 s, each down 60 ms: `press(code, down)` per change.
std::vector<std::pair<double, std::function<void()>>> typing(
    const std::function<void(uint16_t, bool)>& press) {
  static constexpr uint16_t kCodes[] = {12, 13, 14, 15, 17, 16, 32, 34, 31, 35, 0, 1, 2, 3, 5};
  std::vector<std::pair<double, std::function<void()>>> changes;
  for (int i = 0; i < 60; ++i) {
    const uint16_t code = kCodes[i % std::size(kCodes)];
    const double at = i / 15.0;
    changes.emplace_back(at, [press, code] { press(code, true); });
    changes.emplace_back(at + 0.06, [press, code] { press(code, false); });
  }
  return changes;
}

void BM_PlainTypingBaseline(benchmark::State& s) {
  QQuickView& view = *fixture().plain;
  for (auto _ : s) {
    report(s, timeChanges(view,
                          typing([&](uint16_t, bool down) { view.rootObject()->setProperty("lit", down); })));
  }
}
BENCHMARK(BM_PlainTypingBaseline)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EditorTyping(benchmark::State& s) {
  Fixture& f = fixture();
  auto* caps = f.editorItem()->property("caps").value<QAbstractItemModel*>();
  int mostRows = 0;
  const auto watch = QObject::connect(caps, &QAbstractItemModel::dataChanged,
                                      [&](const QModelIndex& first, const QModelIndex& last) {
                                        mostRows = std::max(mostRows, last.row() - first.row() + 1);
                                      });
  for (auto _ : s) {
    report(s, timeChanges(*f.editor, typing([&](uint16_t code, bool down) {
             f.delegate.rig.state->handle(down ? KeyEvent::press(code) : KeyEvent::release(code));
           })));
  }
  s.counters["most_rows"] = mostRows;
  QObject::disconnect(watch);
}
BENCHMARK(BM_EditorTyping)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

/// Two quiet seconds of `window`: the CPU time spent is the iteration time; frames are counted.
void idle(benchmark::State& s, QQuickWindow& window) {
  settle();
  int frames = 0;
  const auto watch = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { ++frames; });
  for (auto _ : s) {
    const double before = cpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    s.SetIterationTime(cpuSeconds() - before);
  }
  s.counters["frames"] = frames;
  QObject::disconnect(watch);
}

void BM_AboutIdleBaseline(benchmark::State& s) {
  Fixture& f = fixture();
  f.delegate.rig.state->setSelectedTab(std::string("About"));
  const std::unique_ptr<QQuickView> settings = f.show(AppDelegate::kSettingsView, true);
  idle(s, *settings);
}
BENCHMARK(BM_AboutIdleBaseline)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EditorIdle(benchmark::State& s) { idle(s, *fixture().editor); }
BENCHMARK(BM_EditorIdle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

/// 120 pointer moves a second for 2 s: on the plain window, over its rectangle.
void BM_PlainDragBaseline(benchmark::State& s) {
  QQuickView& view = *fixture().plain;
  std::vector<std::pair<double, std::function<void()>>> moves;
  for (int i = 0; i < 240; ++i) {
    moves.emplace_back(i / 120.0, [&view, i] { view.rootObject()->setProperty("lit", i % 2 == 0); });
  }
  for (auto _ : s) report(s, timeChanges(view, moves));
}
BENCHMARK(BM_PlainDragBaseline)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TonePadDrag(benchmark::State& s) {
  Fixture& f = fixture();
  QQuickItem* editor = f.editorItem();
  editor->setProperty("selected", 12);
  settle();
  auto* pad = editor->window()->contentItem()->findChild<QQuickItem*>(QStringLiteral("keyPopover.tonePad"));
  if (pad == nullptr) {
    s.SkipWithError("no tone pad");
    return;
  }
  const auto at = [pad](double x, double y) { return pad->mapToScene({x, y}).toPoint(); };
  QWindow* window = f.editor.get();
  std::vector<std::pair<double, std::function<void()>>> moves;
  moves.emplace_back(0.0, [&] { QTest::mousePress(window, Qt::LeftButton, {}, at(20, 20)); });
  for (int i = 1; i <= 240; ++i) {
    const double phase = i / 240.0;
    moves.emplace_back(i / 120.0, [&, phase] {
      QTest::mouseMove(window, at(20 + 150 * phase, 20 + 150 * (0.5 + 0.5 * std::sin(phase * 12))));
    });
  }
  for (auto _ : s) {
    const size_t logged = f.delegate.rig.log.size();
    report(s, timeChanges(*f.editor, moves));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(170, 100));
    settle();
    int previews = 0;
    int updates = 0;
    for (size_t i = logged; i < f.delegate.rig.log.size(); ++i) {
      previews += f.delegate.rig.log[i].starts_with("key 12 down preview") ? 1 : 0;
      updates += f.delegate.rig.log[i] == "update" ? 1 : 0;
    }
    s.counters["previews"] = previews;
    s.counters["commits"] = updates;
  }
  editor->setProperty("selected", -1);
}
BENCHMARK(BM_TonePadDrag)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return plinkhaven::bench::runOffscreenBenchmarks(
      argc, argv,
      {{"BM_EditorTyping/iterations:1/manual_time", "BM_PlainTypingBaseline/iterations:1/manual_time"},
       {"BM_EditorIdle/iterations:1/manual_time", "BM_AboutIdleBaseline/iterations:1/manual_time"},
       {"BM_TonePadDrag/iterations:1/manual_time", "BM_PlainDragBaseline/iterations:1/manual_time"}},
      [] { made.reset(); });
}
