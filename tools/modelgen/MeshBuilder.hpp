// Triangle meshes for the switch model, built from horizontal outlines (lofts, caps, rings) and
// swept tubes (the spring). Every face is wound counter-clockwise seen from outside, so the viewer
// may cull back faces. Deterministic; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plinkhaven::modelgen {

struct V3 {
  float x = 0;
  float y = 0;
  float z = 0;
};

/// A closed convex outline in the horizontal plane, around its own centre.
struct Outline {
  std::vector<float> x;
  std::vector<float> z;
  size_t size() const { return x.size(); }
};

/// A rectangle of half sizes `halfX` × `halfZ` whose corners are cut by arcs of `radius` in
/// `steps` segments: one segment gives a chamfer, several a rounded corner, zero a sharp corner.
/// A circle is a square whose radius is its half size.
Outline roundedRect(float halfX, float halfZ, float radius, int steps);

struct Shape {
  std::vector<V3> positions;
  std::vector<V3> normals;
  std::vector<uint16_t> indices;

  /// The side wall between `lower` at `y0` and `upper` at `y1` (same point count), centred on
  /// (`cx`, `cz`); `smooth` shares normals along the wall, else each face is flat. `inward` turns
  /// the wall to face its centre (the inside of a hole).
  void band(const Outline& lower, float y0, const Outline& upper, float y1, float cx, float cz, bool smooth,
            bool inward = false);
  /// A flat lid at `y` facing up or down.
  void cap(const Outline& outline, float y, float cx, float cz, bool up);
  /// A flat ring at `y` facing up, between `outer` and `inner` (same point count).
  void ring(const Outline& outer, const Outline& inner, float y, float cx, float cz);
  /// A straight prism of `outline` from `y0` to `y1` with both lids.
  void prism(const Outline& outline, float y0, float y1, float cx, float cz, bool smooth);
  /// A helix of wire: centre radius `radius`, wire radius `wire`, from `y0` to `y1` over `turns`
  /// turns, the first and last turn closed (wound at the wire's own thickness).
  void coil(float radius, float wire, float y0, float y1, float turns, int stepsPerTurn, int sides);

 private:
  /// One triangle, wound so that its face points along `outside`.
  void triangle(uint16_t a, uint16_t b, uint16_t c, V3 outside);
  uint16_t vertex(V3 position, V3 normal);
};

}  // namespace plinkhaven::modelgen
