// Views style a text by naming its role in Style (`font: Style.caption`), never by setting a font's
// family, size, weight or tracking themselves: a role then changes in one place, everywhere.
#include "TestPaths.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace plinkhaven {

namespace {

// The lines of `qml` that build a font of their own: a binding to one of the font's parts
// (`font.pixelSize: 12`, also after `{` or `;` on one line) or a font made with Qt.font().
std::vector<std::string> ownFonts(const std::string& qml) {
  static const std::regex part(R"((?:^|[{;])\s*font\.\w+\s*:)");
  static const std::regex made(R"(Qt\.font\s*\()");
  std::vector<std::string> found;
  std::istringstream lines(qml);
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, part) || std::regex_search(line, made)) found.push_back(line);
  }
  return found;
}

TEST(TextRoles, TheScanFindsFontsAViewSetsItself) {
  const std::string qml = R"(Text {
    font.family: Style.fontFamily
    font.pixelSize: 12
}
Text { text: "x"; font.weight: Font.DemiBold }
Text { font.letterSpacing: 1.1 }
TextMetrics { font: Qt.font({pixelSize: 13}) }
Text { font: Style.caption }
Text {
    font: root.selected ? Style.bodyStrong : Style.body
}
KeyGlyph { objectName: "font.pixelSize: 9" }
function check() { compare(label.font.pixelSize, 8); }
)";
  EXPECT_EQ(ownFonts(qml), (std::vector<std::string>{
                               "    font.family: Style.fontFamily",
                               "    font.pixelSize: 12",
                               R"(Text { text: "x"; font.weight: Font.DemiBold })",
                               "Text { font.letterSpacing: 1.1 }",
                               "TextMetrics { font: Qt.font({pixelSize: 13}) }",
                           }));
}

TEST(TextRoles, EveryViewNamesTheRoleOfItsTexts) {
  int files = 0;
  int roles = 0;
  for (const std::string& root : {testPath(PLINKHAVEN_UI_SOURCES), testPath(PLINKHAVEN_UI_TESTS)}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".qml") continue;
      std::ifstream file(entry.path());
      const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      ++files;
      for (auto at = text.find("font: Style."); at != std::string::npos;
           at = text.find("font: Style.", at + 1))
        ++roles;
      for (const std::string& line : ownFonts(text)) ADD_FAILURE() << entry.path().string() << ": " << line;
    }
  }
  // The scan itself is guarded: the views and their tests are dozens of files naming a hundred roles.
  EXPECT_GE(files, 60);
  EXPECT_GE(roles, 100);
}

}  // namespace

}  // namespace plinkhaven
