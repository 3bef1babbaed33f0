#include "app/HeadAttitude.hpp"

#include <algorithm>
#include <cmath>

namespace plinkhaven {

namespace {
constexpr double kPi = 3.141592653589793;

float degrees(double radians) { return static_cast<float>(radians * 180.0 / kPi); }
}  // namespace

HeadAttitude HeadAttitude::operator*(const HeadAttitude& o) const {
  return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

HeadAttitude HeadAttitude::inverse() const {
  const double norm = w * w + x * x + y * y + z * z;
  if (!(norm > 0)) return {};
  return {w / norm, -x / norm, -y / norm, -z / norm};
}

HeadAttitude relativeAttitude(const HeadAttitude& origin, const HeadAttitude& current) {
  return origin.inverse() * current;
}

HeadAngles headAngles(const HeadAttitude& q) {
  // Rotation order yaw (z), pitch (x), roll (y): R = Rz(yaw) · Rx(pitch) · Ry(roll).
  const double sinPitch = std::clamp(2 * (q.w * q.x + q.y * q.z), -1.0, 1.0);
  const double pitch = std::asin(sinPitch);
  const double roll = std::atan2(2 * (q.w * q.y - q.x * q.z), 1 - 2 * (q.x * q.x + q.y * q.y));
  const double yaw = std::atan2(2 * (q.w * q.z - q.x * q.y), 1 - 2 * (q.x * q.x + q.z * q.z));
  return {degrees(yaw), degrees(pitch), degrees(roll)};
}

}  // namespace plinkhaven
