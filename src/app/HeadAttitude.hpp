// Attitude arithmetic of head tracking: unit quaternions from a motion source, the attitude
// relative to the origin, and the listener angles handed to the sound engine. Pure functions.
#pragma once

namespace plinkhaven {

struct HeadAttitude {
  double w = 1, x = 0, y = 0, z = 0;

  /// Hamilton product: `*this` applied after `other`.
  HeadAttitude operator*(const HeadAttitude& other) const;
  /// The inverse rotation; for a unit quaternion this is its conjugate.
  HeadAttitude inverse() const;
};

/// Listener orientation in degrees: yaw about the vertical axis, pitch about the ear-to-ear axis,
/// roll about the facing axis (yaw, then pitch, then roll).
struct HeadAngles {
  float yaw = 0, pitch = 0, roll = 0;
  bool operator==(const HeadAngles&) const = default;
};

/// The attitude `current` as seen from `origin`: origin⁻¹ ⊗ current.
HeadAttitude relativeAttitude(const HeadAttitude& origin, const HeadAttitude& current);

/// Radians to degrees with π as 3.141592653589793, narrowed to float, signs kept.
HeadAngles headAngles(const HeadAttitude& attitude);

}  // namespace plinkhaven
