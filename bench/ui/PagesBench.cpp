// The General, Sound and Visualizer pages: a change of tab to each, from the change to the next
// frame swapped, and a drag of "Volume" at 120 moves a second, each move from its event to the
// next frame (the commit, the publication and the drawing). Offscreen with the software renderer,
// on settings with 16 custom sounds and 40 keys of their own. Printed, not judged.
//
// Baselines of the same run: a plain rectangle of the window's size opened on the same engine, and
// for each page a plain page of its size (as many visible items and texts, the page's own texts, as
// tall) in a scrolling area, switched the same way. The first change of tab after launch is timed
// only where it is the first in its process: run it alone with its plain page, e.g.
//   pages_bench --benchmark_filter='FirstSwitch/Sound|PlainPage/Sound'
// The scale factor comes from the environment: QT_SCALE_FACTOR=2 pages_bench. The counters split a
// change of tab's time: the page made (act_ms), the wait for the frame and the layouts (polish_ms),
// the scene graph's sync (sync_ms) and the drawing (render_ms).
#include "AppStateRig.hpp"
#include "DelegateFixture.hpp"
#include "OffscreenMain.hpp"
#include "RatioReporter.hpp"
#include "settings/KeyMap.hpp"
#include "shell/AppDelegate.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace plinkhaven;

namespace {

constexpr int kWidth = 980;
constexpr int kHeight = 780;

/// The settings a long-used install has: custom sounds of both kinds and many keys of their own.
AppSettings usedSettings() {
  AppSettings settings;
  settings.onboardingComplete = true;
  for (int i = 0; i < 16; ++i) {
    settings.customSounds.push_back({.id = Uuid::random(),
                                     .name = "Sound " + std::to_string(i),
                                     .category = i % 2 == 0 ? "mouse" : "enter",
                                     .downFile = "sound-" + std::to_string(i) + ".wav",
                                     .upFile = std::nullopt});
  }
  const std::span<const KeySpec> keys = KeyMap::all();
  for (std::size_t i = 0; i < 40; ++i) settings.setKey(keys[i].code, KeyConfig{.volume = 0.5});
  return settings;
}

using Fixture = bench::DelegateFixture;

std::unique_ptr<Fixture> made;

Fixture& fixture() {
  if (!made) made = std::make_unique<Fixture>("pages", usedSettings());
  return *made;
}

/// Where the time of one frame after an act went, in seconds: the act itself (a page made at
/// once), until the frame's animation step (the wait for the frame and the layouts' polish), its
/// sync to the scene graph and its drawing.
struct FramePhases {
  double act = 0;
  double polish = 0;
  double sync = 0;
  double render = 0;
  int frames = 0;

  FramePhases& operator+=(const FramePhases& other) {
    act += other.act;
    polish += other.polish;
    sync += other.sync;
    render += other.render;
    frames += other.frames;
    return *this;
  }
  /// As counters of `s`, in milliseconds per frame.
  void report(benchmark::State& s) const {
    if (frames <= 0) return;
    const double perFrameMs = 1e3 / static_cast<double>(frames);
    s.counters["act_ms"] = act * perFrameMs;
    s.counters["polish_ms"] = polish * perFrameMs;
    s.counters["sync_ms"] = sync * perFrameMs;
    s.counters["render_ms"] = render * perFrameMs;
  }
};

/// Seconds from `act` to the next frame `window` swaps; negative when none came within 5 s.
/// `phases`, when given, receives where that time went.
double untilNextFrame(QQuickWindow& window, const std::function<void()>& act, FramePhases* phases = nullptr) {
  QEventLoop loop;
  bool swapped = false;
  QElapsedTimer timer;
  qint64 acted = 0;
  qint64 animated = 0;
  qint64 synced = 0;
  qint64 drawn = 0;
  const QMetaObject::Connection connections[] = {
      QObject::connect(&window, &QQuickWindow::afterAnimating, &loop,
                       [&] { animated = animated ? animated : timer.nsecsElapsed(); }),
      QObject::connect(&window, &QQuickWindow::afterSynchronizing, &loop,
                       [&] { synced = synced ? synced : timer.nsecsElapsed(); }),
      QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        drawn = timer.nsecsElapsed();
        swapped = true;
        loop.quit();
      })};
  timer.start();
  act();
  acted = timer.nsecsElapsed();
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  if (!swapped) loop.exec();
  for (const QMetaObject::Connection& connection : connections) QObject::disconnect(connection);
  if (!swapped) return -1;
  if (phases != nullptr && animated >= acted && synced >= animated) {
    *phases += {.act = static_cast<double>(acted) * 1e-9,
                .polish = static_cast<double>(animated - acted) * 1e-9,
                .sync = static_cast<double>(synced - animated) * 1e-9,
                .render = static_cast<double>(drawn - synced) * 1e-9,
                .frames = 1};
  }
  return static_cast<double>(drawn) * 1e-9;
}

