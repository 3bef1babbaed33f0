// The 3-D switch's scene rules, apart from the renderer: which parts are kept, how the model is
// scaled and centred, where the camera and light look from, and what each pulse and colour change
// does. The Quick 3D view applies the answers. Qt-free.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/overlays/SceneNode.hpp"

namespace plinkhaven::ui {

inline constexpr std::string_view kStemPart = "Mid_Switch_PCB_LED";
inline constexpr std::array<std::string_view, 5> kSwitchParts = {
    "Mid_Bottom_PCB_LED", "Mid_Top_PCB_LED", "Mid_Spring_PCB_LED", "Mid_Switch_PCB_LED", "Mid_Wire_PCB_LED"};

/// Below the first "RootNode" under `container`, removes each direct child that is not a switch
/// part (an unnamed child included). Without a "RootNode" nothing is removed.
void prunePartsOf(SceneNode& container);

struct Fit {
  double scale = 1;
  Vec3 position;
  /// The scaled extent.
  Vec3 extent;
};

/// Scales the largest extent of `bounds` to 4 units and centres it on the origin; empty → scale 1.
Fit fitModel(const Bounds& bounds);

struct Pose {
  Vec3 position;
  Quat rotation;
};

/// The rotation that turns a node's −Z axis towards `target`, with +Y kept up.
Quat lookAt(const Vec3& eye, const Vec3& target);
/// Euler angles in radians, applied z first, then y, then x.
Quat eulerRotation(const Vec3& radians);

/// The camera for a model of scaled extent `extent` in a view of `aspect` (width / height).
Pose cameraPose(const Vec3& extent, double aspect);
/// width / height, the width alone below a height of 1, never under 1.
double fitAspect(double width, double height);
/// The fixed pose of the model and the light.
Quat pivotRotation();
Pose lightPose();

/// How far a press moves the stem (or, without one, the whole model) down in its parent's frame.
inline constexpr double kPressDepth = 0.08;

/// A mesh taken into the container's frame, so the renderer needs one level of nodes.
struct PlacedMesh {
  Mesh mesh;
  /// The stem's own or below it: it moves with a press.
  bool moves = false;
  /// Strictly below the stem: it takes the profile's stem colour.
  bool painted = false;
};

/// Every mesh below `container`, positions and normals in the container's frame, depth first.
std::vector<PlacedMesh> placeMeshes(const SceneNode& container);
/// A press's move of the stem in its parent's frame, seen in the container's frame; zero without
/// a stem.
Vec3 stemPress(const SceneNode& container);

enum class Press { None, Stem, Model };

/// One view's memory of what it loaded, painted and pressed.
class SwitchCoordinator {
 public:
  /// After a load: whether a model and a stem exist, and the rest height of the pressed node.
  void loaded(std::string_view kind, bool model, bool stem, double restY);
  /// After a failed load: only the kind and the colour are reset.
  void failed(std::string_view kind);
  bool needsLoad(std::string_view kind) const { return kind != kind_; }

  /// True when the stem must be painted for `id` (and remembers it).
  bool paint(std::string_view id);
  /// What a pulse value presses: nothing when it is the last one, motion is reduced or nothing is
  /// loaded. The press restarts from `restY()`.
  Press pulse(int64_t value, bool reducedMotion);

  double restY() const { return restY_; }
  const std::string& colorID() const { return colorID_; }

 private:
  std::string kind_;
  int64_t pulse_ = 0;
  bool model_ = false;
  bool stem_ = false;
  double restY_ = 0;
  std::string colorID_;
};

/// The stem colour of a profile; ids outside the table get the fallback profile's.
Rgba stemColor(std::string_view profileID);

}  // namespace plinkhaven::ui
