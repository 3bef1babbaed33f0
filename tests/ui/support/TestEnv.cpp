#include "TestEnv.hpp"

#include "AppStateRig.hpp"
#include "TempDir.hpp"
#include "WavFile.hpp"
#include "imagegen/SymbolSet.hpp"
#include "ui/common/SymbolProvider.hpp"
#include "ui/settings/ChoiceList.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace plinkhaven {

TestEnv::TestEnv(QQmlEngine* engine) : engine_(engine), scratch_(std::make_unique<TempDir>()) {}

TestEnv::~TestEnv() {
  // States log as they stop; this object is half gone by then.
  for (const auto& rig : rigs_) rig->onRecord = nullptr;
}

AppState* TestEnv::makeState(const QVariantMap& options) {
  auto rig = std::make_unique<AppStateRig>();
  rig->folder = scratch_->path() / ("state-" + std::to_string(rigs_.size()));
  std::filesystem::create_directories(rig->folder);
  const QString file = QString::fromStdString((rig->folder / "settings.json").string());
  if (options.value(QStringLiteral("recovery")).toBool()) {
    QDir().mkpath(file);
  } else if (options.contains(QStringLiteral("settings"))) {
    QFile out(file);
    const QJsonObject fields = QJsonObject::fromVariantMap(options.value(QStringLiteral("settings")).toMap());
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(fields).toJson()) < 0)
      qFatal("Cannot write %s", qPrintable(file));
  }
  rig->resources =
      options.value(QStringLiteral("resources"), resources()).toUrl().toLocalFile().toStdString();
  rig->permission = options.value(QStringLiteral("permission"), true).toBool();
  rig->monitoringPossible = options.value(QStringLiteral("monitoring"), true).toBool();
  uint32_t sinkIndex = 0;
  for (const QVariant& entry : options.value(QStringLiteral("devices")).toList()) {
    const QVariantMap device = entry.toMap();
    rig->initialDevices.push_back({.id = sinkIndex++,
                                   .uid = device.value(QStringLiteral("uid")).toString().toStdString(),
                                   .name = device.value(QStringLiteral("name")).toString().toStdString(),
                                   .headphones = device.value(QStringLiteral("headphones")).toBool()});
  }
  rig->initialDefault = options.value(QStringLiteral("defaultDevice")).toString().toStdString();
  const QVariant updates = options.value(QStringLiteral("updates"));
  if (updates.canConvert<QVariantMap>() && !updates.isNull()) {
    const QVariantMap given = updates.toMap();
    rig->updates = std::make_unique<RigUpdates>(RigUpdates::Options{
        .canCheck = given.value(QStringLiteral("canCheck")).toBool(),
        .channel = given.value(QStringLiteral("channel"), QStringLiteral("stable")).toString().toStdString(),
        .unavailable = given.value(QStringLiteral("unavailable")).toBool()});
  }
  rig->start(false);
  if (options.contains(QStringLiteral("loginFailure")))
    rig->login->failure = options.value(QStringLiteral("loginFailure")).toString().toStdString();
  rig->state->input().checkHealth();
  rig->onRecord = [this](const std::string& line) { note(QString::fromStdString(line)); };
  QQmlEngine::setObjectOwnership(rig->state.get(), QQmlEngine::CppOwnership);
  if (options.contains(QStringLiteral("decoded")))
    rig->callbacks.onReady(options.value(QStringLiteral("decoded")).toLongLong());
  rigs_.push_back(std::move(rig));
  return rigs_.back()->state.get();
}

void TestEnv::setPermission(bool granted) {
  if (rigs_.empty()) qFatal("setPermission before makeState");
  rigs_.back()->setPermission(granted);
}

void TestEnv::setMonitoringPossible(bool possible) {
  if (rigs_.empty()) qFatal("setMonitoringPossible before makeState");
  rigs_.back()->platform->failCreate = !possible;
}

void TestEnv::setSecureInput(bool on) {
  if (rigs_.empty()) qFatal("setSecureInput before makeState");
  rigs_.back()->secure->set(on);
}

void TestEnv::setOverlaysAvailable(bool available) {
  if (rigs_.empty()) qFatal("setOverlaysAvailable before makeState");
  rigs_.back()->state->setOverlaysAvailable(available);
}

void TestEnv::setCompositing(bool on) {
  if (rigs_.empty()) qFatal("setCompositing before makeState");
  rigs_.back()->state->setCompositing(on);
}

void TestEnv::setPasswordFieldsRecognised(bool recognised) {
  if (rigs_.empty()) qFatal("setPasswordFieldsRecognised before makeState");
  rigs_.back()->secure->recognised = recognised;
  rigs_.back()->state->input().checkHealth();
}

QVariantMap TestEnv::engineSettings() const {
  if (rigs_.empty() || !rigs_.back()->audio->last) return {};
  const std::string text = toJson(*rigs_.back()->audio->last).dump();
  return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object().toVariantMap();
}

void TestEnv::finishImport(const QString& fileName) {
  if (rigs_.empty() || !rigs_.back()->files->done) qFatal("finishImport without an open file chooser");
  AppStateRig& rig = *rigs_.back();
  const std::filesystem::path source = scratch_->path() / "picked";
  std::filesystem::create_directories(source);
  writeWav(source / fileName.toStdString());
  std::exchange(rig.files->done, nullptr)(source / fileName.toStdString());
  rig.imports->runUntilIdle();
  rig.main.runUntilIdle();
}

