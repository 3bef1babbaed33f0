// The shared file pieces on their own: what each unusable file reads as, and the atomic write into
// a folder that does not exist yet. The settings file's use of them is tested with the store.
#include "settings/SafeFiles.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "TempDir.hpp"

namespace plinkhaven {

namespace {

void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(SafeFiles, EachUnusableFileReadsAsItsKind) {
  using Kind = JsonFileError::Kind;
  TempDir dir;
  writeText(dir / "big.json", "{\"a\": \"" + std::string(200, 'x') + "\"}");
  writeText(dir / "deep.json", "[[[[1]]]]");
  writeText(dir / "broken.json", "{\"a\": ");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  const JsonFileLimits limits{.maxBytes = 100, .maxDepth = 3};
  const struct {
    std::string name;
    Kind kind;
  } cases[] = {{"absent.json", Kind::Missing}, {"fifo", Kind::Unreadable},   {".", Kind::Unreadable},
               {"big.json", Kind::TooLarge},   {"deep.json", Kind::TooDeep}, {"broken.json", Kind::NotJson}};
  for (const auto& c : cases) {
    const auto read = readJsonFileBounded(dir / c.name, limits);
    ASSERT_FALSE(read.ok()) << c.name;
    EXPECT_EQ(read.error().kind, c.kind) << c.name << ": " << read.error().reason;
  }
  writeText(dir / "fits.json", "[[[\"]]]]\"]]]");  // brackets inside a string do not nest
  const auto fits = readJsonFileBounded(dir / "fits.json", limits);
  ASSERT_TRUE(fits.ok()) << fits.error().reason;
  EXPECT_EQ(fits.value(), nlohmann::json::parse("[[[\"]]]]\"]]]"));
}

TEST(SafeFiles, AtomicWriteMakesTheFolderAndReplacesInOneStep) {
  TempDir dir;
  const auto file = dir / "a" / "b" / "state.json";
  ASSERT_FALSE(writeFileAtomically(file, "{\"v\": 1}"));
  ASSERT_FALSE(writeFileAtomically(file, "{\"v\": 2}"));
  EXPECT_EQ(readJsonFileBounded(file, {.maxBytes = 64, .maxDepth = 1}).value(), nlohmann::json({{"v", 2}}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1)
      << "no temporary left";
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const auto blocked = dir / "plain-file";
  writeText(blocked, "x");
  EXPECT_TRUE(writeFileAtomically(blocked / "child.json", "{}")) << "a file where the folder should be";
}

}  // namespace

}  // namespace plinkhaven
