#include "shell/overlays/SnapshotFrame.hpp"

#include <array>
#include <charconv>

namespace plinkhaven::overlays {

namespace {

std::string number(double value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), result.ptr};
}

}  // namespace

std::string snapshotFrame(const RectD& rect) {
  return "{{" + number(rect.x) + ", " + number(rect.y) + "}, {" + number(rect.width) + ", " +
         number(rect.height) + "}}";
}

}  // namespace plinkhaven::overlays
