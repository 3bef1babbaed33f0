#include "ui/overlays/SwitchScene.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace plinkhaven::ui {
namespace {

SceneNode named(std::string name, std::vector<SceneNode> children = {}) {
  SceneNode node;
  node.name = std::move(name);
  node.children = std::move(children);
  return node;
}

std::vector<std::string> childNames(const SceneNode& node) {
  std::vector<std::string> names;
  for (const SceneNode& child : node.children) names.push_back(child.name);
  return names;
}

void expectNear(const Vec3& actual, const Vec3& expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(SwitchScene, PruningKeepsThePartsUnderRootNodeOnly) {
  SceneNode withRoot =
      named("", {named("Wrapper", {named("RootNode", {named("Mid_Switch_PCB_LED"), named(""), named("Label"),
                                                      named("Mid_Wire_PCB_LED")})}),
                 named("Beside")});
  prunePartsOf(withRoot);
  EXPECT_EQ(childNames(*withRoot.find("RootNode")),
            (std::vector<std::string>{"Mid_Switch_PCB_LED", "Mid_Wire_PCB_LED"}));
  EXPECT_NE(withRoot.find("Beside"), nullptr) << "only RootNode's own children are pruned";

  SceneNode withoutRoot = named("", {named("Label"), named(""), named("Mid_Top_PCB_LED")});
  prunePartsOf(withoutRoot);
  EXPECT_EQ(withoutRoot.children.size(), 3u);
}

TEST(SwitchScene, FitScalesTheLargestExtentToFourAndCentres) {
  Bounds box;
  box.add(Vec3{1, -1, 0});
  box.add(Vec3{3, 7, 0.5});
  const Fit fit = fitModel(box);
  EXPECT_DOUBLE_EQ(fit.scale, 0.5);
  expectNear(fit.position, {-1, -1.5, -0.125});
  expectNear(fit.extent, {1, 4, 0.25});

  Bounds point;
  point.add(Vec3{2, 2, 2});
  EXPECT_DOUBLE_EQ(fitModel(point).scale, 1);
  EXPECT_DOUBLE_EQ(fitModel(Bounds{}).scale, 1);
}

TEST(SwitchScene, BoundsFollowChildTransforms) {
  SceneNode child;
  child.scale = {2, 2, 2};
  child.position = {10, 0, 0};
  child.meshes.push_back(Mesh{{-1, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1, 0}, {}, {}});
  SceneNode parent;
  parent.children.push_back(child);
  const Bounds box = parent.bounds();
  expectNear(box.min, {8, 0, 0});
  expectNear(box.max, {12, 2, 2});
}

TEST(SwitchScene, MeshesArePlacedInTheContainersFrame) {
  const auto meshAt = [](Vec3 p, Vec3 n) {
    return Mesh{{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z),
                 static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)},
                {0},
                {}};
  };
  SceneNode cap = named("Cap");
  cap.meshes.push_back(meshAt({1, 0, 0}, {1, 0, 0}));
  SceneNode stem = named("Mid_Switch_PCB_LED", {cap});
  stem.position = {1, 0, 0};
  stem.rotation = {0, std::sin(M_PI / 4), 0, std::cos(M_PI / 4)};  // a quarter turn about Y
  stem.meshes.push_back(meshAt({0, 0, 0}, {0, 1, 0}));
  SceneNode housing = named("Mid_Top_PCB_LED");
  housing.scale = {2, 1, 1};
  housing.meshes.push_back(meshAt({1, 1, 0}, {1, 1, 0}));
  SceneNode root = named("RootNode", {stem, housing});
  root.position = {0, 1, 0};
  root.scale = {2, 2, 2};
  const SceneNode container = named("", {root});

  const std::vector<PlacedMesh> placed = placeMeshes(container);
  ASSERT_EQ(placed.size(), 3u);
  const auto position = [](const PlacedMesh& m) {
    return Vec3{m.mesh.vertices[0], m.mesh.vertices[1], m.mesh.vertices[2]};
  };
  const auto normal = [](const PlacedMesh& m) {
    return Vec3{m.mesh.vertices[3], m.mesh.vertices[4], m.mesh.vertices[5]};
  };
  // The stem's own mesh moves but keeps its colour; its child's is painted too.
  EXPECT_TRUE(placed[0].moves);
  EXPECT_FALSE(placed[0].painted);
  expectNear(position(placed[0]), {2, 1, 0}, 1e-6);
  EXPECT_TRUE(placed[1].moves);
  EXPECT_TRUE(placed[1].painted);
  expectNear(position(placed[1]), {2, 1, -2}, 1e-6);
  expectNear(normal(placed[1]), {0, 0, -1}, 1e-6);
  EXPECT_FALSE(placed[2].moves);
  EXPECT_FALSE(placed[2].painted);
  expectNear(position(placed[2]), {4, 3, 0}, 1e-6);
  // A stretched node bends its normals the other way, and they stay unit length.
  expectNear(normal(placed[2]), {1 / std::sqrt(5.0), 2 / std::sqrt(5.0), 0}, 1e-6);

