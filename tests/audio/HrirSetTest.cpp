// The prepared head responses: what the build stores is what the program reads back, and a file
// that is not such a set, or holds responses no head gives, is refused, named in the log and
// replaced by the measured set.
#include "TempDir.hpp"
#include "audio/hrtf/HrirSet.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace plinkhaven {
namespace {

std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void store(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The prepared layout: a 16-byte header (count at 8), then per direction a 12-byte vector, two
// 8-byte delays and 2 × 40 float taps.
constexpr size_t kHeader = 16, kRecord = 12 + 16 + 2 * 4 * HrirPair::kTaps, kFirstTap = 12 + 16;

/// `bytes` with `change` applied to the bits of each tap (of both ears, 0 to 79) of each direction.
std::string withTaps(std::string bytes,
                     const std::function<void(size_t direction, size_t tap, uint32_t&)>& change) {
  uint32_t count = 0;
  std::memcpy(&count, bytes.data() + 8, sizeof count);
  for (size_t m = 0; m < count; ++m) {
    for (size_t t = 0; t < 2 * HrirPair::kTaps; ++t) {
      char* at = bytes.data() + kHeader + m * kRecord + kFirstTap + 4 * t;
      uint32_t bits = 0;
      std::memcpy(&bits, at, sizeof bits);
      change(m, t, bits);
      std::memcpy(at, &bits, sizeof bits);
    }
  }
  return bytes;
}

/// Every tap times `factor`.
std::string scaled(const std::string& bytes, float factor) {
  return withTaps(bytes, [factor](size_t, size_t, uint32_t& bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    value *= factor;
    std::memcpy(&bits, &value, sizeof value);
  });
}

class PreparedHrirSet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto measured = HrirSet::load(HrirSet::kDefaultPath);
    if (!measured) GTEST_SKIP() << "no measured set at " << HrirSet::kDefaultPath << ": " << measured.error();
    measured_ = measured.value();
  }
  static std::shared_ptr<const HrirSet> measured_;
  TempDir dir;
};

std::shared_ptr<const HrirSet> PreparedHrirSet::measured_;

TEST_F(PreparedHrirSet, ReadsBackEveryPairAndDelayItStored) {
  const auto file = dir.path() / HrirSet::kPreparedName;
  ASSERT_TRUE(measured_->write(file));
  const auto read = HrirSet::read(file);
  ASSERT_TRUE(read) << read.error();
  for (const Vec3 direction : {Vec3{-1, 0, 0}, Vec3{0, 0, -1}, Vec3{0.6F, 0.48F, -0.64F}, Vec3{0, -1, 0}}) {
    const HrirPair expected = measured_->pairFor(direction), actual = read.value()->pairFor(direction);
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
  constexpr size_t kFirstDelay = kHeader + 12;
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
      // Finite, in range and the right size, yet every key would be full-scale noise.
      {"every tap times 1e30", scaled(bytes, 1e30F)},
      {"the top exponent bit set in 20 taps",
       withTaps(bytes,
                [](size_t m, size_t t, uint32_t& bits) {
                  bits |= static_cast<uint32_t>(t == 3 && m % 25 == 0 && m < 500) << 30;
                })},
      {"every tap 40 times louder", scaled(bytes, 40)},
      {"every tap 40 times quieter", scaled(bytes, 1.0F / 40)},
  };
  for (const auto& c : cases) {
    const auto file = dir.path() / "damaged.bin";
    store(file, c.bytes);
    EXPECT_FALSE(HrirSet::read(file)) << c.what;
  }
  EXPECT_FALSE(HrirSet::read(dir.path() / "missing.bin"));
  EXPECT_TRUE(HrirSet::read(good));
}

TEST_F(PreparedHrirSet, ARefusedFileIsNamedWithItsReasonAndTheMeasuredSetTakesItsPlace) {
  const auto good = dir.path() / "good.bin";
  ASSERT_TRUE(measured_->write(good));
  const auto damaged = dir.path() / "damaged.bin";
  store(damaged, scaled(bytesOf(good), 1e30F));
  std::vector<std::string> lines;
  const HrirSet::Report report = [&lines](const std::string& line) { lines.push_back(line); };

  const auto set = HrirSet::readPreferred(damaged, HrirSet::kDefaultPath, report);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->pairFor({0, 0, -1}).left, measured_->pairFor({0, 0, -1}).left);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("head responses " + damaged.string() + " refused: a tap of ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("; using " + std::string(HrirSet::kDefaultPath)), std::string::npos) << lines[0];

  // Without the measured set either, keys are panned: both files are named.
  lines.clear();
  const auto absent = (dir.path() / "absent.sofa").string();
  EXPECT_FALSE(HrirSet::readPreferred(damaged, absent, report));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].rfind("head responses " + absent + " refused: ", 0), 0u) << lines[1];

  lines.clear();
  EXPECT_TRUE(HrirSet::readPreferred(good, absent, report));
  EXPECT_TRUE(lines.empty()) << "a good file is not mentioned";
}

}  // namespace
}  // namespace plinkhaven
