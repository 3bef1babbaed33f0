// A small scene tree read from a model file: named nodes with a transform, meshes and children.
// Qt-free; the 3-D view turns it into its own nodes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plinkhaven::ui {

struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;
  bool operator==(const Vec3&) const = default;
};

/// A unit rotation quaternion (x, y, z vector part, w scalar part).
struct Quat {
  double x = 0;
  double y = 0;
  double z = 0;
  double w = 1;
  bool operator==(const Quat&) const = default;
};

struct Rgba {
  double r = 1;
  double g = 1;
  double b = 1;
  double a = 1;
  bool operator==(const Rgba&) const = default;
};

/// An axis-aligned box; empty until a point is added.
struct Bounds {
  Vec3 min;
  Vec3 max;
  bool empty = true;
  void add(const Vec3& point);
  void add(const Bounds& other);
};

/// One indexed triangle list: interleaved position and normal (6 floats per vertex).
struct Mesh {
  std::vector<float> vertices;
  std::vector<uint32_t> indices;
  Rgba color;
  size_t vertexCount() const { return vertices.size() / 6; }
};

struct SceneNode {
  std::string name;
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};
  std::vector<Mesh> meshes;
  std::vector<SceneNode> children;

  /// The first node named `wanted` below this one (not this one), depth first.
  SceneNode* find(const std::string& wanted);
  const SceneNode* find(const std::string& wanted) const;
  /// The bounds of everything below, in this node's own frame.
  Bounds bounds() const;
};

/// `point` rotated by `q`.
Vec3 rotate(const Quat& q, const Vec3& point);
Quat multiply(const Quat& a, const Quat& b);
/// The rotation whose matrix has these unit, orthogonal columns.
Quat fromColumns(const Vec3& c0, const Vec3& c1, const Vec3& c2);
/// `point` taken from the node's frame into its parent's.
Vec3 toParent(const SceneNode& node, const Vec3& point);

}  // namespace plinkhaven::ui
