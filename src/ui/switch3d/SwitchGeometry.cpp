#include "ui/switch3d/SwitchGeometry.hpp"

#include <QVector3D>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace plinkhaven::ui {
namespace {

template <class Index>
QByteArray indexBytes(const std::vector<uint32_t>& indices) {
  std::vector<Index> narrowed(indices.begin(), indices.end());
  return {reinterpret_cast<const char*>(narrowed.data()),
          static_cast<qsizetype>(narrowed.size() * sizeof(Index))};
}

}  // namespace

SwitchGeometry::SwitchGeometry(QQuick3DObject* parent) : QQuick3DGeometry(parent) {}

QVariant SwitchGeometry::mesh() const { return QVariant::fromValue(mesh_); }

void SwitchGeometry::setMesh(const QVariant& mesh) {
  SwitchMesh next = mesh.value<SwitchMesh>();
  if (next == mesh_) return;
  mesh_ = std::move(next);
  rebuild();
  emit meshChanged();
}

void SwitchGeometry::rebuild() {
  clear();
  if (mesh_ && !mesh_->indices.empty()) {
    const ui::Mesh& mesh = *mesh_;
    constexpr int kFloats = 6;
    setPrimitiveType(PrimitiveType::Triangles);
    setStride(kFloats * sizeof(float));
    setVertexData(QByteArray(reinterpret_cast<const char*>(mesh.vertices.data()),
                             static_cast<qsizetype>(mesh.vertices.size() * sizeof(float))));
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
    addAttribute(Attribute::NormalSemantic, 3 * sizeof(float), Attribute::F32Type);
    if (mesh.vertexCount() <= std::numeric_limits<uint16_t>::max() + size_t{1}) {
      setIndexData(indexBytes<uint16_t>(mesh.indices));
      addAttribute(Attribute::IndexSemantic, 0, Attribute::U16Type);
    } else {
      setIndexData(indexBytes<uint32_t>(mesh.indices));
      addAttribute(Attribute::IndexSemantic, 0, Attribute::U32Type);
    }
    QVector3D low(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::max());
    QVector3D high = -low;
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += kFloats) {
      const QVector3D p(mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2]);
      low = QVector3D(std::min(low.x(), p.x()), std::min(low.y(), p.y()), std::min(low.z(), p.z()));
      high = QVector3D(std::max(high.x(), p.x()), std::max(high.y(), p.y()), std::max(high.z(), p.z()));
    }
    setBounds(low, high);
  }
  update();
}

}  // namespace plinkhaven::ui
