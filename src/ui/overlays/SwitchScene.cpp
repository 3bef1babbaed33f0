#include "ui/overlays/SwitchScene.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "settings/SwitchProfile.hpp"

namespace plinkhaven::ui {
namespace {

constexpr double kFitK = 0.4251131233400442;

Vec3 normalised(const Vec3& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0 ? Vec3{v.x / length, v.y / length, v.z / length} : Vec3{0, 0, -1};
}

Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Quat axisAngle(const Vec3& axis, double angle) {
  const double s = std::sin(angle / 2);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2)};
}

/// A direction (a normal or a move) taken from a node's frame into its parent's: scale, then turn.
Vec3 directionToParent(const SceneNode& node, const Vec3& v, bool normal) {
  const Vec3 scaled = normal ? Vec3{v.x / node.scale.x, v.y / node.scale.y, v.z / node.scale.z}
                             : Vec3{v.x * node.scale.x, v.y * node.scale.y, v.z * node.scale.z};
  return rotate(node.rotation, scaled);
}

/// `path` runs from a child of the container down to the mesh's node.
void placeNode(const SceneNode& node, const SceneNode* stem, std::vector<const SceneNode*>& path,
               int stemDepth, std::vector<PlacedMesh>& placed) {
  path.push_back(&node);
  const int depth = static_cast<int>(path.size()) - 1;
  if (&node == stem) stemDepth = depth;
  for (const Mesh& mesh : node.meshes) {
    PlacedMesh out{mesh, stemDepth >= 0, stemDepth >= 0 && depth > stemDepth};
    for (size_t i = 0; i + 5 < out.mesh.vertices.size(); i += 6) {
      float* v = &out.mesh.vertices[i];
      Vec3 p{v[0], v[1], v[2]};
      Vec3 n{v[3], v[4], v[5]};
      for (auto it = path.rbegin(); it != path.rend(); ++it) {
        p = toParent(**it, p);
        n = directionToParent(**it, n, true);
      }
      const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
      if (length > 0) n = {n.x / length, n.y / length, n.z / length};
      for (const double value : {p.x, p.y, p.z, n.x, n.y, n.z}) *v++ = static_cast<float>(value);
    }
    placed.push_back(std::move(out));
  }
  for (const SceneNode& child : node.children) placeNode(child, stem, path, stemDepth, placed);
  path.pop_back();
}

bool pathTo(const SceneNode& node, std::string_view wanted, std::vector<const SceneNode*>& path) {
  for (const SceneNode& child : node.children) {
    path.push_back(&child);
    if (child.name == wanted || pathTo(child, wanted, path)) return true;
    path.pop_back();
  }
  return false;
}

}  // namespace

std::vector<PlacedMesh> placeMeshes(const SceneNode& container) {
  std::vector<PlacedMesh> placed;
  std::vector<const SceneNode*> path;
  const SceneNode* stem = container.find(std::string(kStemPart));
  for (const SceneNode& child : container.children) placeNode(child, stem, path, -1, placed);
  return placed;
}

Vec3 stemPress(const SceneNode& container) {
  std::vector<const SceneNode*> path;
  if (!pathTo(container, kStemPart, path)) return {};
  Vec3 move{0, -kPressDepth, 0};
  // The stem moves in its parent's frame: every node above it, not the stem itself.
  for (auto it = path.rbegin() + 1; it != path.rend(); ++it) move = directionToParent(**it, move, false);
  return move;
}

void prunePartsOf(SceneNode& container) {
  SceneNode* root = container.find("RootNode");
  if (!root) return;
  std::erase_if(root->children, [](const SceneNode& child) {
    return std::find(kSwitchParts.begin(), kSwitchParts.end(), child.name) == kSwitchParts.end();
  });
}

Fit fitModel(const Bounds& bounds) {
  if (bounds.empty) return {};
  const Vec3 e{bounds.max.x - bounds.min.x, bounds.max.y - bounds.min.y, bounds.max.z - bounds.min.z};
  const double m = std::max({e.x, e.y, e.z});
  const double s = m > 0 ? 4 / m : 1;
  return {s,
          {-(bounds.min.x + bounds.max.x) / 2 * s, -(bounds.min.y + bounds.max.y) / 2 * s,
           -(bounds.min.z + bounds.max.z) / 2 * s},
          {e.x * s, e.y * s, e.z * s}};
}

