// The playground's own costs, offscreen with the software renderer, warm:
// - a click on the on-screen key A until the engine is asked to play it, against the same click on
//   a plain window whose mouse area plays the key;
// - painting the tone pad at 300 × 178 at pixel ratios 1 and 2, against filling the same rounded
//   rectangle with one colour;
// - painting every cap of the keyboard, cold (each cap blended anew) and warm (from the cache);
// - one publication with the page shown, of a setting it does not show and of the key tone it
//   shows, against the same publication with a plain window shown.
// Printed, not judged.
#include "AppStateRig.hpp"
#include "RatioReporter.hpp"
#include "ui/UiEngine.hpp"
#include "ui/playground/KeycapPainter.hpp"
#include "ui/playground/PlaygroundRules.hpp"
#include "ui/playground/StudioKeyboardItem.hpp"
#include "ui/playground/TonePadItem.hpp"

#include <QtQml/qqmlextensionplugin.h>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

Q_IMPORT_QML_PLUGIN(Plinkhaven_AppPlugin)
Q_IMPORT_QML_PLUGIN(Plinkhaven_UiPlugin)

using namespace plinkhaven;

namespace {

struct Fixture {
  Fixture() {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    rig.folder = folder;
    rig.resources = resources();
    rig.start(false);
    rig.callbacks.onReady(100);
    ui::installEngine(engine);
  }
  ~Fixture() {
    view.reset();
    rig.state.reset();
    std::filesystem::remove_all(folder);
  }

  static std::filesystem::path resources() {
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "share" /
           "plinkhaven" / "Original";
  }

