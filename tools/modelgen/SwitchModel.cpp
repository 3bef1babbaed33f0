#include "modelgen/SwitchModel.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

namespace plinkhaven::modelgen {
namespace {

using nlohmann::json;

struct V3 {
  float x, y, z;
};

struct Shape {
  std::vector<V3> positions;
  std::vector<V3> normals;
  std::vector<uint16_t> indices;

  // One flat face, corners counter-clockwise seen from outside.
  void quad(V3 a, V3 b, V3 c, V3 d, V3 normal) {
    const auto base = static_cast<uint16_t>(positions.size());
    for (V3 p : {a, b, c, d}) {
      positions.push_back(p);
      normals.push_back(normal);
    }
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(base + i));
  }

  void box(V3 lo, V3 hi) {
    quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {0, 0, 1});
    quad({hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {0, 0, -1});
    quad({hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {1, 0, 0});
    quad({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {-1, 0, 0});
    quad({lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, {0, 1, 0});
    quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {0, -1, 0});
  }

  // A vertical prism of `sides` faces around the y axis, open at both ends (a spring's coil).
  void ring(float radius, float y0, float y1, int sides) {
    for (int i = 0; i < sides; ++i) {
      const double a0 = 2 * std::numbers::pi * i / sides;
      const double a1 = 2 * std::numbers::pi * (i + 1) / sides;
      const double am = (a0 + a1) / 2;
      const V3 p0{static_cast<float>(radius * std::cos(a0)), y0, static_cast<float>(radius * std::sin(a0))};
      const V3 p1{static_cast<float>(radius * std::cos(a1)), y0, static_cast<float>(radius * std::sin(a1))};
      const V3 n{static_cast<float>(std::cos(am)), 0, static_cast<float>(std::sin(am))};
      quad(p1, p0, {p0.x, y1, p0.z}, {p1.x, y1, p1.z}, n);
    }
  }
};

struct Part {
  const char* name;
  Shape shape;
  std::array<double, 4> color;
};

std::vector<Part> parts() {
  std::vector<Part> out;
  Shape bottom;
  bottom.box({-0.78f, 0.0f, -0.78f}, {0.78f, 0.42f, 0.78f});
  bottom.box({-0.2f, -0.22f, -0.2f}, {0.2f, 0.0f, 0.2f});  // the centre post
  out.push_back({"Mid_Bottom_PCB_LED", bottom, {0.13, 0.13, 0.15, 1}});

  Shape top;
  top.box({-0.75f, 0.42f, -0.75f}, {0.75f, 0.62f, 0.75f});
  top.box({-0.55f, 0.62f, -0.55f}, {0.55f, 0.9f, 0.55f});
  out.push_back({"Mid_Top_PCB_LED", top, {0.72, 0.74, 0.78, 1}});

  Shape spring;
  for (int turn = 0; turn < 5; ++turn) {
    const float y = 0.2f + 0.14f * static_cast<float>(turn);
    spring.ring(0.26f, y, y + 0.05f, 12);
  }
  out.push_back({"Mid_Spring_PCB_LED", spring, {0.8, 0.8, 0.82, 1}});

  Shape stem;
  stem.box({-0.32f, 0.55f, -0.32f}, {0.32f, 1.1f, 0.32f});
  stem.box({-0.2f, 1.1f, -0.05f}, {0.2f, 1.58f, 0.05f});  // the cross, one bar
  stem.box({-0.05f, 1.1f, -0.2f}, {0.05f, 1.58f, 0.2f});  // and the other
  out.push_back({"Mid_Switch_PCB_LED", stem, {0.78, 0.28, 0.28, 1}});

  Shape wire;
  wire.box({-0.42f, -0.3f, 0.28f}, {-0.36f, 0.0f, 0.34f});
  wire.box({0.28f, -0.3f, -0.34f}, {0.34f, 0.0f, -0.28f});
  out.push_back({"Mid_Wire_PCB_LED", wire, {0.85, 0.66, 0.25, 1}});

  Shape label;
  label.box({0.9f, 0.0f, -0.1f}, {1.3f, 0.05f, 0.1f});
  out.push_back({"Label_Packaging", label, {1, 1, 1, 1}});
  return out;
}

void append(std::string& bin, const void* data, size_t bytes) {
  bin.append(static_cast<const char*>(data), bytes);
  while (bin.size() % 4 != 0) bin.push_back('\0');
}

void putWord(std::string& out, uint32_t value) {
  char bytes[4];
  std::memcpy(bytes, &value, 4);
  out.append(bytes, 4);
}

}  // namespace

std::string switchModelGlb() {
  std::string bin;
  json nodes = json::array();
  json meshes = json::array();
  json materials = json::array();
  json accessors = json::array();
  json views = json::array();
  json rootChildren = json::array();
  nodes.push_back({{"name", "RootNode"}});

  auto view = [&](const void* data, size_t bytes, int target) {
    views.push_back({{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", bytes}, {"target", target}});
    append(bin, data, bytes);
    return views.size() - 1;
  };

  for (const Part& part : parts()) {
    const Shape& shape = part.shape;
    V3 lo = shape.positions.front();
    V3 hi = lo;
    for (V3 p : shape.positions) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const size_t count = shape.positions.size();
    const size_t positions = view(shape.positions.data(), count * sizeof(V3), 34962);
    accessors.push_back({{"bufferView", positions},
                         {"componentType", 5126},
                         {"count", count},
                         {"type", "VEC3"},
                         {"min", {lo.x, lo.y, lo.z}},
                         {"max", {hi.x, hi.y, hi.z}}});
    const size_t normals = view(shape.normals.data(), count * sizeof(V3), 34962);
    accessors.push_back(
        {{"bufferView", normals}, {"componentType", 5126}, {"count", count}, {"type", "VEC3"}});
    const size_t indices = view(shape.indices.data(), shape.indices.size() * 2, 34963);
    accessors.push_back({{"bufferView", indices},
                         {"componentType", 5123},
                         {"count", shape.indices.size()},
                         {"type", "SCALAR"}});
    materials.push_back(
        {{"name", std::string(part.name) + "_Material"},
         {"pbrMetallicRoughness",
          {{"baseColorFactor", part.color}, {"metallicFactor", 0.0}, {"roughnessFactor", 0.6}}}});
    const size_t a = accessors.size();
    meshes.push_back({{"name", part.name},
                      {"primitives",
                       {{{"attributes", {{"POSITION", a - 3}, {"NORMAL", a - 2}}},
                         {"indices", a - 1},
                         {"material", materials.size() - 1},
                         {"mode", 4}}}}});
    nodes.push_back({{"name", std::string(part.name) + "_Mesh"}, {"mesh", meshes.size() - 1}});
    const size_t meshNode = nodes.size() - 1;
    nodes.push_back({{"name", part.name}, {"children", {meshNode}}});
    rootChildren.push_back(nodes.size() - 1);
  }
  nodes[0]["children"] = rootChildren;

  const json document = {
      {"accessors", accessors},
      {"asset", {{"generator", "plinkhaven modelgen"}, {"version", "2.0"}}},
      {"bufferViews", views},
      {"buffers", {{{"byteLength", bin.size()}}}},
      {"materials", materials},
      {"meshes", meshes},
      {"nodes", nodes},
      {"scene", 0},
      {"scenes", {{{"nodes", {0}}}}},
  };
  std::string text = document.dump();
  while (text.size() % 4 != 0) text.push_back(' ');

  std::string out;
  putWord(out, 0x46546C67);
  putWord(out, 2);
  putWord(out, static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
  putWord(out, static_cast<uint32_t>(text.size()));
  putWord(out, 0x4E4F534A);
  out += text;
  putWord(out, static_cast<uint32_t>(bin.size()));
  putWord(out, 0x004E4942);
  out += bin;
  return out;
}

}  // namespace plinkhaven::modelgen