Quat lookAt(const Vec3& eye, const Vec3& target) {
  const Vec3 forward = normalised({target.x - eye.x, target.y - eye.y, target.z - eye.z});
  Vec3 right = cross(forward, {0, 1, 0});
  if (right.x * right.x + right.y * right.y + right.z * right.z < 1e-12) right = {1, 0, 0};
  right = normalised(right);
  const Vec3 up = cross(right, forward);
  return fromColumns(right, up, {-forward.x, -forward.y, -forward.z});
}

Quat eulerRotation(const Vec3& r) {
  return multiply(multiply(axisAngle({1, 0, 0}, r.x), axisAngle({0, 1, 0}, r.y)), axisAngle({0, 0, 1}, r.z));
}

double fitAspect(double width, double height) { return std::max(1.0, height < 1 ? width : width / height); }

Pose cameraPose(const Vec3& e, double aspect) {
  const double a = std::max(1.0, aspect);
  const double d = std::max(e.x / (a * kFitK), e.y / kFitK);
  const Vec3 eye{-0.05 * e.x, 1.2 * std::max({e.x, e.y, e.z}), 0.45 * (std::max(e.z, 1.0) + 1.18 * d)};
  return {eye, lookAt(eye, {0, 0.1 * e.y, 0})};
}

Quat pivotRotation() { return eulerRotation({-0.08, 0.24, -0.12}); }

Pose lightPose() {
  const Vec3 at{0, 8, 4};
  return {at, lookAt(at, {0, 0, 0})};
}

void SwitchCoordinator::loaded(std::string_view kind, bool model, bool stem, double restY) {
  failed(kind);
  model_ = model;
  stem_ = stem;
  restY_ = restY;
}

void SwitchCoordinator::failed(std::string_view kind) {
  kind_ = kind;
  colorID_.clear();
}

bool SwitchCoordinator::paint(std::string_view id) {
  if (colorID_ == id || !stem_) return false;
  colorID_ = id;
  return true;
}

Press SwitchCoordinator::pulse(int64_t value, bool reducedMotion) {
  if (value == pulse_) return Press::None;
  pulse_ = value;
  if (reducedMotion) return Press::None;
  return stem_ ? Press::Stem : model_ ? Press::Model : Press::None;
}

Rgba stemColor(std::string_view profileID) {
  static constexpr std::pair<std::string_view, std::array<double, 3>> kColors[] = {
      {"aflion-carrot", {0.93, 0.5, 0.18}},
      {"akko-clicky-pink", {0.93, 0.45, 0.62}},
      {"akko-cs-jelly-black", {0.16, 0.16, 0.19}},
      {"akko-piano-pro", {0.62, 0.45, 0.78}},
      {"akko-v3-pro-cream-yellow", {0.96, 0.86, 0.5}},
      {"alps-skcm-blue", {0.3, 0.5, 0.8}},
      {"drop-holy-panda", {0.85, 0.55, 0.2}},
      {"durock-alpaca", {0.9, 0.8, 0.7}},
      {"gateron-ink-black", {0.2, 0.2, 0.25}},
      {"gateron-ink-red", {0.78, 0.28, 0.28}},
      {"gateron-turquoise-tealios", {0.25, 0.75, 0.7}},
      {"ibm-buckling-spring", {0.7, 0.7, 0.65}},
      {"iqunix-mq80", {0.3, 0.65, 0.85}},
      {"kailh-box-navy", {0.15, 0.25, 0.55}},
      {"keychron-k2-max-brown", {0.55, 0.44, 0.28}},
      {"keychron-k2-max-red", {0.78, 0.28, 0.28}},
      {"lofree-flow-2-pulse", {0.26, 0.26, 0.29}},
      {"lofree-flow-2-surfer", {1.0, 1.0, 1.0}},
      {"lofree-flow-2-void", {0.8, 0.8, 0.82}},
      {"novelkeys-cream", {0.95, 0.9, 0.8}},
      {"lizard", {0.45, 0.75, 0.3}},
      {"topre-classic", {0.6, 0.55, 0.65}},
  };
  const std::string& id = SwitchProfile::find(profileID).id;
  for (const auto& [known, rgb] : kColors)
    if (known == id) return {rgb[0], rgb[1], rgb[2], 1};
  return {0.78, 0.28, 0.28, 1};
}

}  // namespace plinkhaven::ui