/// The first item named `name` in the visual tree of `root`; pages sit in delegates, which no
/// object owns, so findChild() does not reach them.
QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
  if (root == nullptr || root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems()) {
    if (QQuickItem* found = itemNamed(child, name)) return found;
  }
  return nullptr;
}

/// A view of `source` on the delegate's engine at the window's first size, shown and drawn once.
std::unique_ptr<QQuickView> openView(const QUrl& source) {
  auto view = std::make_unique<QQuickView>(&fixture().delegate->engine(), nullptr);
  view->setResizeMode(QQuickView::SizeRootObjectToView);
  view->setInitialProperties(
      {{QStringLiteral("state"), QVariant::fromValue<QObject*>(fixture().rig.state.get())}});
  view->setSource(source);
  view->resize(kWidth, kHeight);
  if (untilNextFrame(*view, [&] { view->show(); }) < 0) return nullptr;
  return view;
}

/// Whether a settings view was opened in this process: after one, no change of tab is a first.
bool settingsOpened = false;

std::unique_ptr<QQuickView> openSettings() {
  settingsOpened = true;
  return openView(AppDelegate::kSettingsView);
}

/// A settings view that has made its pages ahead, where it does so: the changes of tab timed after
/// it are those of a window open for a while.
std::unique_ptr<QQuickView> openSettledSettings() {
  std::unique_ptr<QQuickView> view = openSettings();
  QObject* warmer =
      view ? view->rootObject()->findChild<QObject*>(QStringLiteral("settings.pageWarmer")) : nullptr;
  if (warmer == nullptr) return view;
  const int pages = QQmlListReference(warmer, "pages").count();
  QElapsedTimer waited;
  waited.start();
  while (warmer->property("made").toInt() < pages && waited.elapsed() < 5000) {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return view;
}

/// CPU seconds of the whole process so far.
double processSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// The first change of tab after launch: the window opens on the page the program opens it on, a
/// second passes as a hand reaches for the sidebar, and `tab` shows once. The counter gives the
/// process's CPU in that second, in milliseconds.
void BM_FirstSwitch(benchmark::State& s, const std::string& tab) {
  AppState& state = *fixture().rig.state;
  if (settingsOpened) {
    s.SkipWithError("not the first settings view of this process");
    return;
  }
  state.setSelectedTab(std::string("Playground"));
  const std::unique_ptr<QQuickView> view = openSettings();
  const double before = processSeconds();
  QEventLoop reach;
  QTimer::singleShot(1000, &reach, &QEventLoop::quit);
  reach.exec();
  s.counters["reach_cpu_ms"] = (processSeconds() - before) * 1e3;
  FramePhases phases;
  for (auto _ : s) {
    const double seconds = view ? untilNextFrame(
                                      *view, [&] { state.setSelectedTab(tab); }, &phases)
                                : -1;
    if (seconds < 0) {
      s.SkipWithError("no frame");
      break;
    }
    s.SetIterationTime(seconds);
  }
  phases.report(s);
}
BENCHMARK_CAPTURE(BM_FirstSwitch, Sound, std::string("Sound"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstSwitch, General, std::string("General"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstSwitch, Visualizer, std::string("Visualizer"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_PlainWindowBaseline(benchmark::State& s) {
  const QString file = QString::fromStdString((fixture().folder / "Plain.qml").string());
  {
    QFile qml(file);
    qml.open(QIODevice::WriteOnly);
    qml.write("import QtQuick\nRectangle { required property QtObject state; color: \"#17151D\" }\n");
  }
  for (auto _ : s) {
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QQuickView> view = openView(QUrl::fromLocalFile(file));
    if (!view) {
      s.SkipWithError("no frame");
      break;
    }
    s.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
    view.reset();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_PlainWindowBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);

/// From the change of tab to the next frame; after each, back to the Extras page, untimed.
void BM_SwitchPage(benchmark::State& s, const std::string& tab) {
  AppState& state = *fixture().rig.state;
  const std::string other = "Extras";
  state.setSelectedTab(other);
  const std::unique_ptr<QQuickView> view = openSettledSettings();
  if (!view) {
    s.SkipWithError("no frame");
    return;
  }
  FramePhases phases;
  const auto show = [&](const std::string& shown, FramePhases* into = nullptr) {
    return untilNextFrame(
        *view, [&] { state.setSelectedTab(shown); }, into);
  };
  // Warm: the first showing of a page loads its types.
  if (show(tab) < 0 || show(other) < 0) {
    s.SkipWithError("no frame");
    return;
  }
  for (auto _ : s) {
    const double seconds = show(tab, &phases);
    if (seconds < 0 || show(other) < 0) {
      s.SkipWithError("no frame");
      break;
    }
    s.SetIterationTime(seconds);
  }
  phases.report(s);
}
BENCHMARK_CAPTURE(BM_SwitchPage, Sound, std::string("Sound"))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SwitchPage, General, std::string("General"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SwitchPage, Visualizer, std::string("Visualizer"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// What a page shows in its first frame: its visible items, the texts among them, and its height.
struct PageShape {
  int items = 0;
  QJsonArray texts;
  double height = 0;
};

void addVisible(QQuickItem* item, PageShape& shape) {
  if (!item->isVisible()) return;
  ++shape.items;
  if (QString(item->metaObject()->className()).startsWith(QLatin1String("QQuickText"))) {
    shape.texts.append(item->property("text").toString());
  }
  for (QQuickItem* child : item->childItems()) addVisible(child, shape);
}

/// The shape of `tab` as its first frame after a change of tab drew it, measured once per tab.
const PageShape* pageShape(const std::string& tab) {
  static std::map<std::string, PageShape> shapes;
  if (const auto known = shapes.find(tab); known != shapes.end()) return &known->second;
  AppState& state = *fixture().rig.state;
  state.setSelectedTab(std::string("Extras"));
  const std::unique_ptr<QQuickView> view = openSettledSettings();
  if (!view || untilNextFrame(*view, [&] { state.setSelectedTab(tab); }) < 0) return nullptr;
  QQuickItem* loader = itemNamed(view->rootObject(), QStringLiteral("settings.page"));
  QQuickItem* page = loader ? loader->childItems().value(0) : nullptr;
  if (page == nullptr) return nullptr;
  PageShape shape;
  addVisible(page, shape);
  shape.height = page->height();
  return &shapes.emplace(tab, shape).first->second;
}

/// A plain page of `tab`'s shape: each text in a row of its own, the other items as bare rows,
/// in a scrolling area made anew for each change, as the settings window does.
void BM_PlainPage(benchmark::State& s, const std::string& tab) {
  const PageShape* shape = pageShape(tab);
  if (shape == nullptr) {
    s.SkipWithError("the page did not show");
    return;
  }
  const int bare = std::max(0, shape->items - 2 * static_cast<int>(shape->texts.size()));
  const double rowHeight = shape->height / std::max<qsizetype>(1, shape->texts.size() + bare);
  const QString file = QString::fromStdString((fixture().folder / "PlainPage.qml").string());
  {
    QFile qml(file);
    qml.open(QIODevice::WriteOnly);
    qml.write(QStringLiteral(R"(import QtQuick
Rectangle {
    id: root
    required property QtObject state
    property string tab: "other"
    color: "#17151D"
    Repeater {
        model: [root.tab]
        delegate: Flickable {
            id: area
            required property string modelData
            width: root.width
            height: root.height
            contentHeight: column.height
            Column {
                id: column
                width: area.width
                Repeater {
                    model: area.modelData === "page" ? %1 : []
                    delegate: Rectangle {
                        required property string modelData
                        width: column.width
                        height: %2
                        color: "#201E27"
                        Text {
                            width: parent.width
                            text: parent.modelData
                            wrapMode: Text.Wrap
                            color: "#F2F0F7"
                            font.pixelSize: 13
                        }
                    }
                }
                Repeater {
                    model: area.modelData === "page" ? %3 : 0
                    delegate: Rectangle {
                        width: column.width
                        height: %2
                        color: "#24222B"
                    }
                }
            }
        }
    }
}
)")
                  .arg(QString::fromUtf8(QJsonDocument(shape->texts).toJson(QJsonDocument::Compact)),
                       QString::number(rowHeight), QString::number(bare))
                  .toUtf8());
  }
  const std::unique_ptr<QQuickView> view = openView(QUrl::fromLocalFile(file));
  QObject* root = view ? view->rootObject() : nullptr;
  if (root == nullptr) {
    s.SkipWithError("no frame");
    return;
  }
  FramePhases phases;
  const auto show = [&](const char* shown, FramePhases* into = nullptr) {
    return untilNextFrame(
        *view, [&] { root->setProperty("tab", QString::fromLatin1(shown)); }, into);
  };
  if (show("page") < 0 || show("other") < 0) {
    s.SkipWithError("no frame");
    return;
  }
  for (auto _ : s) {
    const double seconds = show("page", &phases);
    if (seconds < 0 || show("other") < 0) {
      s.SkipWithError("no frame");
      break;
    }
    s.SetIterationTime(seconds);
  }
  phases.report(s);
  s.counters["items"] = shape->items;
  s.counters["texts"] = static_cast<double>(shape->texts.size());
}
BENCHMARK_CAPTURE(BM_PlainPage, Sound, std::string("Sound"))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainPage, General, std::string("General"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainPage, Visualizer, std::string("Visualizer"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// One drag across "Volume" per iteration, a move every 1/120 s; the time is the mean per move,
/// and the counters give the worst move and the 90th percentile, in milliseconds.
void BM_SliderDrag(benchmark::State& s) {
  AppState& state = *fixture().rig.state;
  state.setSelectedTab(std::string("Sound"));
  const std::unique_ptr<QQuickView> view = openSettledSettings();
  QQuickItem* row = view ? itemNamed(view->rootObject(), QStringLiteral("volume")) : nullptr;
  QQuickItem* slider = row ? itemNamed(row, QStringLiteral("slider")) : nullptr;
  if (slider == nullptr) {
    s.SkipWithError("no volume slider");
    return;
  }
  const QPointF origin = slider->mapToScene(QPointF(0, slider->height() / 2));
  const auto at = [&](double fraction) {
    return (origin + QPointF(slider->width() * fraction, 0)).toPoint();
  };
  constexpr int kMoves = 60;
  std::vector<double> moves;
  for (auto _ : s) {
    QTest::mousePress(view.get(), Qt::LeftButton, {}, at(0.1));
    QElapsedTimer drag;
    drag.start();
    double total = 0;
    for (int i = 1; i <= kMoves; ++i) {
      const double seconds =
          untilNextFrame(*view, [&] { QTest::mouseMove(view.get(), at(0.1 + 0.8 * i / kMoves)); });
      if (seconds < 0) {
        s.SkipWithError("no frame");
        break;
      }
      moves.push_back(seconds * 1e3);
      total += seconds;
      // The next move comes at its own time, as a hand at 120 moves a second would make it.
      const qint64 due = static_cast<qint64>(i) * 1'000'000'000 / 120;
      while (drag.nsecsElapsed() < due) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, at(0.9));
    // Frames without a commit behind them would time nothing.
    if (state.settings().volume < 0.8) {
      s.SkipWithError("the drag did not reach the volume");
      break;
    }
    s.SetIterationTime(total / kMoves);
  }
  if (moves.empty()) return;
  std::sort(moves.begin(), moves.end());
  s.counters["worst_ms"] = moves.back();
  s.counters["p90_ms"] = moves[moves.size() * 9 / 10];
}
BENCHMARK(BM_SliderDrag)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return plinkhaven::bench::runOffscreenBenchmarks(
      argc, argv,
      {{"BM_SwitchPage/Sound/manual_time", "BM_PlainWindowBaseline/manual_time"},
       {"BM_SwitchPage/General/manual_time", "BM_PlainWindowBaseline/manual_time"},
       {"BM_SwitchPage/Visualizer/manual_time", "BM_PlainWindowBaseline/manual_time"},
       {"BM_SwitchPage/Sound/manual_time", "BM_PlainPage/Sound/manual_time"},
       {"BM_SwitchPage/General/manual_time", "BM_PlainPage/General/manual_time"},
       {"BM_SwitchPage/Visualizer/manual_time", "BM_PlainPage/Visualizer/manual_time"},
       {"BM_FirstSwitch/Sound/iterations:1/manual_time", "BM_PlainPage/Sound/manual_time"},
       {"BM_FirstSwitch/General/iterations:1/manual_time", "BM_PlainPage/General/manual_time"},
       {"BM_FirstSwitch/Visualizer/iterations:1/manual_time", "BM_PlainPage/Visualizer/manual_time"}},
      [] { made.reset(); });
}
