#include "ui/overlays/GlbReader.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "modelgen/SwitchModel.hpp"
#include "ui/overlays/SwitchScene.hpp"

namespace plinkhaven::ui {
namespace {

void putWord(std::string& bytes, size_t at, uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); }

// A one-triangle file whose accessor and header fields a case can spoil.
std::string triangleFile(const std::string& accessor,
                         const std::string& node = R"({"mesh":0,"name":"Tri"})") {
  std::string json =
      R"({"accessors":[)" + accessor +
      R"(],"bufferViews":[{"buffer":0,"byteLength":36}],)"
      R"("buffers":[{"byteLength":36}],"meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],)"
      R"("nodes":[)" +
      node + R"(],"scenes":[{"nodes":[0]}]})";
  while (json.size() % 4) json.push_back(' ');
  std::string bytes(12, '\0');
  bytes += std::string(8, '\0') + json + std::string(8, '\0') + std::string(36, '\0');
  putWord(bytes, 0, 0x46546C67);
  putWord(bytes, 4, 2);
  putWord(bytes, 8, static_cast<uint32_t>(bytes.size()));
  putWord(bytes, 12, static_cast<uint32_t>(json.size()));
  putWord(bytes, 16, 0x4E4F534A);
  putWord(bytes, 20 + json.size(), 36);
  putWord(bytes, 24 + json.size(), 0x004E4942);
  return bytes;
}

TEST(GlbReader, TheGeneratedSwitchLoadsBackAndPrunesToFiveParts) {
  const std::string bytes = modelgen::switchModelGlb();
  EXPECT_EQ(bytes, modelgen::switchModelGlb());
  auto scene = readGlb(bytes);
  ASSERT_TRUE(scene.ok()) << scene.error();
  SceneNode& root = *scene.value().find("RootNode");
  EXPECT_EQ(root.children.size(), 6u);
  prunePartsOf(scene.value());
  ASSERT_EQ(root.children.size(), 5u);
  for (size_t i = 0; i < kSwitchParts.size(); ++i) EXPECT_EQ(root.children[i].name, kSwitchParts[i]);

  const SceneNode* stem = scene.value().find(std::string(kStemPart));
  ASSERT_NE(stem, nullptr);
  ASSERT_EQ(stem->children.size(), 1u) << "the mesh sits in a child of its part";
  const Mesh& mesh = stem->children[0].meshes.at(0);
  EXPECT_EQ(mesh.indices.size() % 3, 0u);
  EXPECT_GT(mesh.vertexCount(), 0u);
  // In centimetres, the press's depth a short dip: upright, pin tips to cross, 1.71 tall.
  EXPECT_NE(root.rotation, Quat{}) << "the switch stands turned in its file";
  root.rotation = {};
  const Bounds box = scene.value().bounds();
  EXPECT_NEAR(box.max.y - box.min.y, 1.71, 0.01);
}

TEST(GlbReader, AMatrixNodeSplitsIntoPositionRotationAndScale) {
  const std::string accessor = R"({"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"})";
  // A quarter turn about z, scaled by 2, moved to (1, 2, 3).
  auto scene =
      readGlb(triangleFile(accessor, R"({"matrix":[0,2,0,0, -2,0,0,0, 0,0,2,0, 1,2,3,1],"mesh":0})"));
  ASSERT_TRUE(scene.ok()) << scene.error();
  const SceneNode& node = scene.value().children.at(0);
  EXPECT_EQ(node.position, (Vec3{1, 2, 3}));
  EXPECT_EQ(node.scale, (Vec3{2, 2, 2}));
  const Vec3 x = rotate(node.rotation, {1, 0, 0});
  EXPECT_NEAR(x.x, 0, 1e-12);
  EXPECT_NEAR(x.y, 1, 1e-12);
  EXPECT_NEAR(x.z, 0, 1e-12);
}

TEST(GlbReader, DamagedFilesFailWithAReason) {
  const std::string good = R"({"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"})";
  ASSERT_TRUE(readGlb(triangleFile(good)).ok());

  std::string badMagic = triangleFile(good);
  badMagic[0] = 'x';
  std::string longer = triangleFile(good);
  putWord(longer, 8, static_cast<uint32_t>(longer.size() + 4));
  const std::string generated = modelgen::switchModelGlb();
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"bad magic", badMagic},
      {"truncated", generated.substr(0, generated.size() - 10)},
      {"header longer than the file", longer},
      {"empty", ""},
      {"accessor past its view",
       triangleFile(R"({"bufferView":0,"componentType":5126,"count":4,"type":"VEC3"})")},
      {"offset past its view",
       triangleFile(R"({"bufferView":0,"byteOffset":4,"componentType":5126,"count":3,"type":"VEC3"})")},
      {"huge count",
       triangleFile(R"({"bufferView":0,"componentType":5126,"count":4294967295,"type":"VEC3"})")},
      {"view out of range", triangleFile(R"({"bufferView":7,"componentType":5126,"count":3,"type":"VEC3"})")},
      {"wrong type", triangleFile(R"({"bufferView":0,"componentType":5126,"count":3,"type":"VEC2"})")},
  };
  for (const Case& c : cases) {
    auto result = readGlb(c.bytes);
    EXPECT_FALSE(result.ok()) << c.what;
    if (!result.ok()) {
      EXPECT_FALSE(result.error().empty()) << c.what;
    }
  }
}

}  // namespace
}  // namespace plinkhaven::ui
