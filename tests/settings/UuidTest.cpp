#include "settings/Uuid.hpp"

#include <gtest/gtest.h>

#include <set>

namespace plinkhaven {

namespace {

TEST(Uuid, ParseAcceptsEitherCaseAndWritesUpperCase) {
  const auto lower = Uuid::parse("0a1b2c3d-4e5f-6a7b-8c9d-aebfc0d1e2f3");
  ASSERT_TRUE(lower);
  EXPECT_EQ(lower->str(), "0A1B2C3D-4E5F-6A7B-8C9D-AEBFC0D1E2F3");
  EXPECT_EQ(Uuid::parse(lower->str()), lower);
  // No version check: any hex digits pass.
  EXPECT_TRUE(Uuid::parse("00000000-0000-0000-0000-000000000000"));
}

TEST(Uuid, ParseRejectsMalformedText) {
  for (const std::string_view text : {
           "",
           "0A1B2C3D-4E5F-6A7B-8C9D-AEBFC0D1E2F",    // 35 characters
           "0A1B2C3D-4E5F-6A7B-8C9D-AEBFC0D1E2F30",  // 37
           "0A1B2C3D-4E5F-6A7B-8C9D-AEBFC0D1E2FG",   // a "G"
           "0A1B2C3D4-E5F-6A7B-8C9D-AEBFC0D1E2F3",   // moved hyphen
           "{A1B2C3D-4E5F-6A7B-8C9D-AEBFC0D1E2F3}",
           "0A1B2C3D-4E5F-6A7B-8C9D+AEBFC0D1E2F3",
       }) {
    EXPECT_FALSE(Uuid::parse(text)) << text;
  }
}

TEST(Uuid, RandomIsVersion4AndDistinct) {
  std::set<Uuid> seen;
  for (int i = 0; i < 64; ++i) {
    const Uuid uuid = Uuid::random();
    const std::string text = uuid.str();
    EXPECT_EQ(text[14], '4');
    EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos);
    seen.insert(uuid);
  }
  EXPECT_EQ(seen.size(), 64u);
}

}  // namespace

}  // namespace plinkhaven
