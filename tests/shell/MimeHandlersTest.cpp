// Whether the desktop has an application for a file type, from the MIME application lists.
#include "TempDir.hpp"
#include "shell/xdg/MimeHandlers.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace plinkhaven {
namespace {

struct File {
  std::string path;
  std::string text;
};

TEST(MimeHandlers, AnInstalledEntryNamedForTheTypeOrABroaderOne) {
  const std::string viewer = "[Desktop Entry]\nType=Application\nName=Viewer\n";
  const struct {
    const char* name;
    std::vector<File> files;
    std::vector<std::string> types;
    bool found;
  } cases[] = {
      {"nothing registered", {}, {"text/html"}, false},
      {"an entry that names no list", {{"data/applications/viewer.desktop", viewer}}, {"text/html"}, false},
      {"a default in the user's list",
       {{"config/mimeapps.list", "[Default Applications]\ntext/html=viewer.desktop\n"},
        {"data/applications/viewer.desktop", viewer}},
       {"text/html"},
       true},
      {"a default whose entry is not installed",
       {{"config/mimeapps.list", "[Default Applications]\ntext/html=gone.desktop\n"}},
       {"text/html"},
       false},
      {"another type only",
       {{"config/mimeapps.list", "[Default Applications]\nimage/png=viewer.desktop\n"},
        {"data/applications/viewer.desktop", viewer}},
       {"text/html"},
       false},
      {"a removed association",
       {{"config/mimeapps.list", "[Removed Associations]\ntext/html=viewer.desktop;\n"},
        {"data/applications/viewer.desktop", viewer}},
       {"text/html"},
       false},
      {"declared in the cache, second of two",
       {{"system/applications/mimeinfo.cache", "[MIME Cache]\ntext/html=gone.desktop;viewer.desktop;\r\n"},
        {"system/applications/viewer.desktop", viewer}},
       {"text/html"},
       true},
      {"added for a broader type",
       {{"data/applications/mimeapps.list", "[Added Associations]\ntext/plain=viewer.desktop;\n"},
        {"system/applications/viewer.desktop", viewer}},
       {"text/markdown", "text/plain"},
       true},
  };
  for (const auto& c : cases) {
    const TempDir dir;
    for (const File& file : c.files) {
      std::filesystem::create_directories((dir / file.path).parent_path());
      std::ofstream(dir / file.path) << file.text;
    }
    const MimeListFolders folders{{dir / "config"}, {dir / "data", dir / "system"}};
    EXPECT_EQ(hasMimeHandler(c.types, folders), c.found) << c.name;
  }
}

}  // namespace
}  // namespace plinkhaven
