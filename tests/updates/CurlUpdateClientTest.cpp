#include "updates/CurlUpdateClient.hpp"

#include "TempDir.hpp"
#include "TlsTestServer.hpp"
#include "UpdateTestSupport.hpp"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace plinkhaven {
namespace {

using namespace std::chrono_literals;
using Kind = UpdateFailure::Kind;

constexpr char kFeedPath[] = "/updates/stable/appcast.xml";
constexpr char kPackagePath[] = "/updates/stable/plinkhaven_0.2.0_amd64.deb";

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class CurlUpdateClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { curl_global_init(CURL_GLOBAL_DEFAULT); }

  CurlUpdateClientTest() : server_(dir_ / "ca.pem") {
    for (size_t i = 0; i < 300000; ++i) package_ += static_cast<char>(i * 7 + i / 251);
    servePackage(package_);
  }

  /// The feed, its signature and the package, all correct.
  void servePackage(const std::string& body, uint64_t announcedLength = 0, const std::string& signed_ = {}) {
    feed_ = test::oneItemFeed(server_.url(kPackagePath), announcedLength ? announcedLength : body.size(),
                              signer_.signBase64(signed_.empty() ? body : signed_));
    serveFeed(feed_, signer_.signBase64(feed_) + "\n");
    server_.route(kPackagePath, {.body = body});
  }
  void serveFeed(const std::string& feed, const std::string& signature) {
    server_.route(kFeedPath, {.body = feed});
    server_.route(std::string(kFeedPath) + ".ed25519", {.body = signature});
  }

  std::unique_ptr<CurlUpdateClient> makeClient(std::filesystem::path ca = {}) {
    CurlUpdateClient::Options options;
    options.feed = server_.url(kFeedPath);
    options.signingKey = signer_.publicKey();
    options.filter.arch = "amd64";
    options.filter.build = 10;
    options.version = "0.1.0";
    options.cacheDirectory = dir_ / "cache" / "plinkhaven" / "updates";
    options.main = &main_;
    options.caFile = (ca.empty() ? dir_ / "ca.pem" : ca).string();
    options.noProxy = "*";
    auto client = std::make_unique<CurlUpdateClient>(std::move(options));
    EXPECT_TRUE(client->start().ok());
    return client;
  }

  Result<std::optional<UpdateItem>, UpdateFailure> check(CurlUpdateClient& client) {
    std::optional<Result<std::optional<UpdateItem>, UpdateFailure>> result;
    client.check([&](auto r) { result.emplace(std::move(r)); });
    EXPECT_TRUE(main_.runUntil([&] { return result.has_value(); }));
    return std::move(*result);
  }

  Result<std::filesystem::path, UpdateFailure> download(CurlUpdateClient& client, const UpdateItem& item) {
    std::optional<Result<std::filesystem::path, UpdateFailure>> result;
    client.download(
        item, [this](uint64_t bytes, uint64_t total) { progress_.emplace_back(bytes, total); },
        [&](auto r) { result.emplace(std::move(r)); });
    EXPECT_TRUE(main_.runUntil([&] { return result.has_value(); }));
    return std::move(*result);
  }

  UpdateItem offered(CurlUpdateClient& client) {
    auto result = check(client);
    EXPECT_TRUE(result.ok() && result.value());
    return result.ok() && result.value() ? *result.value() : UpdateItem{};
  }

  std::filesystem::path cachedPackage() const {
    return dir_ / "cache" / "plinkhaven" / "updates" / "update-12.deb";
  }

  TempDir dir_;
  test::TestSigner signer_;
  test::WaitingExecutor main_;
  TlsTestServer server_;
  std::string package_;
  std::string feed_;
  std::vector<std::pair<uint64_t, uint64_t>> progress_;
};

