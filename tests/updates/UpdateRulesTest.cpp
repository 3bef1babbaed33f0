#include "updates/Base64.hpp"
#include "updates/Ed25519Verifier.hpp"
#include "updates/HttpsUrl.hpp"
#include "updates/UpdateConfiguration.hpp"
#include "updates/UpdateSchedule.hpp"
#include "updates/UpdateTexts.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plinkhaven {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

std::vector<uint8_t> fromHex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

template <size_t N>
std::array<uint8_t, N> fixed(const std::vector<uint8_t>& bytes) {
  std::array<uint8_t, N> out{};
  std::copy_n(bytes.begin(), N, out.begin());
  return out;
}

// ---- configuration ----

const ExpectedFeeds kFeeds{"https://updates.example.test/updates/stable/appcast.xml",
                           "https://staging.example.test:8443/updates/beta/appcast.xml"};
const std::string kKey = encodeBase64(std::vector<uint8_t>(32, 7));

json validInfo() {
  return {{"PlinkhavenDeploymentEnvironment", "production"},
          {"PlinkhavenUpdateChannel", "stable"},
          {"PlinkhavenUpdateFeed", kFeeds.production},
          {"PlinkhavenUpdateSigningKey", kKey},
          {"PlinkhavenUpdateFeedSignatureRequired", true},
          {"PlinkhavenUpdateVerifyBeforeUnpacking", true},
          {"PlinkhavenUpdateFeedSignatureGraceSeconds", 0},
          {"PlinkhavenUpdateSendsSystemProfile", false},
          {"PlinkhavenVersion", "0.1.0"}};
}

struct ConfigurationCase {
  const char* name;
  std::function<void(json&)> change;
  std::optional<std::string> channel;  ///< nothing: the configuration fails
};

TEST(UpdateConfigurationTest, ReadsTheInformationFileInOrder) {
  const std::vector<ConfigurationCase> cases{
      {"production", [](json&) {}, "stable"},
      {"production, channel beta", [](json& i) { i["PlinkhavenUpdateChannel"] = "beta"; }, std::nullopt},
      {"staging",
       [](json& i) {
         i["PlinkhavenDeploymentEnvironment"] = "staging";
         i["PlinkhavenUpdateChannel"] = "beta";
         i["PlinkhavenUpdateFeed"] = kFeeds.staging;
       },
       "beta"},
      {"staging with the production feed",
       [](json& i) {
         i["PlinkhavenDeploymentEnvironment"] = "staging";
         i["PlinkhavenUpdateChannel"] = "beta";
       },
       std::nullopt},
      {"other environment", [](json& i) { i["PlinkhavenDeploymentEnvironment"] = "Production"; },
       std::nullopt},
      {"no environment", [](json& i) { i.erase("PlinkhavenDeploymentEnvironment"); }, std::nullopt},
      {"feed with trailing slash", [](json& i) { i["PlinkhavenUpdateFeed"] = kFeeds.production + "/"; },
       std::nullopt},
      {"feed in upper case",
       [](json& i) { i["PlinkhavenUpdateFeed"] = "https://UPDATES.example.test/updates/stable/appcast.xml"; },
       std::nullopt},
      {"feed as a number", [](json& i) { i["PlinkhavenUpdateFeed"] = 1; }, std::nullopt},
      {"key of 31 bytes",
       [](json& i) { i["PlinkhavenUpdateSigningKey"] = encodeBase64(std::vector<uint8_t>(31, 7)); },
       std::nullopt},
      {"key of 33 bytes",
       [](json& i) { i["PlinkhavenUpdateSigningKey"] = encodeBase64(std::vector<uint8_t>(33, 7)); },
       std::nullopt},
      {"key with a line break",
       [](json& i) { i["PlinkhavenUpdateSigningKey"] = kKey.substr(0, 20) + "\n" + kKey.substr(20); },
       std::nullopt},
      {"key not canonical",
       [](json& i) {
         std::string key = kKey;
         key[key.size() - 2] = 'd';  // "c=" carries non-zero pad bits as "d="
         i["PlinkhavenUpdateSigningKey"] = key;
       },
       std::nullopt},
      {"signed feed not required", [](json& i) { i["PlinkhavenUpdateFeedSignatureRequired"] = false; },
       std::nullopt},
      {"signed feed flag as text", [](json& i) { i["PlinkhavenUpdateFeedSignatureRequired"] = "true"; },
       std::nullopt},
      {"no verification before unpacking",
       [](json& i) { i["PlinkhavenUpdateVerifyBeforeUnpacking"] = false; }, std::nullopt},
      {"verification flag as a number", [](json& i) { i["PlinkhavenUpdateVerifyBeforeUnpacking"] = 1; },
       std::nullopt},
      {"interval 1", [](json& i) { i["PlinkhavenUpdateFeedSignatureGraceSeconds"] = 1; }, std::nullopt},
      {"interval 0.5", [](json& i) { i["PlinkhavenUpdateFeedSignatureGraceSeconds"] = 0.5; }, std::nullopt},
      {"interval \"0\"", [](json& i) { i["PlinkhavenUpdateFeedSignatureGraceSeconds"] = "0"; }, std::nullopt},
      {"interval 0.0", [](json& i) { i["PlinkhavenUpdateFeedSignatureGraceSeconds"] = 0.0; }, "stable"},
      {"interval missing", [](json& i) { i.erase("PlinkhavenUpdateFeedSignatureGraceSeconds"); },
       std::nullopt},
      {"profiling missing", [](json& i) { i.erase("PlinkhavenUpdateSendsSystemProfile"); }, std::nullopt},
      {"profiling true", [](json& i) { i["PlinkhavenUpdateSendsSystemProfile"] = true; }, std::nullopt},
      {"profiling null", [](json& i) { i["PlinkhavenUpdateSendsSystemProfile"] = nullptr; }, std::nullopt},
      {"not an object", [](json& i) { i = json::array(); }, std::nullopt},
  };
  for (const auto& c : cases) {
    json info = validInfo();
    c.change(info);
    const auto configuration = UpdateConfiguration::fromInfo(info, kFeeds);
    ASSERT_EQ(configuration.has_value(), c.channel.has_value()) << c.name;
    if (!configuration) continue;
    EXPECT_EQ(configuration->channel, *c.channel) << c.name;
    EXPECT_EQ(configuration->feed, *c.channel == "stable" ? kFeeds.production : kFeeds.staging) << c.name;
    EXPECT_EQ(configuration->signingKey, (fixed<32>(std::vector<uint8_t>(32, 7)))) << c.name;
  }
}