void TestEnv::setCanCheck(bool can) {
  if (rigs_.empty() || !rigs_.back()->updates) qFatal("setCanCheck without a state with updates");
  rigs_.back()->updates->setCanCheck(can);
}

void TestEnv::typeGlobalKey() {
  if (rigs_.empty() || rigs_.back()->platform->backend == nullptr) qFatal("typeGlobalKey without monitoring");
  rigs_.back()->platform->backend->pressAndRelease(KEY_A);
}

double TestEnv::scaleFactor() const {
  bool ok = false;
  const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  return ok ? factor : 1.0;
}

QUrl TestEnv::resources() const {
  return QUrl::fromLocalFile(QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                             QStringLiteral("/../share/plinkhaven/Original")));
}

void TestEnv::key(int code, bool down) {
  if (rigs_.empty()) qFatal("key before makeState");
  rigs_.back()->state->handle(KeyEvent{static_cast<uint16_t>(code), down, 0, false});
}

void TestEnv::note(const QString& text) {
  log_.append(text);
  Q_EMIT logChanged();
}

QUrl TestEnv::folder(const QString& name) {
  const QString path = QString::fromStdString(scratch_->path().string()) + u'/' + name;
  QDir(path).removeRecursively();
  QDir().mkpath(path);
  return QUrl::fromLocalFile(path);
}

bool TestEnv::writeImage(const QUrl& folder, const QString& name, int width, int height,
                         const QColor& color) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(color);
  return image.save(folder.toLocalFile() + u'/' + name, "png");
}

ui::ChoiceList* TestEnv::choices(const QVariantList& rows) {
  std::vector<ui::Option> options;
  for (const QVariant& row : rows) {
    const QVariantList pair = row.toList();
    options.push_back({pair.value(0).toString().toStdString(), pair.value(1).toString().toStdString()});
  }
  return new ui::ChoiceList(options, this);
}

QVariantList TestEnv::shownItems(QQuickItem* root, const QString& name) const {
  QVariantList found;
  const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    if (!item->isVisible()) return;
    if (item->objectName() == name) found.append(QVariant::fromValue(item));
    for (QQuickItem* child : item->childItems()) walk(child);
  };
  if (root != nullptr) walk(root);
  return found;
}

QVariantList TestEnv::tabStops(QQuickItem* root, int limit) const {
  QVariantList stops;
  QQuickWindow* window = root != nullptr ? root->window() : nullptr;
  if (window == nullptr) return stops;
  // An item that draws several buttons itself names the one it holds the focus on.
  QList<std::pair<QQuickItem*, QString>> seen;
  for (int press = 0; press < limit; ++press) {
    QTest::keyClick(window, Qt::Key_Tab);
    QQuickItem* focus = window->activeFocusItem();
    const QString inner = focus != nullptr ? focus->property("focusedName").toString() : QString();
    if (focus == nullptr || seen.contains(std::pair(focus, inner))) break;
    seen.append({focus, inner});
    if (focus != root && !root->isAncestorOf(focus)) continue;
    const bool ring =
        focus->inherits("QQuickTextInput") || !shownItems(focus, QStringLiteral("focusRing")).isEmpty();
    const QString name = !inner.isEmpty()                ? inner
                         : focus->objectName().isEmpty() ? QString::fromUtf8(focus->metaObject()->className())
                                                         : focus->objectName();
    stops.append(QVariantMap{{QStringLiteral("item"), QVariant::fromValue(focus)},
                             {QStringLiteral("name"), name},
                             {QStringLiteral("ring"), ring}});
  }
  return stops;
}

QStringList TestEnv::symbolNames() const {
  QStringList names;
  for (std::string_view name : imagegen::symbolNames())
    names.append(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  return names;
}

bool TestEnv::libraryLoaded(const QString& name) const {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
  return QString::fromUtf8(maps.readAll()).contains(name);
}

QSize TestEnv::symbolRequest() const {
  auto* provider = dynamic_cast<SymbolProvider*>(engine_->imageProvider(QStringLiteral("symbol")));
  return provider != nullptr ? provider->largestRequest() : QSize();
}

bool TestEnv::shot(QQuickItem* item, const QString& name) {
  const QString folder = qEnvironmentVariable("PLINKHAVEN_SCREENSHOTS");
  if (folder.isEmpty() || item == nullptr || !QDir(folder).exists()) return false;
  // In device pixels, so a run at QT_SCALE_FACTOR=2 shows what a high-density screen shows.
  const qreal ratio = item->window() != nullptr ? item->window()->effectiveDevicePixelRatio() : 1.0;
  const QSharedPointer<QQuickItemGrabResult> grab =
      item->grabToImage(QSize(qRound(item->width() * ratio), qRound(item->height() * ratio)));
  if (!grab) return false;
  QEventLoop loop;
  connect(grab.data(), &QQuickItemGrabResult::ready, &loop, &QEventLoop::quit);
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  loop.exec();
  return !grab->image().isNull() && grab->image().save(folder + u'/' + name + QStringLiteral(".png"));
}

void TestEnv::advance(double seconds) {
  if (rigs_.empty()) qFatal("advance before makeState");
  rigs_.back()->main.advance(seconds);
}

}  // namespace plinkhaven