  // The press is made in the stem's parent, whose scale doubles it; the stem's own turn does not count.
  expectNear(stemPress(container), {0, -0.16, 0});
  expectNear(stemPress(named("", {named("RootNode", {housing})})), {0, 0, 0});
}

TEST(SwitchScene, CameraSitsAtTheFitDistanceAndLooksAtItsTarget) {
  const Vec3 extent{2, 4, 1};
  const double d = std::max(2 / 0.4251131233400442, 4 / 0.4251131233400442);
  const Pose camera = cameraPose(extent, 1);
  expectNear(camera.position, {-0.1, 4.8, 0.45 * (1 + 1.18 * d)});
  const Vec3 forward = rotate(camera.rotation, {0, 0, -1});
  const Vec3 toTarget{-camera.position.x, 0.4 - camera.position.y, -camera.position.z};
  const double length =
      std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y + toTarget.z * toTarget.z);
  expectNear(forward, {toTarget.x / length, toTarget.y / length, toTarget.z / length});

  const Pose light = lightPose();
  expectNear(rotate(light.rotation, {0, 0, -1}), {0, -8 / std::sqrt(80.0), -4 / std::sqrt(80.0)});
  // Straight down still gives a rotation.
  expectNear(rotate(lookAt({0, 5, 0}, {0, 0, 0}), {0, 0, -1}), {0, -1, 0});

  EXPECT_DOUBLE_EQ(fitAspect(380, 170), 380.0 / 170);
  EXPECT_DOUBLE_EQ(fitAspect(100, 0.5), 100);
  EXPECT_DOUBLE_EQ(fitAspect(50, 100), 1);
}

TEST(SwitchScene, PivotTurnsAboutZThenYThenX) {
  const Vec3 angles{-0.08, 0.24, -0.12};
  const Vec3 p{1, 2, 3};
  auto about = [](Vec3 axis, double angle) {
    return Quat{axis.x * std::sin(angle / 2), axis.y * std::sin(angle / 2), axis.z * std::sin(angle / 2),
                std::cos(angle / 2)};
  };
  const Vec3 stepwise = rotate(about({1, 0, 0}, angles.x),
                               rotate(about({0, 1, 0}, angles.y), rotate(about({0, 0, 1}, angles.z), p)));
  expectNear(rotate(pivotRotation(), p), stepwise);
}

TEST(SwitchScene, PaintingAndPulses) {
  SwitchCoordinator view;
  EXPECT_FALSE(view.paint("lizard")) << "no stem before a load";
  EXPECT_EQ(view.pulse(1, false), Press::None) << "no model";

  view.loaded("switch", true, true, 0.3);
  EXPECT_TRUE(view.paint("lizard"));
  EXPECT_FALSE(view.paint("lizard"));
  EXPECT_TRUE(view.paint("unknown"));
  EXPECT_EQ(view.colorID(), "unknown");

  EXPECT_EQ(view.pulse(1, false), Press::None) << "already seen";
  EXPECT_EQ(view.pulse(2, false), Press::Stem);
  EXPECT_EQ(view.pulse(3, false), Press::Stem) << "a second pulse restarts";
  EXPECT_DOUBLE_EQ(view.restY(), 0.3);
  EXPECT_EQ(view.pulse(4, true), Press::None) << "reduced motion";
  EXPECT_EQ(view.pulse(4, false), Press::None) << "reduced motion still stored the pulse";

  view.loaded("switch", true, false, 0);
  EXPECT_EQ(view.colorID(), "");
  EXPECT_FALSE(view.paint("lizard"));
  EXPECT_EQ(view.colorID(), "") << "no stem leaves the colour id alone";
  EXPECT_EQ(view.pulse(5, false), Press::Model);
  EXPECT_FALSE(view.needsLoad("switch"));
  EXPECT_TRUE(view.needsLoad("keycap"));
}

TEST(SwitchScene, StemColours) {
  EXPECT_EQ(stemColor("akko-clicky-pink"), (Rgba{0.93, 0.45, 0.62, 1}));
  EXPECT_EQ(stemColor("lizard"), (Rgba{0.45, 0.75, 0.3, 1}));
  EXPECT_EQ(stemColor("no-such-switch"), (Rgba{0.78, 0.28, 0.28, 1}));
}

}  // namespace
}  // namespace plinkhaven::ui
