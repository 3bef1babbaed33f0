#include "ui/overlays/SceneNode.hpp"

#include <algorithm>
#include <cmath>

namespace plinkhaven::ui {

void Bounds::add(const Vec3& p) {
  if (empty) {
    min = max = p;
    empty = false;
    return;
  }
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Bounds::add(const Bounds& other) {
  if (other.empty) return;
  add(other.min);
  add(other.max);
}

Quat multiply(const Quat& a, const Quat& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat fromColumns(const Vec3& c0, const Vec3& c1, const Vec3& c2) {
  const double trace = c0.x + c1.y + c2.z;
  if (trace > 0) {
    const double s = std::sqrt(trace + 1) * 2;
    return {(c1.z - c2.y) / s, (c2.x - c0.z) / s, (c0.y - c1.x) / s, s / 4};
  }
  if (c0.x > c1.y && c0.x > c2.z) {
    const double s = std::sqrt(1 + c0.x - c1.y - c2.z) * 2;
    return {s / 4, (c1.x + c0.y) / s, (c2.x + c0.z) / s, (c1.z - c2.y) / s};
  }
  if (c1.y > c2.z) {
    const double s = std::sqrt(1 + c1.y - c0.x - c2.z) * 2;
    return {(c1.x + c0.y) / s, s / 4, (c2.y + c1.z) / s, (c2.x - c0.z) / s};
  }
  const double s = std::sqrt(1 + c2.z - c0.x - c1.y) * 2;
  return {(c2.x + c0.z) / s, (c2.y + c1.z) / s, s / 4, (c0.y - c1.x) / s};
}

Vec3 rotate(const Quat& q, const Vec3& p) {
  const Quat r = multiply(multiply(q, Quat{p.x, p.y, p.z, 0}), Quat{-q.x, -q.y, -q.z, q.w});
  return {r.x, r.y, r.z};
}

Vec3 toParent(const SceneNode& node, const Vec3& p) {
  const Vec3 r = rotate(node.rotation, {p.x * node.scale.x, p.y * node.scale.y, p.z * node.scale.z});
  return {r.x + node.position.x, r.y + node.position.y, r.z + node.position.z};
}

SceneNode* SceneNode::find(const std::string& wanted) {
  for (SceneNode& child : children) {
    if (child.name == wanted) return &child;
    if (SceneNode* below = child.find(wanted)) return below;
  }
  return nullptr;
}

const SceneNode* SceneNode::find(const std::string& wanted) const {
  return const_cast<SceneNode*>(this)->find(wanted);
}

Bounds SceneNode::bounds() const {
  Bounds box;
  for (const Mesh& mesh : meshes)
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 6)
      box.add(Vec3{mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2]});
  for (const SceneNode& child : children) {
    const Bounds inner = child.bounds();
    if (inner.empty) continue;
    // The eight corners, so a rotated child still fits.
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p{corner & 1 ? inner.max.x : inner.min.x, corner & 2 ? inner.max.y : inner.min.y,
                   corner & 4 ? inner.max.z : inner.min.z};
      box.add(toParent(child, p));
    }
  }
  return box;
}

}  // namespace plinkhaven::ui