TEST(UpdateConfigurationTest, ABuildWithoutUpdateHostsHasNoConfiguration) {
  json info = validInfo();
  info["PlinkhavenUpdateFeed"] = "";
  EXPECT_FALSE(UpdateConfiguration::fromInfo(info, ExpectedFeeds{}));
  EXPECT_FALSE(UpdateConfiguration::fromInfo(json::object(), kFeeds));
}

// ---- base64 and addresses ----

TEST(Base64Test, AcceptsOnlyCanonicalText) {
  const std::vector<uint8_t> bytes{0xfb, 0xff, 0x00, 0x10};
  EXPECT_EQ(encodeBase64(bytes), "+/8AEA==");
  EXPECT_EQ(decodeStrictBase64("+/8AEA=="), bytes);
  EXPECT_EQ(decodeStrictBase64(""), std::vector<uint8_t>{});
  EXPECT_EQ(decodeStrictBase64("AAE="), (std::vector<uint8_t>{0, 1}));
  for (const char* bad : {"+/8AEA=", "+/8AEA==\n", "+/8A\nEA==", " +/8AEA==", "+/8AEB==", "+/8AEA=A",
                          "+/=AEA==", "+/8AE===", "-_8AEA==", "+/8AEA\r\n"})
    EXPECT_FALSE(decodeStrictBase64(bad)) << bad;
}

TEST(HttpsUrlTest, TakesOnlyPlainSecureAddresses) {
  const auto url = parseHttpsUrl("https://Updates.Example.test:8443/updates/a.deb");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->host, "updates.example.test");
  EXPECT_EQ(url->port, 8443);
  EXPECT_EQ(url->path, "/updates/a.deb");
  EXPECT_EQ(parseHttpsUrl("https://127.0.0.1/x")->port, 443);
  for (const char* bad :
       {"http://h/x", "HTTPS://h/x", "https:///x", "https://user@h/x", "https://h:0/x", "https://h:65536/x",
        "https://h:/x", "https://h/x?y=1", "https://h/x#y", "https://h/x y", "https://h/x\n", "ftp://h/x"})
    EXPECT_FALSE(parseHttpsUrl(bad)) << bad;
}

// ---- signatures ----

struct RfcVector {
  const char* publicKey;
  const char* message;
  const char* signature;
};

// RFC 8032, section 7.1, TEST 1 to 3.
const RfcVector kRfcVectors[] = {
    {"d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
     "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f"
     "0595bbe2465"
     "5141438e7a100b"},
    {"3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
     "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2ea"
     "eb4302aee"
     "b00d291612bb0c00"},
    {"fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025", "af82",
     "6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac18ff9b538d16f290ae67f760984dc6594a7c15e"
     "9716ed28d"
     "c027beceea1ec40a"},
};

