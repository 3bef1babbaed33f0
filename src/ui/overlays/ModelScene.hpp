// The 3-D switch of one ModelView: loads the model file once, keeps its parts as rows for the
// view's nodes, answers where the camera, light and pivot sit, paints the stem and says when a
// pulse presses. The QML only places nodes and runs the press. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QQmlParserStatus>
#include <QQuaternion>
#include <QSizeF>
#include <QUrl>
#include <QVector3D>

#include <vector>

#include "app/RowModel.hpp"
#include "ui/overlays/SwitchMesh.hpp"
#include "ui/overlays/SwitchScene.hpp"

namespace plinkhaven::ui {

struct SwitchPartRow {
  SwitchMesh mesh;
  QColor color;
  bool moves = false;
  bool operator==(const SwitchPartRow&) const = default;
};

/// The loaded model's meshes: `mesh` (for SwitchGeometry), `color` and `moves` (with the stem).
class SwitchPartList : public RowList<SwitchPartRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Parts belong to ModelScene.")

 public:
  using Row = SwitchPartRow;
  explicit SwitchPartList(QObject* parent = nullptr);
  void set(std::vector<Row> rows) { replace(std::move(rows)); }
};

class ModelScene : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT

  /// False where no 3-D view draws (the software renderer): nothing is loaded until it turns true.
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
  /// The folder holding "keyboard-switches.glb"; read when the model loads.
  Q_PROPERTY(QUrl resources MEMBER resources_ NOTIFY resourcesChanged)
  Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
  Q_PROPERTY(QString profileID READ profileID WRITE setProfileID NOTIFY profileIDChanged)
  Q_PROPERTY(double pulse READ pulse WRITE setPulse NOTIFY pulseChanged)
  /// Read at each pulse.
  Q_PROPERTY(bool reducedMotion MEMBER reducedMotion_ NOTIFY reducedMotionChanged)
  /// The view's size; only a reload on a change of kind fits the camera to it.
  Q_PROPERTY(QSizeF viewSize MEMBER viewSize_ NOTIFY viewSizeChanged)

  /// Where the still picture stands in for the model: each new pulse presses its stem, as the
  /// model's would, without a model loaded.
  Q_PROPERTY(bool picture MEMBER picture_ NOTIFY pictureChanged)
  /// The profile's stem colour, for the picture.
  Q_PROPERTY(QColor stemColor READ stemColor NOTIFY profileIDChanged)
  Q_PROPERTY(plinkhaven::ui::SwitchPartList* parts READ parts CONSTANT)
  Q_PROPERTY(double modelScale READ modelScale NOTIFY sceneChanged)
  Q_PROPERTY(QVector3D modelPosition READ modelPosition NOTIFY sceneChanged)
  /// Where a press takes the stem's parts at its deepest, in the model's frame.
  Q_PROPERTY(QVector3D stemPress READ stemPress NOTIFY sceneChanged)
  Q_PROPERTY(QVector3D cameraPosition READ cameraPosition NOTIFY sceneChanged)
  Q_PROPERTY(QQuaternion cameraRotation READ cameraRotation NOTIFY sceneChanged)
  Q_PROPERTY(QQuaternion pivotRotation READ pivotRotation CONSTANT)
  Q_PROPERTY(QVector3D lightPosition READ lightPosition CONSTANT)
  Q_PROPERTY(QQuaternion lightRotation READ lightRotation CONSTANT)

 public:
  static constexpr const char* kFileName = "keyboard-switches.glb";

  explicit ModelScene(QObject* parent = nullptr);

  void classBegin() override {}
  void componentComplete() override;

  bool active() const { return active_; }
  void setActive(bool active);
  QString kind() const { return kind_; }
  void setKind(const QString& kind);
  QString profileID() const { return profileID_; }
  void setProfileID(const QString& id);
  double pulse() const { return pulse_; }
  void setPulse(double pulse);

  QColor stemColor() const;
  SwitchPartList* parts() { return &parts_; }
  double modelScale() const { return fit_.scale; }
  QVector3D modelPosition() const;
  QVector3D stemPress() const;
  QVector3D cameraPosition() const;
  QQuaternion cameraRotation() const;
  static QQuaternion pivotRotation();
  static QVector3D lightPosition();
  static QQuaternion lightRotation();

 Q_SIGNALS:
  void activeChanged();
  void resourcesChanged();
  void kindChanged();
  void profileIDChanged();
  void pulseChanged();
  void reducedMotionChanged();
  void pictureChanged();
  void viewSizeChanged();
  void sceneChanged();
  /// A press starts from the rest position: of the stem's parts, else (stem false) of the model.
  void pressed(bool stem);

 private:
  void load(double aspect);
  void paint();
  void press();
  void publishParts();

  bool complete_ = false;
  bool active_ = false;
  bool everLoaded_ = false;
  QUrl resources_;
  QString kind_;
  QString profileID_;
  double pulse_ = 0;
  bool reducedMotion_ = false;
  bool picture_ = false;
  QSizeF viewSize_;

  ui::SwitchCoordinator coordinator_;
  struct Part {
    SwitchMesh mesh;
    bool moves = false;
    bool painted = false;
  };
  std::vector<Part> placed_;
  ui::Fit fit_;
  ui::Vec3 stemPress_;
  ui::Pose camera_;
  ui::Rgba stemColor_;
  SwitchPartList parts_;
};

}  // namespace plinkhaven::ui
