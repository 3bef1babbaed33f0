// Every symbol a view names is one the image generator draws: a name outside the set shows nothing
// at run time, so it is caught here, from the key caps, the rules' texts and the views' QML.
#include "TestPaths.hpp"
#include "imagegen/SymbolSet.hpp"
#include "ui/common/KeySymbols.hpp"
#include "ui/popover/PopoverRules.hpp"
#include "ui/welcome/WelcomeRules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace plinkhaven {

namespace {

struct NamedSymbol {
  std::string name;
  std::string where;
};

// The quoted values bound to `name` or `symbol` in QML text: what SymbolIcon and the rows that
// hand it a symbol are given. Asset images share `name` and are told apart by their file type.
std::vector<std::string> qmlSymbolNames(const std::string& qml) {
  static const std::regex binding(R"((?:^|[\s{;])(?:name|symbol)\s*:([^;},\n]*))");
  static const std::regex quoted(R"re("([^"]*)")re");
  std::vector<std::string> names;
  for (auto b = std::sregex_iterator(qml.begin(), qml.end(), binding); b != std::sregex_iterator(); ++b) {
    const std::string value = (*b)[1];
    for (auto q = std::sregex_iterator(value.begin(), value.end(), quoted); q != std::sregex_iterator();
         ++q) {
      const std::string name = (*q)[1];
      if (!name.ends_with(".png")) names.push_back(name);
    }
  }
  return names;
}

std::vector<NamedSymbol> viewSymbols(const std::filesystem::path& sources) {
  std::vector<NamedSymbol> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
    if (entry.path().extension() != ".qml") continue;
    std::ifstream file(entry.path());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (std::string& name : qmlSymbolNames(text)) found.push_back({std::move(name), entry.path().string()});
  }
  return found;
}

TEST(SymbolNames, TheScanReadsSymbolBindingsOnly) {
  const std::string qml = R"(
    SymbolIcon {
        name: root.filled ? "star.fill" : "star"
        Accessible.name: "Favorite sounds"
    }
    DataRow { symbol: "xmark" }
    DataRow {
        symbol: "checkmark"
        title: "Key code"
    }
    AssetImage { name: "keycap-pressed.png" }
    SymbolIcon { name: tile.symbol }
  )";
  EXPECT_EQ(qmlSymbolNames(qml), (std::vector<std::string>{"star.fill", "star", "xmark", "checkmark"}));
}

TEST(SymbolNames, EveryNameAViewUsesIsDrawn) {
  std::vector<NamedSymbol> used = viewSymbols(testPath(PLINKHAVEN_UI_SOURCES));
  // The scan itself is guarded: the views name a dozen symbols or more directly.
  EXPECT_GE(used.size(), 12u);
  for (int code = 0; code <= 0xFFFF; ++code) {
    const std::string_view symbol = keySymbol(static_cast<uint16_t>(code));
    if (!symbol.empty()) used.push_back({std::string(symbol), "keySymbol(" + std::to_string(code) + ")"});
  }
  for (const auto& features : {ui::kIntroFeatures, ui::kDoneFeatures}) {
    for (const ui::WelcomeFeature& feature : features) {
      used.push_back({std::string(feature.symbol), "welcome feature " + std::string(feature.title)});
    }
  }
  for (bool muted : {false, true}) used.push_back({std::string(ui::muteButtonSymbol(muted)), "mute button"});

  const auto drawn = imagegen::symbolNames();
  for (const NamedSymbol& symbol : used) {
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), symbol.name), drawn.end())
        << symbol.name << ", named by " << symbol.where << ", is not drawn by the generator";
  }
}

}  // namespace

}  // namespace plinkhaven
