#include "ui/settings/KeyboardEditorRules.hpp"

#include "settings/KeyMap.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace plinkhaven::ui {

namespace {

constexpr double kGlyphSize = 9;
constexpr double kHalfGlyphSize = 6;
// Frames are fractions of the width: closer than this is the same place.
constexpr double kSamePlace = 0.5;

double centreX(const KeyCap& cap) { return cap.x + cap.w / 2; }

bool sameRow(const KeyCap& a, const KeyCap& b) { return a.y < b.y + b.h && b.y < a.y + a.h; }

/// The cap of `caps` passing `accept` that `better` prefers over every other; `from` when none passes.
template <typename Accept, typename Better>
std::size_t pick(const std::vector<KeyCap>& caps, std::size_t from, Accept accept, Better better) {
  std::size_t chosen = from;
  for (std::size_t i = 0; i < caps.size(); ++i) {
    if (i == from || !accept(caps[i])) continue;
    if (chosen == from || better(caps[i], caps[chosen])) chosen = i;
  }
  return chosen;
}

}  // namespace

std::vector<KeyCap> editorCaps(double width) {
  const std::vector<KeyFrame> frames = layoutKeyboard(kEditorKeyboard, {width, 0});
  std::vector<KeyCap> caps;
  caps.reserve(frames.size());
  for (const KeyFrame& frame : frames) {
    caps.push_back(
        {frame.code, frame.x, frame.y, frame.width, frame.height, frame.half ? kHalfGlyphSize : kGlyphSize});
  }
  return caps;
}

std::size_t movedCap(const std::vector<KeyCap>& caps, std::size_t from, CapMove move) {
  if (from >= caps.size()) return from;
  const KeyCap& at = caps[from];
  const double x = centreX(at);
  const auto inRow = [&at](const KeyCap& cap) { return sameRow(cap, at); };
  // Strictly: only a cap further by more than the tolerance wins over the one drawn first.
  const auto lessX = [](const KeyCap& a, const KeyCap& b) { return centreX(a) < centreX(b) - kSamePlace; };
  const auto moreX = [](const KeyCap& a, const KeyCap& b) { return centreX(a) > centreX(b) + kSamePlace; };
  const auto nearerX = [x](const KeyCap& a, const KeyCap& b) {
    return std::abs(centreX(a) - x) < std::abs(centreX(b) - x) - kSamePlace;
  };
  switch (move) {
    case CapMove::Left:
      return pick(
          caps, from, [&](const KeyCap& cap) { return inRow(cap) && centreX(cap) < x - kSamePlace; }, moreX);
    case CapMove::Right:
      return pick(
          caps, from, [&](const KeyCap& cap) { return inRow(cap) && centreX(cap) > x + kSamePlace; }, lessX);
    case CapMove::RowStart: {
      const std::size_t start = pick(caps, from, inRow, lessX);
      return start != from && lessX(caps[start], at) ? start : from;
    }
    case CapMove::RowEnd: {
      const std::size_t end = pick(caps, from, inRow, moreX);
      return end != from && moreX(caps[end], at) ? end : from;
    }
    case CapMove::Up: {
      const auto above = [&at](const KeyCap& cap) { return cap.y + cap.h <= at.y + kSamePlace; };
      const std::size_t lowest = pick(caps, from, above, [](const KeyCap& a, const KeyCap& b) {
        return a.y + a.h > b.y + b.h + kSamePlace;
      });
      if (lowest == from) return from;
      const double bottom = caps[lowest].y + caps[lowest].h;
      return pick(
          caps, from, [&](const KeyCap& cap) { return above(cap) && cap.y + cap.h >= bottom - kSamePlace; },
          nearerX);
    }
    case CapMove::Down: {
      const auto below = [&at](const KeyCap& cap) { return cap.y >= at.y + at.h - kSamePlace; };
      const std::size_t highest =
          pick(caps, from, below, [](const KeyCap& a, const KeyCap& b) { return a.y < b.y - kSamePlace; });
      if (highest == from) return from;
      const double top = caps[highest].y;
      return pick(
          caps, from, [&](const KeyCap& cap) { return below(cap) && cap.y <= top + kSamePlace; }, nearerX);
    }
  }
  return from;
}

std::string keyKind(std::uint16_t code) {
  const auto letters = KeyMap::letters();
  if (std::find(letters.begin(), letters.end(), code) != letters.end()) return "Letter key";
  std::string kind(KeyMap::category(code));
  bool wordStart = true;
  for (char& c : kind) {
    const auto byte = static_cast<unsigned char>(c);
    c = static_cast<char>(wordStart ? std::toupper(byte) : std::tolower(byte));
    wordStart = c == ' ';
  }
  return kind + " key";
}

KeyConfig pickedConfig(KeyConfig current, std::string_view picked, std::string_view globalProfile) {
  if (picked == globalProfile) {
    current.profileID.reset();
  } else {
    current.profileID = std::string(picked);
  }
  return current;
}

}  // namespace plinkhaven::ui
