#include "updates/Base64.hpp"
#include "updates/UpdateFeed.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plinkhaven {
namespace {

const std::string kSignature = encodeBase64(std::vector<uint8_t>(64, 9));
const FeedFilter kFilter{*parseHttpsUrl("https://127.0.0.1:4443/updates/stable/appcast.xml"), "amd64", 10};

struct Item {
  std::string build = "12";
  std::string os = "linux";
  std::string arch = "amd64";
  std::string url = "https://127.0.0.1:4443/updates/stable/plinkhaven_0.2.0_amd64.deb";
  std::string length = "48213331";
  std::string signature = kSignature;
  std::string extra;
  std::string prefix = "ph";
};

std::string item(const Item& i) {
  const std::string p = i.prefix + ":";
  return "<item><title>Plinkhaven</title><" + p + "version>0.2.0</" + p + "version><" + p + "build>" +
         i.build + "</" + p + "build><" + p + "os>" + i.os + "</" + p + "os><" + p + "arch>" + i.arch + "</" +
         p + "arch>" + i.extra + "<enclosure url=\"" + i.url + "\" length=\"" + i.length +
         "\" type=\"application/vnd.debian.binary-package\" " + p + "ed25519=\"" + i.signature +
         "\"/></item>";
}

std::string feed(const std::string& items, const std::string& prefix = "ph", const std::string& before = "") {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + before + "<rss version=\"2.0\" xmlns:" + prefix +
         "=\"urn:plinkhaven:update:1\"><channel><title>Plinkhaven</title>" + items + "</channel></rss>";
}

struct FeedCase {
  const char* name;
  std::string document;
  std::optional<uint64_t> offered;  ///< the build offered
  bool rejected = false;
};

TEST(UpdateFeedTest, OffersTheHighestQualifyingItem) {
  auto with = [](auto change) {
    Item i;
    change(i);
    return feed(item(i));
  };
  const std::vector<FeedCase> cases{
      {"good", feed(item({})), 12},
      {"old build", with([](Item& i) { i.build = "10"; }), std::nullopt},
      {"build with a sign", with([](Item& i) { i.build = "+12"; }), std::nullopt},
      {"build past 64 bits", with([](Item& i) { i.build = "99999999999999999999"; }), std::nullopt},
      {"os freebsd", with([](Item& i) { i.os = "freebsd"; }), std::nullopt},
      {"other arch", with([](Item& i) { i.arch = "arm64"; }), std::nullopt},
      {"http enclosure", with([](Item& i) { i.url = "http://127.0.0.1:4443/updates/a.deb"; }), std::nullopt},
      {"other host", with([](Item& i) { i.url = "https://127.0.0.2:4443/updates/a.deb"; }), std::nullopt},
      {"other port", with([](Item& i) { i.url = "https://127.0.0.1/updates/a.deb"; }), std::nullopt},
      {"length 12abc", with([](Item& i) { i.length = "12abc"; }), std::nullopt},
      {"length -1", with([](Item& i) { i.length = "-1"; }), std::nullopt},
      {"length 0", with([](Item& i) { i.length = "0"; }), std::nullopt},
      {"length at the cap", with([](Item& i) { i.length = "536870912"; }), 12},
      {"length over the cap", with([](Item& i) { i.length = "536870913"; }), std::nullopt},
      {"63-byte signature", with([](Item& i) { i.signature = encodeBase64(std::vector<uint8_t>(63, 9)); }),
       std::nullopt},
      {"signature with a line break", with([](Item& i) { i.signature += "&#10;"; }), std::nullopt},
      {"channel item", with([](Item& i) { i.extra = "<ph:channel>beta</ph:channel>"; }), std::nullopt},
      {"two builds in one item", with([](Item& i) { i.extra = "<ph:build>13</ph:build>"; }), std::nullopt},
      {"two items",
       feed(item({.build = "14"}) + item({.build = "15"}) + item({.build = "13"}) +
            item({.build = "16", .os = "freebsd"})),
       15},
      {"other prefix, same namespace", feed(item({.prefix = "up"}), "up"), 12},
      {"prefix bound to another namespace",
       "<rss xmlns:ph=\"urn:other\"><channel>" + item({}) + "</channel></rss>", std::nullopt},
      {"DTD", feed(item({}), "ph", "<!DOCTYPE rss [<!ENTITY v \"0.2.0\">]>"), std::nullopt, true},
      {"unresolved entity", feed("<item><title>&nothing;</title></item>" + item({})), std::nullopt, true},
      {"not well-formed", feed(item({})).substr(0, 200), std::nullopt, true},
      {"not RSS", "<feed><item/></feed>", std::nullopt, true},
      {"empty", "", std::nullopt, true},
  };
  for (const auto& c : cases) {
    const auto result = readUpdateFeed(c.document, kFilter);
    ASSERT_EQ(!result.ok(), c.rejected) << c.name;
    if (!result.ok()) continue;
    ASSERT_EQ(result.value().has_value(), c.offered.has_value()) << c.name;
    if (c.offered) {
      EXPECT_EQ(result.value()->build, *c.offered) << c.name;
    }
  }
}

TEST(UpdateFeedTest, KeepsTheDetailsOfTheOfferedItem) {
  const auto result = readUpdateFeed(feed(item({})), kFilter);
  ASSERT_TRUE(result.ok() && result.value());
  const UpdateItem& offered = *result.value();
  EXPECT_EQ(offered.version, "0.2.0");
  EXPECT_EQ(offered.url, "https://127.0.0.1:4443/updates/stable/plinkhaven_0.2.0_amd64.deb");
  EXPECT_EQ(offered.length, 48213331u);
  EXPECT_EQ(encodeBase64(offered.signature), kSignature);
}

}  // namespace
}  // namespace plinkhaven
