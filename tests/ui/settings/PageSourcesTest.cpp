// The views state no range, step or format of a ranged settings field: those come from the field
// list only. Each QML object of src/ui that names such a field (field: "x" or settings.x) is
// searched for a literal from, to, stepSize or format of its own.
#include "TestPaths.hpp"
#include "app/SettingsFields.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace plinkhaven {

namespace {

std::set<std::string> rangedFields() {
  std::set<std::string> ranged;
  for (const std::string_view name : SettingsFields::listedFields()) {
    if (!SettingsFields::range(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
             .format.isEmpty())
      ranged.emplace(name);
  }
  return ranged;
}

/// The text of each object of a QML source, without its nested objects, strings or comments.
std::vector<std::string> objectTexts(const std::string& source) {
  std::vector<std::string> done;
  std::vector<std::string> open{""};
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
      i = source.find('\n', i);
      if (i == std::string::npos) break;
      open.back() += '\n';
    } else if (c == '"') {
      const std::size_t start = i;
      for (++i; i < source.size() && source[i] != '"'; ++i) {
        if (source[i] == '\\') ++i;
      }
      open.back() += source.substr(start, i - start + 1);
    } else if (c == '{') {
      open.emplace_back();
    } else if (c == '}' && open.size() > 1) {
      done.push_back(std::move(open.back()));
      open.pop_back();
    } else {
      open.back() += c;
    }
  }
  return done;
}

/// The ranged fields an object names, and whether it states a range, step or format itself.
std::vector<std::string> violations(const std::string& source, const std::set<std::string>& ranged) {
  static const std::regex named(R"((?:field:\s*"|settings\.)(\w+))");
  static const std::regex stated(R"((?:^|\n)\s*(?:from|to|stepSize|format)\s*:)");
  std::vector<std::string> found;
  for (const std::string& object : objectTexts(source)) {
    if (!std::regex_search(object, stated)) continue;
    for (auto it = std::sregex_iterator(object.begin(), object.end(), named); it != std::sregex_iterator();
         ++it) {
      if (ranged.contains((*it)[1].str())) found.push_back((*it)[1].str());
    }
  }
  return found;
}

TEST(PageSources, FindARangeStatedBesideARangedField) {
  const std::set<std::string> ranged = rangedFields();
  ASSERT_TRUE(ranged.contains("timeout"));
  ASSERT_FALSE(ranged.contains("theme"));
  struct Case {
    const char* name;
    std::string source;
    std::vector<std::string> found;
  };
  const std::vector<Case> cases = {
      {"a row naming its field", "A { SettingSlider { field: \"timeout\"; title: \"Dismiss\" } }", {}},
      {"a bound value with its own range",
       "A {\n  S {\n    value: root.state.settings.timeout\n    from: 0.1\n    to: 5\n  }\n}",
       {"timeout"}},
      {"a field row with a format", "S {\n  field: \"bezelBlend\"\n  format: \"percent\"\n}", {"bezelBlend"}},
      {"a range in a nested object only", "S {\n  field: \"scale\"\n  Slider {\n    from: 0\n  }\n}", {}},
      {"a field that has no range", "S {\n  field: \"theme\"\n  format: \"number\"\n}", {}},
      {"braces in strings and comments",
       "S {\n  // {\n  text: \"}\"\n  field: \"scale\"\n  to: 2\n}",
       {"scale"}},
  };
  for (const Case& c : cases) EXPECT_EQ(violations(c.source, ranged), c.found) << c.name;
}

TEST(PageSources, NoViewStatesTheRangeOfARangedField) {
  const std::set<std::string> ranged = rangedFields();
  std::size_t read = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testPath(PLINKHAVEN_UI_SOURCES))) {
    if (entry.path().extension() != ".qml") continue;
    std::ifstream file(entry.path());
    std::stringstream source;
    source << file.rdbuf();
    EXPECT_EQ(violations(source.str(), ranged), std::vector<std::string>{}) << entry.path();
    ++read;
  }
  EXPECT_GT(read, 50u);
}

}  // namespace

}  // namespace plinkhaven