  /// Shows `url` at 735 × 800 with the state as its required property, and waits for a frame.
  QQuickView& show(const QUrl& url) {
    view = std::make_unique<QQuickView>(&engine, nullptr);
    view->setInitialProperties({{QStringLiteral("state"), QVariant::fromValue(rig.state.get())}});
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(url);
    view->resize(735, 800);
    view->show();
    QEventLoop loop;
    QObject::connect(view.get(), &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    loop.exec();
    return *view;
  }

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "plinkhaven-bench-playground";
  AppStateRig rig;
  QQmlEngine engine;
  std::unique_ptr<QQuickView> view;
};

std::unique_ptr<Fixture> made;

/// The item named `name` in the visual tree under `root`: repeated items have no QObject parent.
QQuickItem* findItem(QQuickItem* root, const QString& name) {
  if (root == nullptr || root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems()) {
    if (QQuickItem* found = findItem(child, name)) return found;
  }
  return nullptr;
}

Fixture& fixture() {
  if (!made) made = std::make_unique<Fixture>();
  return *made;
}

/// The scene point at the middle of `box` in `item`.
QPointF middleOf(const QQuickItem& item, const QRectF& box) { return item.mapToScene(box.center()); }

/// Clicks the view at `at` and times press to the engine's first "key 0 down"; warm.
void measureClick(benchmark::State& s, QQuickView& view, std::optional<QPointF> target) {
  if (!target) {
    s.SkipWithError("no key");
    return;
  }
  AppStateRig& rig = fixture().rig;
  const QPointF at = *target;
  QElapsedTimer timer;
  qint64 played = -1;
  rig.onRecord = [&](const std::string& line) {
    if (played < 0 && line.starts_with("key 0 down")) played = timer.nsecsElapsed();
  };
  const auto click = [&] {
    played = -1;
    timer.start();
    QMouseEvent press(QEvent::MouseButtonPress, at, at, view.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, view.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &release);
    // The release 0.13 s later, and whatever the press redraws, outside the measurement.
    rig.main.advance(0.2);
    QCoreApplication::processEvents();
  };
  click();
  for (auto _ : s) {
    click();
    if (played < 0) {
      s.SkipWithError("the key did not play");
      break;
    }
    s.SetIterationTime(static_cast<double>(played) * 1e-9);
  }
  rig.onRecord = nullptr;
}

/// A plain window whose mouse area plays the key.
QUrl plainPage() {
  const QString file = QString::fromStdString((fixture().folder / "Plain.qml").string());
  QFile qml(file);
  if (qml.open(QIODevice::WriteOnly)) {
    qml.write(
        "import QtQuick\nimport Plinkhaven.App\n"
        "Rectangle { required property AppState state; color: \"#17151D\"\n"
        "  MouseArea { objectName: \"plain.key\"; x: 100; y: 100; width: 30; height: 26\n"
        "    onClicked: parent.state.previews.previewKey(0, false) } }\n");
  }
  return QUrl::fromLocalFile(file);
}

const QUrl kPlayground(QStringLiteral("qrc:/qt/qml/Plinkhaven/Ui/playground/SoundStudioView.qml"));

void BM_PlainClickBaseline(benchmark::State& s) {
  QQuickView& view = fixture().show(plainPage());
  const QQuickItem* key = findItem(view.rootObject(), QStringLiteral("plain.key"));
  measureClick(s, view, key != nullptr ? std::optional(middleOf(*key, key->boundingRect())) : std::nullopt);
}
BENCHMARK(BM_PlainClickBaseline)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ClickKeyToPlayKey(benchmark::State& s) {
  QQuickView& view = fixture().show(kPlayground);
  const auto* keys =
      qobject_cast<ui::StudioKeyboardItem*>(findItem(view.rootObject(), QStringLiteral("playground.keys")));
  measureClick(s, view, keys != nullptr ? std::optional(middleOf(*keys, keys->keyRect(0))) : std::nullopt);
}
BENCHMARK(BM_ClickKeyToPlayKey)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// Commits and publishes one change with `page` shown, back and forth between two values:
/// 0 the visualizer's timeout, which the playground does not show; 1 the key tone, which it does.
void measurePublication(benchmark::State& s, const QUrl& page) {
  fixture().show(page);
  AppState& state = *fixture().rig.state;
  bool flip = false;
  for (auto _ : s) {
    flip = !flip;
    if (s.range(0) == 0) {
      state.updateSettings([flip](AppSettings& settings) { settings.timeout = flip ? 2 : 1; });
    } else {
      state.updateSettings([flip](AppSettings& settings) { settings.keyboardTone.x = flip ? 0.3 : 0.7; });
    }
  }
  QCoreApplication::processEvents();
}

void BM_PlainPublishBaseline(benchmark::State& s) { measurePublication(s, plainPage()); }
BENCHMARK(BM_PlainPublishBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PlaygroundPublish(benchmark::State& s) { measurePublication(s, kPlayground); }
BENCHMARK(BM_PlaygroundPublish)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

QImage canvas(QSize size, double ratio) {
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  return image;
}

void BM_PlainPadBaseline(benchmark::State& s) {
  const double ratio = static_cast<double>(s.range(0));
  QImage image = canvas({300, 178}, ratio);
  for (auto _ : s) {
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, 300, 178), 15, 15);
    painter.fillPath(shape, QColor(0x45, 0x34, 0x54));
  }
}
BENCHMARK(BM_PlainPadBaseline)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_TonePadPaint(benchmark::State& s) {
  const double ratio = static_cast<double>(s.range(0));
  QImage image = canvas({300, 178}, ratio);
  const ui::TonePadModel pad{QSizeF(300, 178), {0.3, 0.7}, true, true};
  for (auto _ : s) {
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ui::paintTonePad(painter, pad);
  }
}
BENCHMARK(BM_TonePadPaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

/// Every cap of a 600 × 164 keyboard; a fresh texture copy makes every blend miss the cache.
void paintKeyboard(bool cold, benchmark::State& s) {
  const QImage texture(QString::fromStdString((Fixture::resources() / "keycap-unpressed.png").string()));
  if (texture.isNull()) return s.SkipWithError("no keycap image: build the resources first");
  QImage image = canvas({600, 164}, 1);
  const auto layout = ui::layoutKeyboard(ui::kStudioKeyboard, {600, 164});
  ui::KeycapModel key;
  key.texture = texture;
  for (auto _ : s) {
    if (cold) key.texture = texture.copy();
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (const ui::KeyFrame& frame : layout) {
      key.code = frame.code;
      key.cap = QSizeF(frame.width, frame.height);
      painter.save();
      painter.translate(frame.x, frame.y);
      ui::paintKeycap(painter, key);
      painter.restore();
    }
  }
}

void BM_KeyboardCapsCold(benchmark::State& s) { paintKeyboard(true, s); }
// Each cold run keeps its blends for the process: a few runs tell enough.
BENCHMARK(BM_KeyboardCapsCold)->Iterations(20)->Unit(benchmark::kMicrosecond);

void BM_KeyboardCapsWarm(benchmark::State& s) { paintKeyboard(false, s); }
BENCHMARK(BM_KeyboardCapsWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  plinkhaven::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios({{"BM_ClickKeyToPlayKey/manual_time", "BM_PlainClickBaseline/manual_time"},
                        {"BM_PlaygroundPublish/0", "BM_PlainPublishBaseline/0"},
                        {"BM_PlaygroundPublish/1", "BM_PlainPublishBaseline/1"},
                        {"BM_TonePadPaint/1", "BM_PlainPadBaseline/1"},
                        {"BM_TonePadPaint/2", "BM_PlainPadBaseline/2"},
                        {"BM_KeyboardCapsWarm", "BM_KeyboardCapsCold/iterations:20"}});
  made.reset();
  benchmark::Shutdown();
  return 0;
}
