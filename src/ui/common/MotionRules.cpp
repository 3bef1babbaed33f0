#include "ui/common/MotionRules.hpp"

#include <charconv>
#include <cmath>

namespace {

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool reduceMotion(std::span<const MotionAnswer> answersInOrder) {
  for (const MotionAnswer& answer : answersInOrder) {
    if (answer) return *answer;
  }
  return false;
}

MotionAnswer kdeglobalsAnswer(std::string_view fileText) {
  bool inKde = false;
  MotionAnswer answer;
  while (!fileText.empty()) {
    const size_t end = fileText.find('\n');
    const std::string_view line = trimmed(fileText.substr(0, end));
    fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[') {
      inKde = line == "[KDE]";
      continue;
    }
    const size_t equals = line.find('=');
    if (!inKde || equals == std::string_view::npos) continue;
    if (trimmed(line.substr(0, equals)) != "AnimationDurationFactor") continue;
    const std::string_view value = trimmed(line.substr(equals + 1));
    double factor = 0;
    const auto [ptr, error] = std::from_chars(value.data(), value.data() + value.size(), factor);
    // Like KConfig, the last entry of a key in the group wins.
    if (error == std::errc{} && ptr == value.data() + value.size() && std::isfinite(factor)) {
      answer = factor == 0;
    } else {
      answer.reset();
    }
  }
  return answer;
}
