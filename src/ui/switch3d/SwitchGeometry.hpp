// One mesh of the 3-D switch as Quick 3D geometry: interleaved positions and normals, 16-bit
// indices where they suffice, else 32-bit. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuick3DGeometry>
#include <QVariant>

#include "ui/overlays/SwitchMesh.hpp"

namespace plinkhaven::ui {

class SwitchGeometry : public QQuick3DGeometry {
  Q_OBJECT
  QML_ELEMENT
  /// A SwitchMesh as a part row hands it over; anything else draws nothing.
  Q_PROPERTY(QVariant mesh READ mesh WRITE setMesh NOTIFY meshChanged)

 public:
  explicit SwitchGeometry(QQuick3DObject* parent = nullptr);

  QVariant mesh() const;
  void setMesh(const QVariant& mesh);

 Q_SIGNALS:
  void meshChanged();

 private:
  void rebuild();

  SwitchMesh mesh_;
};

}  // namespace plinkhaven::ui
