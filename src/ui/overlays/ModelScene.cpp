#include "ui/overlays/ModelScene.hpp"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <string>
#include <string_view>

#include "app/QtText.hpp"
#include "ui/overlays/GlbReader.hpp"

namespace plinkhaven::ui {
namespace {

Q_LOGGING_CATEGORY(lcModel, "plinkhaven.model")

/// Far above any switch model; a bigger file is refused before it is read.
constexpr qint64 kMaxModelBytes = 16 * 1024 * 1024;

const RowRole<SwitchPartRow> kPartRoles[] = {
    {"mesh", [](const SwitchPartRow& row) { return QVariant::fromValue(row.mesh); }},
    {"color", [](const SwitchPartRow& row) -> QVariant { return row.color; }},
    {"moves", [](const SwitchPartRow& row) -> QVariant { return row.moves; }},
};

QVector3D vector(const ui::Vec3& v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

QQuaternion quaternion(const ui::Quat& q) {
  return {static_cast<float>(q.w), static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z)};
}

QColor color(const ui::Rgba& c) { return QColor::fromRgbF(c.r, c.g, c.b, c.a); }

}  // namespace

SwitchPartList::SwitchPartList(QObject* parent) : RowList(kPartRoles, parent) {}

ModelScene::ModelScene(QObject* parent) : QObject(parent) {}

void ModelScene::componentComplete() {
  complete_ = true;
  setActive(active_);
}

void ModelScene::setActive(bool active) {
  const bool changed = active != active_;
  active_ = active;
  if (changed) emit activeChanged();
  if (!complete_ || !active_ || everLoaded_) return;
  // The first time a 3-D view draws is this view's creation: the view has no size yet.
  everLoaded_ = true;
  load(1);
  paint();
  press();
}

void ModelScene::setKind(const QString& kind) {
  if (kind == kind_) return;
  kind_ = kind;
  emit kindChanged();
  if (!everLoaded_ || !coordinator_.needsLoad(kind_.toStdString())) return;
  load(ui::fitAspect(viewSize_.width(), viewSize_.height()));
  paint();
}

void ModelScene::setProfileID(const QString& id) {
  if (id == profileID_) return;
  profileID_ = id;
  emit profileIDChanged();
  if (everLoaded_) paint();
}

void ModelScene::setPulse(double pulse) {
  if (pulse == pulse_) return;
  pulse_ = pulse;
  emit pulseChanged();
  if (everLoaded_) {
    press();
  } else if (picture_ && !reducedMotion_) {
    emit pressed(true);
  }
}

QColor ModelScene::stemColor() const { return color(ui::stemColor(profileID_.toStdString())); }

QVector3D ModelScene::modelPosition() const { return vector(fit_.position); }

QVector3D ModelScene::stemPress() const { return vector(stemPress_); }

QVector3D ModelScene::cameraPosition() const { return vector(camera_.position); }

QQuaternion ModelScene::cameraRotation() const { return quaternion(camera_.rotation); }

QQuaternion ModelScene::pivotRotation() { return quaternion(ui::pivotRotation()); }

QVector3D ModelScene::lightPosition() { return vector(ui::lightPose().position); }

QQuaternion ModelScene::lightRotation() { return quaternion(ui::lightPose().rotation); }

void ModelScene::load(double aspect) {
  const std::string kind = kind_.toStdString();
  const auto fail = [&](const QString& reason) {
    qCWarning(lcModel).noquote() << "Plinkhaven model failed:" << reason;
    coordinator_.failed(kind);
    // An empty, transparent scene; what the coordinator knows of the last model stays.
    placed_.clear();
    publishParts();
  };
  if (!resources_.isLocalFile()) return fail(QStringLiteral("no resource folder"));
  QFile file(QDir(resources_.toLocalFile()).filePath(QLatin1String(kFileName)));
  if (!file.open(QIODevice::ReadOnly))
    return fail(file.fileName() + QStringLiteral(": ") + file.errorString());
  if (file.size() > kMaxModelBytes) return fail(file.fileName() + QStringLiteral(": the file is too large"));
  const QByteArray bytes = file.readAll();
  auto read = ui::readGlb(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  if (!read) return fail(file.fileName() + QStringLiteral(": ") + qtText(read.error()));

  ui::SceneNode container = std::move(read.value());
  ui::prunePartsOf(container);
  fit_ = ui::fitModel(container.bounds());
  camera_ = ui::cameraPose(fit_.extent, aspect);
  stemPress_ = ui::stemPress(container);
  placed_.clear();
  for (ui::PlacedMesh& placed : ui::placeMeshes(container))
    placed_.push_back(
        {std::make_shared<const ui::Mesh>(std::move(placed.mesh)), placed.moves, placed.painted});
  const ui::SceneNode* stem = container.find(std::string(ui::kStemPart));
  coordinator_.loaded(kind, true, stem != nullptr, stem ? stem->position.y : fit_.position.y);
  publishParts();
  emit sceneChanged();
}

void ModelScene::paint() {
  if (!coordinator_.paint(profileID_.toStdString())) return;
  stemColor_ = ui::stemColor(profileID_.toStdString());
  publishParts();
}

void ModelScene::press() {
  const ui::Press press = coordinator_.pulse(static_cast<int64_t>(pulse_), reducedMotion_);
  if (press != ui::Press::None) emit pressed(press == ui::Press::Stem);
}

void ModelScene::publishParts() {
  const bool painted = !coordinator_.colorID().empty();
  std::vector<SwitchPartRow> rows;
  for (const Part& part : placed_)
    rows.push_back({part.mesh, color(painted && part.painted ? stemColor_ : part.mesh->color), part.moves});
  parts_.set(std::move(rows));
}

}  // namespace plinkhaven::ui
