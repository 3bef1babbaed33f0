#include "modelgen/MeshBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace plinkhaven::modelgen {
namespace {

V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

V3 unit(V3 v) {
  const float length = std::sqrt(dot(v, v));
  return length > 0 ? v * (1 / length) : V3{0, 1, 0};
}

}  // namespace

Outline roundedRect(float halfX, float halfZ, float radius, int steps) {
  Outline out;
  // Corner centres counter-clockwise seen from above (+y), starting at +x +z.
  const float cx[] = {halfX - radius, halfX - radius, -(halfX - radius), -(halfX - radius)};
  const float cz[] = {halfZ - radius, -(halfZ - radius), -(halfZ - radius), halfZ - radius};
  for (int corner = 0; corner < 4; ++corner) {
    const double start = std::numbers::pi / 2 - corner * std::numbers::pi / 2;
    for (int s = 0; s <= steps; ++s) {
      const double angle =
          steps == 0 ? start - std::numbers::pi / 4 : start - s * (std::numbers::pi / 2) / steps;
      const double r = steps == 0 ? radius * std::numbers::sqrt2 : radius;
      out.x.push_back(static_cast<float>(cx[corner] + r * std::cos(angle)));
      out.z.push_back(static_cast<float>(cz[corner] + r * std::sin(angle)));
    }
  }
  return out;
}

uint16_t Shape::vertex(V3 position, V3 normal) {
  if (positions.size() >= 65535) throw std::length_error("a part needs more than 16-bit indices");
  positions.push_back(position);
  normals.push_back(normal);
  return static_cast<uint16_t>(positions.size() - 1);
}

void Shape::triangle(uint16_t a, uint16_t b, uint16_t c, V3 outside) {
  const V3 n = cross(positions[b] - positions[a], positions[c] - positions[a]);
  if (dot(n, outside) < 0) std::swap(b, c);
  indices.insert(indices.end(), {a, b, c});
}

void Shape::band(const Outline& lower, float y0, const Outline& upper, float y1, float cx, float cz,
                 bool smooth, bool inward) {
  if (lower.size() != upper.size()) throw std::invalid_argument("band outlines differ in size");
  const size_t n = lower.size();
  const auto at = [&](const Outline& o, size_t i, float y) {
    return V3{cx + o.x[i % n], y, cz + o.z[i % n]};
  };
  std::vector<V3> faces(n);
  for (size_t i = 0; i < n; ++i) {
    const V3 a = at(lower, i, y0);
    const V3 b = at(lower, i + 1, y0);
    const V3 d = at(upper, i, y1);
    V3 face = unit(cross(b - a, d - a));
    const V3 middle = (a + b) * 0.5f;
    const V3 outward{middle.x - cx, 0, middle.z - cz};
    if ((dot(face, outward) < 0) != inward) face = face * -1;
    faces[i] = face;
  }
  for (size_t i = 0; i < n; ++i) {
    const V3 left = smooth ? unit(faces[(i + n - 1) % n] + faces[i]) : faces[i];
    const V3 right = smooth ? unit(faces[i] + faces[(i + 1) % n]) : faces[i];
    const uint16_t a = vertex(at(lower, i, y0), left);
    const uint16_t b = vertex(at(lower, i + 1, y0), right);
    const uint16_t c = vertex(at(upper, i + 1, y1), right);
    const uint16_t d = vertex(at(upper, i, y1), left);
    triangle(a, b, c, faces[i]);
    triangle(a, c, d, faces[i]);
  }
}

void Shape::cap(const Outline& outline, float y, float cx, float cz, bool up) {
  const V3 normal{0, up ? 1.f : -1.f, 0};
  const uint16_t centre = vertex({cx, y, cz}, normal);
  const size_t n = outline.size();
  const uint16_t first = vertex({cx + outline.x[0], y, cz + outline.z[0]}, normal);
  uint16_t previous = first;
  for (size_t i = 1; i <= n; ++i) {
    const uint16_t next = i == n ? first : vertex({cx + outline.x[i], y, cz + outline.z[i]}, normal);
    triangle(centre, previous, next, normal);
    previous = next;
  }
}

void Shape::ring(const Outline& outer, const Outline& inner, float y, float cx, float cz) {
  if (outer.size() != inner.size()) throw std::invalid_argument("ring outlines differ in size");
  const V3 up{0, 1, 0};
  const size_t n = outer.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const uint16_t a = vertex({cx + outer.x[i], y, cz + outer.z[i]}, up);
    const uint16_t b = vertex({cx + outer.x[j], y, cz + outer.z[j]}, up);
    const uint16_t c = vertex({cx + inner.x[j], y, cz + inner.z[j]}, up);
    const uint16_t d = vertex({cx + inner.x[i], y, cz + inner.z[i]}, up);
    triangle(a, b, c, up);
    triangle(a, c, d, up);
  }
}

void Shape::prism(const Outline& outline, float y0, float y1, float cx, float cz, bool smooth) {
  band(outline, y0, outline, y1, cx, cz, smooth);
  cap(outline, y0, cx, cz, false);
  cap(outline, y1, cx, cz, true);
}

void Shape::coil(float radius, float wire, float y0, float y1, float turns, int stepsPerTurn, int sides) {
  // Height against angle: closed ends one wire thick per turn, an even pitch between them.
  const float closed = 2 * wire;
  const float open = (y1 - y0 - 2 * wire - 2 * closed) / (turns - 2);
  const auto height = [&](float t) {
    const float first = std::min(t, 1.f);
    const float middle = std::clamp(t - 1, 0.f, turns - 2);
    const float last = std::clamp(t - (turns - 1), 0.f, 1.f);
    return y0 + wire + closed * (first + last) + open * middle;
  };
  const int steps = static_cast<int>(std::lround(turns * static_cast<float>(stepsPerTurn)));
  const auto base = static_cast<uint16_t>(positions.size());
  for (int s = 0; s <= steps; ++s) {
    const float t = turns * static_cast<float>(s) / static_cast<float>(steps);
    const double angle = 2 * std::numbers::pi * t;
    const V3 out{static_cast<float>(std::cos(angle)), 0, static_cast<float>(std::sin(angle))};
    const V3 centre = out * radius + V3{0, height(t), 0};
    const float rise = (height(std::min(t + 0.01f, turns)) - height(std::max(t - 0.01f, 0.f))) /
                       (std::min(t + 0.01f, turns) - std::max(t - 0.01f, 0.f));
    const V3 along =
        unit(V3{-out.z, 0, out.x} * static_cast<float>(2 * std::numbers::pi * radius) + V3{0, rise, 0});
    const V3 side = unit(cross(along, out));
    for (int k = 0; k < sides; ++k) {
      const double phi = 2 * std::numbers::pi * k / sides;
      const V3 normal = out * static_cast<float>(std::cos(phi)) + side * static_cast<float>(std::sin(phi));
      vertex(centre + normal * wire, normal);
    }
  }
  for (int s = 0; s < steps; ++s) {
    for (int k = 0; k < sides; ++k) {
      const auto a = static_cast<uint16_t>(base + s * sides + k);
      const auto b = static_cast<uint16_t>(base + s * sides + (k + 1) % sides);
      const auto c = static_cast<uint16_t>(a + sides);
      const auto d = static_cast<uint16_t>(b + sides);
      const V3 outside = normals[a] + normals[d];
      triangle(a, b, d, outside);
      triangle(a, d, c, outside);
    }
  }
}

}  // namespace plinkhaven::modelgen
