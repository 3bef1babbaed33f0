#include "modelgen/SwitchModel.hpp"

#include "modelgen/MeshBuilder.hpp"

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

constexpr float kCentimetre = 0.1f;
// Radians about x (then) about y.
constexpr double kLeanBack = -0.14;
constexpr double kTurn = 0.55;

/// One primitive of a part: a shape in one material.
struct Piece {
  Shape shape;
  std::array<double, 4> color;
};

struct Part {
  const char* name;
  std::vector<Piece> pieces;
};

constexpr std::array<double, 4> kDarkPlastic{0.27, 0.28, 0.31, 1};
// Light and see-through where the viewer blends, so the spring and the stem show inside.
constexpr std::array<double, 4> kClearPlastic{0.9, 0.92, 0.95, 0.55};
constexpr std::array<double, 4> kLens{0.32, 0.34, 0.38, 1};
constexpr std::array<double, 4> kTin{0.8, 0.78, 0.74, 1};
constexpr std::array<double, 4> kSteel{0.84, 0.85, 0.88, 1};
constexpr std::array<double, 4> kBrass{0.87, 0.68, 0.32, 1};

// In millimetres, the circuit board at y = 0, the front towards +z. Written in centimetres.
std::vector<Part> parts() {
  std::vector<Part> out;

  Shape housing;
  const Outline base = roundedRect(7.8f, 7.8f, 1.6f, 1);
  const Outline foot = roundedRect(7.0f, 7.0f, 1.2f, 1);
  const Outline rim = roundedRect(7.45f, 7.45f, 1.4f, 1);
  housing.band(foot, 0.0f, base, 0.8f, 0, 0, false);
  housing.band(base, 0.8f, base, 4.6f, 0, 0, false);
  housing.band(base, 4.6f, rim, 5.0f, 0, 0, false);
  housing.cap(foot, 0.0f, 0, 0, false);
  housing.cap(rim, 5.0f, 0, 0, true);
  const Outline post = roundedRect(2.0f, 2.0f, 2.0f, 6);
  const Outline postTip = roundedRect(1.5f, 1.5f, 1.5f, 6);
  housing.band(post, -2.3f, post, 0.0f, 0, 0, true);
  housing.band(postTip, -2.6f, post, -2.3f, 0, 0, true);
  housing.cap(postTip, -2.6f, 0, 0, false);
  Shape pins;
  const Outline pin = roundedRect(0.5f, 0.5f, 0.5f, 3);
  const Outline pinTip = roundedRect(0.2f, 0.2f, 0.2f, 3);
  for (const auto& [x, z] : {std::pair{-6.0f, -3.0f}, std::pair{3.0f, 6.0f}}) {
    pins.band(pin, -2.3f, pin, 0.0f, x, z, true);
    pins.band(pinTip, -2.7f, pin, -2.3f, x, z, true);
    pins.cap(pinTip, -2.7f, x, z, false);
  }
  out.push_back({"Mid_Bottom_PCB_LED", {{housing, kDarkPlastic}, {pins, kTin}}});

  Shape top;
  const Outline flange = roundedRect(7.5f, 7.5f, 1.0f, 4);
  const Outline shoulder = roundedRect(7.0f, 7.0f, 1.3f, 4);
  const Outline crown = roundedRect(5.6f, 5.6f, 1.5f, 4);
  const Outline opening = roundedRect(3.3f, 3.3f, 0.9f, 4);
  top.band(flange, 5.0f, flange, 5.7f, 0, 0, false);
  top.cap(flange, 5.0f, 0, 0, false);
  top.ring(flange, shoulder, 5.7f, 0, 0);
  top.band(shoulder, 5.7f, crown, 11.0f, 0, 0, true);
  top.ring(crown, opening, 11.0f, 0, 0);
  top.band(opening, 10.2f, opening, 11.0f, 0, 0, false, true);
  Shape window;
  window.prism(roundedRect(2.2f, 0.7f, 0.2f, 2), 10.9f, 11.12f, 0, 4.45f, false);
  out.push_back({"Mid_Top_PCB_LED", {{top, kClearPlastic}, {window, kLens}}});

  Shape spring;
  spring.coil(2.3f, 0.3f, 2.2f, 8.2f, 6.5f, 28, 8);
  out.push_back({"Mid_Spring_PCB_LED", {{spring, kSteel}}});

  Shape stem;
  stem.prism(roundedRect(1.15f, 1.15f, 1.15f, 6), 3.6f, 8.2f, 0, 0, true);
  stem.prism(roundedRect(4.3f, 1.3f, 0.3f, 1), 8.2f, 9.8f, 0, 0, false);
  stem.prism(roundedRect(2.9f, 2.9f, 0.6f, 3), 8.2f, 11.6f, 0, 0, false);
  stem.prism(roundedRect(2.2f, 0.5f, 0.0f, 0), 11.6f, 14.4f, 0, 0, false);
  stem.prism(roundedRect(0.5f, 2.2f, 0.0f, 0), 11.6f, 14.4f, 0, 0, false);
  out.push_back({"Mid_Switch_PCB_LED", {{stem, {0.78, 0.28, 0.28, 1}}}});

  // The contact leaves at the back: a straight fixed leaf and a bent moving one against it.
  Shape wire;
  wire.prism(roundedRect(1.3f, 0.13f, 0.0f, 0), 3.0f, 8.6f, -3.3f, -5.6f, false);
  const Outline leaf = roundedRect(1.1f, 0.12f, 0.0f, 0);
  wire.band(leaf, 3.0f, leaf, 6.0f, -3.3f, -5.2f, false);
  wire.band(leaf, 6.0f, leaf, 8.2f, -3.3f, -5.2f, false);
  out.push_back({"Mid_Wire_PCB_LED", {{wire, kBrass}}});

  Shape label;
  label.prism(roundedRect(2.0f, 1.0f, 0.0f, 0), 0.0f, 0.5f, 11.0f, 0, false);
  out.push_back({"Label_Packaging", {{label, {1, 1, 1, 1}}}});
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
  // Turned and leant back in its own file, so that the view's fixed camera, which looks from well
  // above, sees a corner of the switch from a little above and has room for all of it.
  const double sx = std::sin(kLeanBack / 2);
  const double cx = std::cos(kLeanBack / 2);
  const double sy = std::sin(kTurn / 2);
  const double cy = std::cos(kTurn / 2);
  nodes.push_back({{"name", "RootNode"}, {"rotation", {sx * cy, cx * sy, sx * sy, cx * cy}}});

  auto view = [&](const void* data, size_t bytes, int target) {
    views.push_back({{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", bytes}, {"target", target}});
    append(bin, data, bytes);
    return views.size() - 1;
  };

  for (const Part& part : parts()) {
    json primitives = json::array();
    for (const Piece& piece : part.pieces) {
      std::vector<V3> centimetres;
      for (V3 p : piece.shape.positions)
        centimetres.push_back({p.x * kCentimetre, p.y * kCentimetre, p.z * kCentimetre});
      V3 lo = centimetres.front();
      V3 hi = lo;
      for (V3 p : centimetres) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      }
      const size_t count = centimetres.size();
      const size_t positions = view(centimetres.data(), count * sizeof(V3), 34962);
      accessors.push_back({{"bufferView", positions},
                           {"componentType", 5126},
                           {"count", count},
                           {"type", "VEC3"},
                           {"min", {lo.x, lo.y, lo.z}},
                           {"max", {hi.x, hi.y, hi.z}}});
      const size_t normals = view(piece.shape.normals.data(), count * sizeof(V3), 34962);
      accessors.push_back(
          {{"bufferView", normals}, {"componentType", 5126}, {"count", count}, {"type", "VEC3"}});
      const std::vector<uint16_t>& list = piece.shape.indices;
      const size_t indices = view(list.data(), list.size() * 2, 34963);
      accessors.push_back(
          {{"bufferView", indices}, {"componentType", 5123}, {"count", list.size()}, {"type", "SCALAR"}});
      json material = {
          {"name", std::string(part.name) + "_Material" + std::to_string(primitives.size())},
          {"pbrMetallicRoughness",
           {{"baseColorFactor", piece.color}, {"metallicFactor", 0.0}, {"roughnessFactor", 0.6}}}};
      if (piece.color[3] < 1) material["alphaMode"] = "BLEND";
      materials.push_back(material);
      const size_t a = accessors.size();
      primitives.push_back({{"attributes", {{"POSITION", a - 3}, {"NORMAL", a - 2}}},
                            {"indices", a - 1},
                            {"material", materials.size() - 1},
                            {"mode", 4}});
    }
    meshes.push_back({{"name", part.name}, {"primitives", primitives}});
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
