// The prepared head responses: what the build stores is what the program reads back, and a file
// that is not such a set is refused rather than rendered with.
#include "TempDir.hpp"
#include "audio/hrtf/HrirSet.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <string>

namespace plinkhaven {
namespace {

std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void store(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class PreparedHrirSet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    measured_ = HrirSet::load(HrirSet::kDefaultPath);
    if (!measured_) GTEST_SKIP() << "no measured set at " << HrirSet::kDefaultPath;
  }
  static std::shared_ptr<const HrirSet> measured_;
  TempDir dir;
};

std::shared_ptr<const HrirSet> PreparedHrirSet::measured_;

TEST_F(PreparedHrirSet, ReadsBackEveryPairAndDelayItStored) {
  const auto file = dir.path() / HrirSet::kPreparedName;
  ASSERT_TRUE(measured_->write(file));
  const auto read = HrirSet::read(file);
  ASSERT_TRUE(read);
  for (const Vec3 direction : {Vec3{-1, 0, 0}, Vec3{0, 0, -1}, Vec3{0.6F, 0.48F, -0.64F}, Vec3{0, -1, 0}}) {
    const HrirPair expected = measured_->pairFor(direction), actual = read->pairFor(direction);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.delayLeft, expected.delayLeft);
    EXPECT_EQ(actual.delayRight, expected.delayRight);
  }
}

TEST_F(PreparedHrirSet, RefusesWhatIsNotAWholePreparedSet) {
  const auto good = dir.path() / "good.bin";
  ASSERT_TRUE(measured_->write(good));
  const std::string bytes = bytesOf(good);
  constexpr size_t kHeader = 16, kFirstDelay = kHeader + 12;
  const auto with = [&](size_t at, auto value) {
    std::string changed = bytes;
    changed.replace(at, sizeof value, reinterpret_cast<const char*>(&value), sizeof value);
    return changed;
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"another magic", with(0, 'X')},
      {"other taps", with(12, uint32_t{64})},
      {"more directions than stored", with(8, uint32_t{1000})},
      {"too few directions", with(8, uint32_t{2})},
      {"cut short", bytes.substr(0, bytes.size() - 1)},
      {"bytes after the last record", bytes + "x"},
      {"a delay past the longest", with(kFirstDelay, 1e9)},
      {"a negative delay", with(kFirstDelay, -1.0)},
      {"a direction that is no unit vector", with(kHeader, 3.0F)},
      {"a response that is not a number", with(kFirstDelay + 16, std::numeric_limits<float>::quiet_NaN())},
  };
  for (const auto& c : cases) {
    const auto file = dir.path() / "damaged.bin";
    store(file, c.bytes);
    EXPECT_FALSE(HrirSet::read(file)) << c.what;
  }
  EXPECT_FALSE(HrirSet::read(dir.path() / "missing.bin"));
  EXPECT_TRUE(HrirSet::read(good));
}

}  // namespace
}  // namespace plinkhaven
