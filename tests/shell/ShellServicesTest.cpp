// The login item's autostart entry and the Qt message log, in scratch folders.
#include "ChildProcess.hpp"
#include "TempDir.hpp"
#include "shell/QtMessageLog.hpp"
#include "shell/xdg/XdgAutostartLoginItem.hpp"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace plinkhaven {
namespace {

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LoginItem, EntryPathFollowsTheXdgRule) {
  EXPECT_EQ(XdgAutostartLoginItem::entryPath("/x/config", "/h", "app.Id"),
            "/x/config/autostart/app.Id.desktop");
  EXPECT_EQ(XdgAutostartLoginItem::entryPath("relative/config", "/h", "app.Id"),
            "/h/.config/autostart/app.Id.desktop");
  EXPECT_EQ(XdgAutostartLoginItem::entryPath(std::nullopt, "/h", "app.Id"),
            "/h/.config/autostart/app.Id.desktop");
  EXPECT_EQ(XdgAutostartLoginItem::entryPath(std::nullopt, "h", "app.Id"), "");
}

TEST(LoginItem, OnWritesAValidEntryAndOffDeletesIt) {
  TempDir home;
  const auto entry =
      XdgAutostartLoginItem::entryPath((home / "config").string(), std::nullopt, "com.example.Plink");
  XdgAutostartLoginItem item(entry, "/opt/Plink Haven/bin/plinkhaven", "com.example.Plink");
  EXPECT_FALSE(item.isRegistered());
  EXPECT_EQ(item.setRegistered(false), std::nullopt) << "an absent entry is already off";

  ASSERT_EQ(item.setRegistered(true), std::nullopt);
  EXPECT_TRUE(item.isRegistered());
  EXPECT_NE(readAll(entry).find("Exec=\"/opt/Plink Haven/bin/plinkhaven\" --login-item\n"),
            std::string::npos);
  ChildProcess validate({"desktop-file-validate", entry.string()});
  ASSERT_GT(validate.pid(), 0) << "desktop-file-validate is installed by scripts/install-deps.sh";
  EXPECT_EQ(validate.wait(), 0);

  std::ofstream(entry, std::ios::app) << "Hidden=true\n";
  EXPECT_FALSE(item.isRegistered()) << "a hidden entry starts nothing";

  ASSERT_EQ(item.setRegistered(false), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(entry));
}

TEST(LoginItem, FailureIsTheSystemText) {
  TempDir home;
  std::ofstream(home / "config") << "a file, not a folder";
  const auto entry =
      XdgAutostartLoginItem::entryPath((home / "config").string(), std::nullopt, "com.example.Plink");
  XdgAutostartLoginItem item(entry, "/usr/bin/plinkhaven", "com.example.Plink");
  EXPECT_EQ(item.setRegistered(true), std::optional<std::string>("Not a directory"));
  EXPECT_FALSE(item.isRegistered());
}

TEST(MessageLog, LinesLandInThePrivateFileAndRotate) {
  TempDir state;
  const auto file = QtMessageLog::defaultPath(state.path().string(), "/ignored");
  EXPECT_EQ(file, state.path() / "plinkhaven" / "plinkhaven.log");
  EXPECT_EQ(QtMessageLog::defaultPath("relative", "/home/u"),
            std::filesystem::path("/home/u/.local/state/plinkhaven/plinkhaven.log"));

  QtMessageLog::install(file, 300);
  qWarning("first line");
  const std::string text = readAll(file);
  EXPECT_NE(text.find(" warning default: first line\n"), std::string::npos) << text;
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  for (int i = 0; i < 10; ++i) qWarning("line number %d of a longer run", i);
  qInstallMessageHandler(nullptr);
  std::filesystem::path older = file;
  older += ".1";
  ASSERT_TRUE(std::filesystem::exists(older));
  EXPECT_LE(std::filesystem::file_size(file), 300u);
  EXPECT_LE(std::filesystem::file_size(older), 300u);
  EXPECT_NE(readAll(file).find("line number 9 of a longer run"), std::string::npos);
}

}  // namespace
}  // namespace plinkhaven