TEST_F(CurlUpdateClientTest, GoodFeedAndPackageAreOfferedDownloadedAndVerified) {
  auto client = makeClient();
  const UpdateItem item = offered(*client);
  EXPECT_EQ(item.build, 12u);
  EXPECT_EQ(item.version, "0.2.0");

  const auto path = download(*client, item);
  ASSERT_TRUE(path.ok()) << path.error().detail;
  EXPECT_EQ(path.value(), cachedPackage());
  EXPECT_EQ(readFile(path.value()), package_);
  struct stat info {};
  ASSERT_EQ(::stat(path.value().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(path.value().parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_FALSE(progress_.empty());
  EXPECT_EQ(progress_.back().second, package_.size());

  // Plain GETs of exactly the three addresses: no query, no cookies, our User-Agent.
  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].path, kFeedPath);
  EXPECT_EQ(requests[1].path, std::string(kFeedPath) + ".ed25519");
  EXPECT_EQ(requests[2].path, kPackagePath);
  for (const auto& request : requests) {
    EXPECT_TRUE(request.head.starts_with("GET ")) << request.head;
    EXPECT_NE(request.head.find("\r\nUser-Agent: Plinkhaven/0.1.0\r\n"), std::string::npos) << request.head;
    EXPECT_EQ(request.head.find("Cookie"), std::string::npos) << request.head;
  }
}

TEST_F(CurlUpdateClientTest, AnUnverifiedFeedOffersNothing) {
  auto client = makeClient();
  const std::string feed =
      test::oneItemFeed(server_.url(kPackagePath), package_.size(), signer_.signBase64(package_));
  std::string flipped = feed;
  flipped[100] ^= 1;
  struct Case {
    const char* name;
    std::string served;
    std::optional<std::string> signature;  ///< nothing: 404
  };
  const Case cases[] = {
      {"signature missing", feed, std::nullopt},
      {"feed byte flipped", flipped, signer_.signBase64(feed)},
      {"signature of another key", feed, test::TestSigner().signBase64(feed)},
      {"signature with two line feeds", feed, signer_.signBase64(feed) + "\n\n"},
      {"signature with a carriage return", feed, signer_.signBase64(feed) + "\r\n"},
  };
  for (const auto& c : cases) {
    server_.route(kFeedPath, {.body = c.served});
    if (c.signature) {
      server_.route(std::string(kFeedPath) + ".ed25519", {.body = *c.signature});
    } else {
      server_.route(std::string(kFeedPath) + ".ed25519", {.status = 404});
    }
    const auto result = check(*client);
    ASSERT_FALSE(result.ok()) << c.name;
    EXPECT_EQ(result.error().kind, Kind::feedUnverified) << c.name;
  }
}

TEST_F(CurlUpdateClientTest, APackageThatFailsItsChecksIsDeleted) {
  auto client = makeClient();
  std::string flipped = package_;
  flipped[123456] ^= 0x20;
  std::string longer = package_ + std::string(5000, 'x');
  struct Case {
    const char* name;
    TlsTestServer::Response response;
    Kind kind;
  };
  const Case cases[] = {
      {"byte flipped", {.body = flipped}, Kind::packageUnverified},
      {"more than length, no length sent", {.body = longer, .sendLength = false}, Kind::tooLarge},
      {"more than length, length sent", {.body = longer}, Kind::tooLarge},
      {"shorter than length", {.body = package_.substr(0, 1000)}, Kind::packageUnverified},
      {"not found", {.status = 404}, Kind::unreachable},
  };
  const UpdateItem item = offered(*client);
  for (const auto& c : cases) {
    server_.route(kPackagePath, c.response);
    const auto result = download(*client, item);
    ASSERT_FALSE(result.ok()) << c.name;
    EXPECT_EQ(result.error().kind, c.kind) << c.name << ": " << result.error().detail;
    EXPECT_TRUE(std::filesystem::is_empty(cachedPackage().parent_path())) << c.name;
  }
}

TEST_F(CurlUpdateClientTest, TransfersRefuseWhatIsNotTrustedHttps) {
  TempDir other;
  TlsTestServer otherServer(other / "other-ca.pem");
  auto client = makeClient();
  auto strangerClient = makeClient(other / "other-ca.pem");

  const auto stranger = check(*strangerClient);
  ASSERT_FALSE(stranger.ok());
  EXPECT_EQ(stranger.error().kind, Kind::unreachable);

  server_.route(kFeedPath,
                {.status = 302, .headers = {"Location: http://127.0.0.1:1" + std::string(kFeedPath)}});
  const auto redirected = check(*client);
  ASSERT_FALSE(redirected.ok());
  EXPECT_EQ(redirected.error().kind, Kind::unreachable);
  EXPECT_EQ(server_.requests().size(), 1u) << "the http address is never asked";

  server_.route(kFeedPath,
                {.body = std::string(CurlUpdateClient::kMaxFeedBytes + 1, ' '), .sendLength = false});
  const auto large = check(*client);
  ASSERT_FALSE(large.ok());
  EXPECT_EQ(large.error().kind, Kind::tooLarge);
}

TEST_F(CurlUpdateClientTest, RedirectsAreFollowedOnlyWithinTheFeedsOrigin) {
  // Another origin the client trusts, which would serve the same signed bytes.
  TempDir otherDir;
  TlsTestServer other(otherDir / "ca.pem");
  other.route(kFeedPath, {.body = feed_});
  other.route(kPackagePath, {.body = package_});
  std::ofstream(dir_ / "both.pem") << readFile(dir_ / "ca.pem") << readFile(otherDir / "ca.pem");
  auto client = makeClient(dir_ / "both.pem");
  const UpdateItem item = offered(*client);
  server_.route("/moved/appcast.xml", {.body = feed_});
  server_.route("/moved/package.deb", {.body = package_});

  struct Case {
    const char* name;
    const char* path;
    std::string location;
    bool followed;
  };
  const Case cases[] = {
      {"feed, same origin, relative", kFeedPath, "/moved/appcast.xml", true},
      {"feed, same origin, absolute", kFeedPath, server_.url("/moved/appcast.xml"), true},
      {"feed, another port", kFeedPath, other.url(kFeedPath), false},
      {"feed, to itself", kFeedPath, kFeedPath, false},
      {"package, same origin", kPackagePath, "/moved/package.deb", true},
      {"package, another port", kPackagePath, other.url(kPackagePath), false},
  };
  for (const auto& c : cases) {
    servePackage(package_);
    server_.route(c.path, {.status = 302, .headers = {"Location: " + c.location}});
    std::optional<UpdateFailure> failure;
    if (c.path == std::string(kFeedPath)) {
      if (auto result = check(*client); !result.ok()) failure = result.error();
    } else if (auto result = download(*client, item); !result.ok()) {
      failure = result.error();
    } else {
      EXPECT_EQ(readFile(result.value()), package_) << c.name;
    }
    const auto kind = failure ? std::optional(failure->kind) : std::nullopt;
    EXPECT_EQ(kind, c.followed ? std::nullopt : std::optional(Kind::unreachable))
        << c.name << ": " << (failure ? failure->detail : "followed");
  }
  EXPECT_TRUE(other.requests().empty()) << "the other origin is never asked";
}

TEST_F(CurlUpdateClientTest, CancelEndsADownloadSoonAndDeletesTheFile) {
  auto client = makeClient();
  const UpdateItem item = offered(*client);
  server_.route(kPackagePath, {.body = package_, .stallAfter = 100000});
  std::optional<Result<std::filesystem::path, UpdateFailure>> result;
  client->download(
      item,
      [&](uint64_t bytes, uint64_t) {
        if (bytes > 0) client->cancel();
      },
      [&](auto r) { result.emplace(std::move(r)); });
  // libcurl asks its progress callback at least once a second even while nothing arrives.
  ASSERT_TRUE(main_.runUntil([&] { return result.has_value(); }, 3s));
  ASSERT_FALSE(result->ok());
  EXPECT_EQ(result->error().kind, Kind::cancelled);
  EXPECT_TRUE(std::filesystem::is_empty(cachedPackage().parent_path()));
}

TEST_F(CurlUpdateClientTest, TwoCopiesDownloadingOneBuildTogetherBothGetTheVerifiedPackage) {
  // Another copy of the program on the same cache folder. Its package comes from a second server
  // so that both transfers can be held halfway at once.
  TempDir otherDir;
  TlsTestServer other(otherDir / "ca.pem");
  auto client = makeClient();
  auto otherClient = makeClient(otherDir / "ca.pem");
  const UpdateItem item = offered(*client);
  UpdateItem otherItem = item;
  otherItem.url = other.url(kPackagePath);
  server_.route(kPackagePath, {.body = package_, .pauseAfter = package_.size() / 2});
  other.route(kPackagePath, {.body = package_, .pauseAfter = package_.size() / 2});

  using Done = std::optional<Result<std::filesystem::path, UpdateFailure>>;
  Done first;
  Done second;
  uint64_t firstBytes = 0;
  uint64_t secondBytes = 0;
  client->download(
      item, [&](uint64_t bytes, uint64_t) { firstBytes = bytes; },
      [&](auto r) { first.emplace(std::move(r)); });
  ASSERT_TRUE(main_.runUntil([&] { return firstBytes > 0; }));
  otherClient->download(
      otherItem, [&](uint64_t bytes, uint64_t) { secondBytes = bytes; },
      [&](auto r) { second.emplace(std::move(r)); });
  ASSERT_TRUE(main_.runUntil([&] { return secondBytes > 0; }));

  server_.resume();
  ASSERT_TRUE(main_.runUntil([&] { return first.has_value(); }));
  ASSERT_TRUE(first->ok()) << first->error().detail;
  EXPECT_EQ(first->value(), cachedPackage());
  other.resume();
  ASSERT_TRUE(main_.runUntil([&] { return second.has_value(); }));
  ASSERT_TRUE(second->ok()) << second->error().detail;
  EXPECT_EQ(second->value(), cachedPackage());
  EXPECT_EQ(readFile(cachedPackage()), package_);
  const auto entries = std::distance(std::filesystem::directory_iterator(cachedPackage().parent_path()),
                                     std::filesystem::directory_iterator());
  EXPECT_EQ(entries, 1) << "nothing but the package is left in the cache";
}

TEST_F(CurlUpdateClientTest, StartNeedsAPrivateCacheFolder) {
  std::filesystem::create_directories(dir_ / "open" / "plinkhaven" / "updates");
  std::filesystem::permissions(dir_ / "open" / "plinkhaven" / "updates", std::filesystem::perms(0755));
  CurlUpdateClient::Options options;
  options.feed = server_.url(kFeedPath);
  options.signingKey = signer_.publicKey();
  options.main = &main_;
  options.cacheDirectory = dir_ / "open" / "plinkhaven" / "updates";
  options.noProxy = "*";
  EXPECT_FALSE(CurlUpdateClient(options).start().ok());
  options.cacheDirectory.clear();
  EXPECT_FALSE(CurlUpdateClient(options).start().ok());
}

}  // namespace
}  // namespace plinkhaven