TEST(Ed25519VerifierTest, RfcVectorsVerifyAndAnyFlippedByteFails) {
  for (const auto& v : kRfcVectors) {
    auto key = fixed<32>(fromHex(v.publicKey));
    auto message = fromHex(v.message);
    auto signature = fixed<64>(fromHex(v.signature));
    EXPECT_TRUE(Ed25519Verifier::fromRawKey(key)->verify(message, signature)) << v.publicKey;

    auto badSignature = signature;
    badSignature[10] ^= 1;
    EXPECT_FALSE(Ed25519Verifier::fromRawKey(key)->verify(message, badSignature)) << v.publicKey;
    if (!message.empty()) {
      auto badMessage = message;
      badMessage[0] ^= 1;
      EXPECT_FALSE(Ed25519Verifier::fromRawKey(key)->verify(badMessage, signature)) << v.publicKey;
    }
    auto otherKey = key;
    otherKey[3] ^= 1;
    const auto other = Ed25519Verifier::fromRawKey(otherKey);
    EXPECT_FALSE(other && other->verify(message, signature)) << v.publicKey;
  }
}

TEST(Ed25519VerifierTest, KeysMadeAtRunTimeSignFilesThatVerify) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pair(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"),
                                                           &EVP_PKEY_free);
  ASSERT_TRUE(pair);
  Ed25519Key key{};
  size_t keyLength = key.size();
  ASSERT_EQ(EVP_PKEY_get_raw_public_key(pair.get(), key.data(), &keyLength), 1);

  std::vector<uint8_t> message(70000);
  for (size_t i = 0; i < message.size(); ++i) message[i] = static_cast<uint8_t>(i * 31);
  Ed25519Signature signature{};
  size_t signatureLength = signature.size();
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  ASSERT_EQ(EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, pair.get()), 1);
  ASSERT_EQ(EVP_DigestSign(ctx.get(), signature.data(), &signatureLength, message.data(), message.size()), 1);

  const TempDir dir;
  const std::filesystem::path file = dir / "package.deb";
  auto write = [&](const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  const auto verifier = Ed25519Verifier::fromRawKey(key);
  write(message);
  EXPECT_TRUE(verifier->verifyFile(file, signature));
  auto flipped = message;
  flipped[69999] ^= 0x80;
  write(flipped);
  EXPECT_FALSE(verifier->verifyFile(file, signature));
  write({});
  EXPECT_FALSE(verifier->verifyFile(file, signature));
  std::filesystem::remove(file);
  EXPECT_FALSE(verifier->verifyFile(file, signature));
}

// ---- schedule ----

TEST(UpdateScheduleTest, DueADayAfterTheLastCheck) {
  const WallTime now{std::chrono::sys_days{std::chrono::year{2026} / 3 / 1}};
  struct Case {
    bool on;
    std::optional<WallTime> last;
    bool due;
  };
  const Case cases[] = {
      {false, std::nullopt, false}, {false, now - 48h, false}, {true, std::nullopt, true},
      {true, now - 23h, false},     {true, now - 24h, true},   {true, now + 1h, true},
  };
  for (const auto& c : cases) EXPECT_EQ(checkDue(c.on, c.last, now), c.due);
}

// ---- window texts ----

TEST(UpdateTextsTest, ProgressAndCommandsReadWell) {
  const std::pair<uint64_t, const char*> counts[] = {{0, "0 bytes"},      {999, "999 bytes"},
                                                     {1000, "1 kB"},      {999999, "999 kB"},
                                                     {1000000, "1.0 MB"}, {48213331, "48.2 MB"}};
  for (const auto& [bytes, text] : counts) EXPECT_EQ(byteCountText(bytes), text);

  const ProgressText downloading = progressText(UpdatePhase::downloading, 500, 2000);
  EXPECT_EQ(downloading.detail, "500 bytes of 2 kB");
  EXPECT_DOUBLE_EQ(downloading.fraction, 0.25);
  EXPECT_EQ(progressText(UpdatePhase::downloading, 3000, 2000).fraction, 1.0) << "a server past the length";
  EXPECT_EQ(progressText(UpdatePhase::downloading, 10, 0).fraction, -1.0);
  EXPECT_EQ(progressText(UpdatePhase::checking, 0, 0).fraction, -1.0);

  const std::pair<const char*, const char*> words[] = {{"/home/ann/.cache/plinkhaven/updates/update-12.deb",
                                                        "/home/ann/.cache/plinkhaven/updates/update-12.deb"},
                                                       {"/home/a b/x.deb", "'/home/a b/x.deb'"},
                                                       {"/home/o'neil/x.deb", "'/home/o'\\''neil/x.deb'"},
                                                       {"/home/$USER/x.deb", "'/home/$USER/x.deb'"},
                                                       {"", "''"}};
  for (const auto& [text, word] : words) EXPECT_EQ(shellWord(text), word);
}

}  // namespace
}  // namespace plinkhaven
