#include "ui/overlays/GlbReader.hpp"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "settings/SafeFiles.hpp"
#include "settings/StrictJson.hpp"

namespace plinkhaven::ui {
namespace {

using nlohmann::json;
using StrictJson::ObjectReader;

constexpr uint32_t kMagic = 0x46546C67;  // "glTF"
constexpr uint32_t kJsonChunk = 0x4E4F534A;
constexpr uint32_t kBinChunk = 0x004E4942;
constexpr uint64_t kMaxJsonBytes = 1 << 20;
constexpr int kMaxDepth = 32;
constexpr int kMaxNodeDepth = 64;

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

uint32_t word(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

class Reader {
 public:
  Reader(const json& document, std::string_view bin) : document_(document), bin_(bin) {}

  SceneNode scene() {
    SceneNode root;
    const ObjectReader top(document_, "");
    const json* nodes = top.optional("nodes");
    nodeCount_ = nodes && nodes->is_array() ? nodes->size() : 0;
    std::vector<size_t> roots;
    if (const json* scenes = top.optional("scenes"); scenes && scenes->is_array() && !scenes->empty()) {
      const json* which = top.optional("scene");
      const uint64_t index = which ? StrictJson::readUInt64(*which, "/scene") : 0;
      if (index >= scenes->size()) throw Failure("scene out of range");
      const ObjectReader scene((*scenes)[index], "/scenes/" + std::to_string(index));
      if (const json* list = scene.optional("nodes"))
        roots = indices(*list, scene.pathOf("nodes"), nodeCount_);
    }
    for (size_t index : roots) root.children.push_back(node(index, 0));
    return root;
  }

 private:
  static std::vector<size_t> indices(const json& list, const std::string& path, size_t limit) {
    if (!list.is_array()) throw Failure(path + " is not a list");
    std::vector<size_t> out;
    for (size_t i = 0; i < list.size(); ++i) {
      const uint64_t value = StrictJson::readUInt64(list[i], path + "/" + std::to_string(i));
      if (value >= limit) throw Failure(path + " out of range");
      out.push_back(static_cast<size_t>(value));
    }
    return out;
  }

  static std::vector<double> numbers(const json& list, const std::string& path, size_t count) {
    if (!list.is_array() || list.size() != count)
      throw Failure(path + " needs " + std::to_string(count) + " numbers");
    std::vector<double> out;
    for (size_t i = 0; i < count; ++i) out.push_back(StrictJson::readReal(list[i], path));
    return out;
  }

  const json& item(const char* kind, size_t index) const {
    const json* list = ObjectReader(document_, "").optional(kind);
    if (!list || !list->is_array() || index >= list->size())
      throw Failure(std::string(kind) + " " + std::to_string(index) + " missing");
    return (*list)[index];
  }

  SceneNode node(size_t index, int depth) {
    if (depth > kMaxNodeDepth) throw Failure("nodes nested too deeply or in a cycle");
    const std::string path = "/nodes/" + std::to_string(index);
    const ObjectReader in(item("nodes", index), path);
    SceneNode out;
    out.name = in.optionalText("name").value_or("");
    if (const json* matrix = in.optional("matrix")) {
      setMatrix(out, numbers(*matrix, in.pathOf("matrix"), 16));
    } else {
      if (const json* t = in.optional("translation")) {
        const auto v = numbers(*t, in.pathOf("translation"), 3);
        out.position = {v[0], v[1], v[2]};
      }
      if (const json* r = in.optional("rotation")) {
        const auto v = numbers(*r, in.pathOf("rotation"), 4);
        out.rotation = {v[0], v[1], v[2], v[3]};
      }
      if (const json* s = in.optional("scale")) {
        const auto v = numbers(*s, in.pathOf("scale"), 3);
        out.scale = {v[0], v[1], v[2]};
      }
    }
    if (const json* mesh = in.optional("mesh"))
      meshes(static_cast<size_t>(StrictJson::readUInt64(*mesh, in.pathOf("mesh"))), out.meshes);
    if (const json* children = in.optional("children"))
      for (size_t child : indices(*children, in.pathOf("children"), nodeCount_))
        out.children.push_back(node(child, depth + 1));
    return out;
  }

  // Column-major, without shear: the columns' lengths are the scale.
  static void setMatrix(SceneNode& out, const std::vector<double>& m) {
    out.position = {m[12], m[13], m[14]};
    const double sx = std::hypot(m[0], m[1], m[2]);
    const double sy = std::hypot(m[4], m[5], m[6]);
    const double sz = std::hypot(m[8], m[9], m[10]);
    if (sx == 0 || sy == 0 || sz == 0) throw Failure("matrix with zero scale");
    out.scale = {sx, sy, sz};
    out.rotation = fromColumns({m[0] / sx, m[1] / sx, m[2] / sx}, {m[4] / sy, m[5] / sy, m[6] / sy},
                               {m[8] / sz, m[9] / sz, m[10] / sz});
  }

  void meshes(size_t index, std::vector<Mesh>& out) {
    const std::string path = "/meshes/" + std::to_string(index);
    const ObjectReader mesh(item("meshes", index), path);
    const json& primitives = mesh.required("primitives");
    if (!primitives.is_array()) throw Failure(path + "/primitives is not a list");
    for (size_t p = 0; p < primitives.size(); ++p) {
      const ObjectReader primitive(primitives[p], mesh.pathOf("primitives") + "/" + std::to_string(p));
      if (const json* mode = primitive.optional("mode"); mode && StrictJson::readUInt64(*mode, "mode") != 4)
        throw Failure(primitive.path() + " is not a triangle list");
      const ObjectReader attributes(primitive.required("attributes"), primitive.pathOf("attributes"));
      const std::vector<float> positions = floats(attributes.uint64("POSITION"));
      const json* normalsIndex = attributes.optional("NORMAL");
      const std::vector<float> normals =
          normalsIndex ? floats(StrictJson::readUInt64(*normalsIndex, "NORMAL")) : std::vector<float>();
      if (normalsIndex && normals.size() != positions.size())
        throw Failure(primitive.path() + " normals do not match");
      Mesh result;
      const size_t count = positions.size() / 3;
      result.vertices.reserve(count * 6);
      for (size_t v = 0; v < count; ++v) {
        for (int c = 0; c < 3; ++c) result.vertices.push_back(positions[v * 3 + c]);
        for (int c = 0; c < 3; ++c)
          result.vertices.push_back(normals.empty() ? (c == 1 ? 1.f : 0.f) : normals[v * 3 + c]);
      }
      if (const json* i = primitive.optional("indices")) {
        result.indices = indexList(StrictJson::readUInt64(*i, "indices"));
      } else {
        for (uint32_t v = 0; v < count; ++v) result.indices.push_back(v);
      }
      if (result.indices.size() % 3 != 0) throw Failure(primitive.path() + " is not whole triangles");
      for (uint32_t v : result.indices)
        if (v >= count) throw Failure(primitive.path() + " index out of range");
      if (const json* material = primitive.optional("material"))
        result.color = color(StrictJson::readUInt64(*material, "material"));
      out.push_back(std::move(result));
    }
  }

  Rgba color(uint64_t index) {
    const ObjectReader material(item("materials", index), "/materials/" + std::to_string(index));
    const json* pbr = material.optional("pbrMetallicRoughness");
    if (!pbr) return {};
    const json* factor =
        ObjectReader(*pbr, material.pathOf("pbrMetallicRoughness")).optional("baseColorFactor");
    if (!factor) return {};
    const auto v = numbers(*factor, "baseColorFactor", 4);
    return {v[0], v[1], v[2], v[3]};
  }

  struct View {
    const char* data;
    size_t stride;
    size_t count;
  };

  // The accessor's elements, each checked to lie inside its buffer view.
  View access(uint64_t index, int wantedComponents, std::initializer_list<int> types, int& componentType) {
    const std::string path = "/accessors/" + std::to_string(index);
    const ObjectReader accessor(item("accessors", index), path);
    componentType = static_cast<int>(accessor.uint64("componentType"));
    bool known = false;
    for (int type : types) known = known || type == componentType;
    if (!known) throw Failure(path + " has an unsupported component type");
    const std::string type = accessor.text("type");
    const int components = type == "VEC3" ? 3 : type == "SCALAR" ? 1 : 0;
    if (components != wantedComponents) throw Failure(path + " has the wrong type");
    const size_t componentSize = componentType == 5123 ? 2 : 4;
    const size_t elementSize = componentSize * static_cast<size_t>(components);
    const uint64_t count = accessor.uint64("count");
    const uint64_t offset = accessor.optional("byteOffset") ? accessor.uint64("byteOffset") : 0;

    const uint64_t viewIndex = accessor.uint64("bufferView");
    const ObjectReader view(item("bufferViews", viewIndex), "/bufferViews/" + std::to_string(viewIndex));
    if (view.uint64("buffer") != 0) throw Failure(path + " is not in the file's buffer");
    const uint64_t viewOffset = view.optional("byteOffset") ? view.uint64("byteOffset") : 0;
    const uint64_t viewLength = view.uint64("byteLength");
    const uint64_t stride = view.optional("byteStride") ? view.uint64("byteStride") : elementSize;
    if (viewOffset > bin_.size() || viewLength > bin_.size() - viewOffset)
      throw Failure(path + " view out of range");
    if (stride < elementSize || stride > 252) throw Failure(path + " has a bad stride");
    if (count > viewLength) throw Failure(path + " out of range");
    if (count > 0 && (offset > viewLength || (count - 1) * stride + elementSize > viewLength - offset))
      throw Failure(path + " out of range");
    return {bin_.data() + viewOffset + offset, static_cast<size_t>(stride), static_cast<size_t>(count)};
  }

  std::vector<float> floats(uint64_t index) {
    int type = 0;
    const View view = access(index, 3, {5126}, type);
    std::vector<float> out(view.count * 3);
    for (size_t i = 0; i < view.count; ++i) {
      std::memcpy(&out[i * 3], view.data + i * view.stride, 12);
      for (int c = 0; c < 3; ++c)
        if (!std::isfinite(out[i * 3 + c]))
          throw Failure("/accessors/" + std::to_string(index) + " is not finite");
    }
    return out;
  }

  std::vector<uint32_t> indexList(uint64_t index) {
    int type = 0;
    const View view = access(index, 1, {5123, 5125}, type);
    std::vector<uint32_t> out(view.count);
    for (size_t i = 0; i < view.count; ++i) {
      if (type == 5123) {
        uint16_t value = 0;
        std::memcpy(&value, view.data + i * view.stride, 2);
        out[i] = value;
      } else {
        std::memcpy(&out[i], view.data + i * view.stride, 4);
      }
    }
    return out;
  }

  const json& document_;
  std::string_view bin_;
  size_t nodeCount_ = 0;
};

}  // namespace

Result<SceneNode, std::string> readGlb(std::string_view bytes) {
  if (bytes.size() < 20) return std::string("file too short");
  if (word(bytes, 0) != kMagic) return std::string("not a binary glTF file");
  if (word(bytes, 4) != 2) return std::string("glTF version is not 2");
  if (word(bytes, 8) != bytes.size()) return std::string("file length does not match its header");
  const uint32_t jsonLength = word(bytes, 12);
  if (word(bytes, 16) != kJsonChunk || jsonLength > bytes.size() - 20)
    return std::string("JSON chunk missing or truncated");
  std::string_view bin;
  const size_t binAt = 20 + static_cast<size_t>(jsonLength);
  if (binAt < bytes.size()) {
    if (bytes.size() - binAt < 8) return std::string("binary chunk truncated");
    const uint32_t binLength = word(bytes, binAt);
    if (word(bytes, binAt + 4) != kBinChunk || binLength > bytes.size() - binAt - 8)
      return std::string("binary chunk missing or truncated");
    bin = bytes.substr(binAt + 8, binLength);
  }
  auto document = parseJsonBounded(bytes.substr(20, jsonLength), {kMaxJsonBytes, kMaxDepth});
  if (!document) return document.error().reason;
  try {
    return Reader(document.value(), bin).scene();
  } catch (const std::exception& failure) {
    return std::string(failure.what());
  }
}

}  // namespace plinkhaven::ui
