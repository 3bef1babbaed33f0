#include "updates/CurlUpdateClient.hpp"
#include "updates/UpdateController.hpp"
#include "updates/UpdateSetup.hpp"

#include "LogRecorder.hpp"
#include "TempDir.hpp"
#include "TestApplication.hpp"
#include "TlsTestServer.hpp"
#include "UpdateFakes.hpp"
#include "UpdateTestSupport.hpp"

#include <QSignalSpy>
#include <QTest>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <fstream>

namespace plinkhaven {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using Strings = std::vector<std::string>;

const ExpectedFeeds kFeeds{"https://127.0.0.1:4443/updates/stable/appcast.xml",
                           "https://127.0.0.1:4444/updates/beta/appcast.xml"};

json validInfo(const std::string& key = encodeBase64(std::vector<uint8_t>(32, 1)),
               const std::string& feed = kFeeds.production) {
  return {{"PlinkhavenVersion", "0.1.0"},
          {"PlinkhavenBuild", 10},
          {"PlinkhavenArch", "amd64"},
          {"PlinkhavenDeploymentEnvironment", "production"},
          {"PlinkhavenUpdateChannel", "stable"},
          {"PlinkhavenUpdateFeed", feed},
          {"PlinkhavenUpdateSigningKey", key},
          {"PlinkhavenUpdateFeedSignatureRequired", true},
          {"PlinkhavenUpdateVerifyBeforeUnpacking", true},
          {"PlinkhavenUpdateFeedSignatureGraceSeconds", 0},
          {"PlinkhavenUpdateSendsSystemProfile", false}};
}

UpdateItem itemOfBuild(uint64_t build) {
  UpdateItem item;
  item.version = "0.2.0";
  item.build = build;
  item.length = 1000;
  return item;
}

class UpdateControllerTest : public ::testing::Test {
 protected:
  UpdateControllerTest() { ensureApplication(); }

  std::unique_ptr<UpdateController> make(const json& info, Result<void, std::string> start = {}) {
    client_ = nullptr;
    UpdateController::Services services;
    services.makeClient = [this, start](const UpdateConfiguration&) {
      auto client = std::make_unique<test::FakeUpdateClient>();
      client->startResult = start;
      client_ = client.get();
      return client;
    };
    auto installer = std::make_unique<test::FakeInstaller>();
    installer_ = installer.get();
    services.installer = std::move(installer);
    auto windows = std::make_unique<test::FakeUpdateWindows>();
    windows->installAnswer = installAnswer_;
    windows_ = windows.get();
    services.windows = std::move(windows);
    services.loadState = [this] { return readUpdaterState(dir_.path()); };
    services.saveState = [this](const UpdaterState& state) { return writeUpdaterState(dir_.path(), state); };
    services.now = [this] { return now_; };
    services.relaunch = [this] { ++relaunches_; };
    auto controller = std::make_unique<UpdateController>(info, kFeeds, std::move(services));
    QCoreApplication::processEvents();  // the first look at the schedule
    return controller;
  }

  TempDir dir_;
  test::WaitingExecutor main_;
  test::FakeUpdateClient* client_ = nullptr;
  test::FakeInstaller* installer_ = nullptr;
  test::FakeUpdateWindows* windows_ = nullptr;
  /// The controller's updater.json.
  UpdaterState stored() const { return readUpdaterState(dir_.path()); }
  void forget() { std::filesystem::remove(dir_ / "updater.json"); }

  bool installAnswer_ = true;
  WallTime now_{std::chrono::sys_days{std::chrono::year{2026} / 5 / 1}};
  int relaunches_ = 0;
};

TEST_F(UpdateControllerTest, NoticeAndChannelFollowTheConfiguration) {
  json invalid = validInfo();
  invalid["PlinkhavenUpdateChannel"] = "beta";
  json fixtureText = validInfo();
  fixtureText["ChimeDeskQAStore"] = "fixture-store";
  json fixtureNumber = validInfo();
  fixtureNumber["ChimeDeskQAStore"] = 3;
  json invalidFixture = invalid;
  invalidFixture["ChimeDeskQAStore"] = "fixture-store";
  struct Case {
    const char* name;
    json info;
    Result<void, std::string> start;
    QString notice;
    QString channel;
    bool client;
    bool canCheck;
  };
  const Case cases[] = {
      {"valid", validInfo(), {}, "", "stable", true, true},
      {"invalid", invalid, {}, UpdateController::kUnavailable, "unavailable", false, false},
      {"no information", json::object(), {}, UpdateController::kUnavailable, "unavailable", false, false},
      {"fixture as text", fixtureText, {}, UpdateController::kDisabled, "stable", false, false},
      {"fixture as number", fixtureNumber, {}, UpdateController::kDisabled, "stable", false, false},
      {"invalid and fixture",
       invalidFixture,
       {},
       UpdateController::kUnavailable,
       "unavailable",
       false,
       false},
      {"start fails", validInfo(), std::string("no cache"), UpdateController::kCouldNotStart, "stable", true,
       false},
  };
  for (const auto& c : cases) {
    const auto controller = make(c.info, c.start);
    EXPECT_EQ(controller->notice(), c.notice) << c.name;
    EXPECT_EQ(controller->channel(), c.channel) << c.name;
    EXPECT_EQ(client_ != nullptr, c.client) << c.name;
    EXPECT_EQ(controller->canCheck(), c.canCheck) << c.name;
    controller->checkForUpdates();
    EXPECT_EQ(client_ != nullptr && client_->checks > 0, c.canCheck) << c.name;
  }
}

TEST_F(UpdateControllerTest, WithoutAClientAValidConfigurationCannotStart) {
  UpdateController controller(validInfo(), kFeeds, {});
  EXPECT_EQ(controller.notice(), UpdateController::kCouldNotStart);
  EXPECT_EQ(controller.channel(), "stable");
  EXPECT_FALSE(controller.canCheck());
  controller.checkForUpdates();
  controller.setAutomaticChecks(true);
  EXPECT_FALSE(controller.automaticChecks());
}

TEST_F(UpdateControllerTest, SwitchesAreSavedAndTurningChecksOnChecksWhenDue) {
  {
    const auto controller = make(validInfo());
    QSignalSpy checks(controller.get(), &UpdateController::automaticChecksChanged);
    QSignalSpy downloads(controller.get(), &UpdateController::automaticDownloadsChanged);
    EXPECT_FALSE(controller->automaticChecks());
    EXPECT_EQ(client_->checks, 0) << "off until the user turns it on";

    controller->setAutomaticDownloads(true);
    controller->setAutomaticDownloads(true);
    controller->setAutomaticChecks(true);
    EXPECT_EQ(checks.count(), 1);
    EXPECT_EQ(downloads.count(), 1);
    EXPECT_EQ(client_->checks, 1) << "never checked, so due at once";
    EXPECT_EQ(stored(), (UpdaterState{.automaticChecks = true, .automaticDownloads = true}));
    client_->pendingCheck(std::optional<UpdateItem>());
    EXPECT_EQ(windows_->shown, Strings{}) << "a quiet check that finds nothing shows nothing";
    EXPECT_EQ(stored().lastCheck, now_);
  }
  const auto again = make(validInfo());
  EXPECT_TRUE(again->automaticChecks());
  EXPECT_TRUE(again->automaticDownloads());
  EXPECT_EQ(client_->checks, 0) << "checked a moment ago";
  now_ += 23h;
  again->checkScheduleNow();
  EXPECT_EQ(client_->checks, 0);
  now_ += 1h;
  again->checkScheduleNow();
  EXPECT_EQ(client_->checks, 1);

  // Without an updater the switches stay off and nothing is written.
  forget();
  const auto off = make(json::object());
  off->setAutomaticChecks(true);
  EXPECT_FALSE(off->automaticChecks());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "updater.json"));
}

TEST_F(UpdateControllerTest, AUserCheckAsksDownloadsInstallsAndRelaunches) {
  const auto controller = make(validInfo());
  QSignalSpy canCheck(controller.get(), &UpdateController::canCheckChanged);
  controller->checkForUpdates();
  EXPECT_FALSE(controller->canCheck());
  controller->checkForUpdates();
  EXPECT_EQ(client_->checks, 1) << "one check at a time";

  client_->pendingCheck(std::optional(itemOfBuild(12)));
  EXPECT_EQ(client_->downloads, std::vector<uint64_t>{12});
  windows_->cancel();
  EXPECT_EQ(client_->cancels, 1) << "Cancel reaches the transfer";
  client_->pendingDownload(std::filesystem::path("/cache/update-12.deb"));
  EXPECT_EQ(installer_->opened, std::vector<std::filesystem::path>{"/cache/update-12.deb"});
  EXPECT_EQ(relaunches_, 1);
  EXPECT_EQ(windows_->shown,
            (Strings{"progress checking", "ask 0.2.0", "progress downloading", "progress installing"}));
  EXPECT_TRUE(controller->canCheck());
  EXPECT_EQ(canCheck.count(), 2);
}

TEST_F(UpdateControllerTest, ResultsOfUserAndBackgroundChecks) {
  struct Case {
    const char* name;
    bool user;
    bool automaticDownloads;
    bool answer;
    std::function<void(test::FakeUpdateClient&)> respond;
    InstallOutcome::Kind install;
    Strings shown;
    size_t opened;
    size_t logged;  ///< every failed step is one line of the log
  };
  auto found = [](test::FakeUpdateClient& c) { c.pendingCheck(std::optional(itemOfBuild(12))); };
  auto foundAndDownloaded = [](test::FakeUpdateClient& c) {
    c.pendingCheck(std::optional(itemOfBuild(12)));
    if (c.pendingDownload) c.pendingDownload(std::filesystem::path("/c/update-12.deb"));
  };
  auto unreachable = [](test::FakeUpdateClient& c) {
    c.pendingCheck(UpdateFailure{UpdateFailure::Kind::unreachable, "refused"});
  };
  const std::string unreachableText =
      "failure: The update server could not be reached. Check your connection and try again later.";
  const Case cases[] = {
      {"user, nothing new",
       true,
       false,
       true,
       [](test::FakeUpdateClient& c) { c.pendingCheck(std::optional<UpdateItem>()); },
       InstallOutcome::Kind::installed,
       {"progress checking", "up to date"},
       0,
       0},
      {"user, unreachable",
       true,
       false,
       true,
       unreachable,
       InstallOutcome::Kind::installed,
       {"progress checking", unreachableText},
       0,
       1},
      {"user, cancelled",
       true,
       false,
       true,
       [](test::FakeUpdateClient& c) {
         c.pendingCheck(UpdateFailure{UpdateFailure::Kind::cancelled, ""});
       },
       InstallOutcome::Kind::installed,
       {"progress checking"},
       0,
       0},
      {"user, later",
       true,
       false,
       false,
       found,
       InstallOutcome::Kind::installed,
       {"progress checking", "ask 0.2.0"},
       0,
       0},
      {"user, no installer",
       true,
       false,
       true,
       foundAndDownloaded,
       InstallOutcome::Kind::manual,
       {"progress checking", "ask 0.2.0", "progress downloading", "progress installing",
        "by hand /c/update-12.deb"},
       1,
       1},
      {"user, installer fails",
       true,
       false,
       true,
       foundAndDownloaded,
       InstallOutcome::Kind::failed,
       {"progress checking", "ask 0.2.0", "progress downloading", "progress installing",
        "failure: The update could not be installed: "},
       1,
       1},
      {"background, unreachable", false, false, true, unreachable, InstallOutcome::Kind::installed, {}, 0, 1},
      {"background, asks first",
       false,
       false,
       true,
       foundAndDownloaded,
       InstallOutcome::Kind::installed,
       {"ask 0.2.0", "progress downloading", "progress installing"},
       1,
       0},
      {"background, downloads first",
       false,
       true,
       true,
       foundAndDownloaded,
       InstallOutcome::Kind::installed,
       {"ask 0.2.0 downloaded", "progress installing"},
       1,
       0},
      {"background, package unverified",
       false,
       true,
       true,
       [](test::FakeUpdateClient& c) {
         c.pendingCheck(std::optional(itemOfBuild(12)));
         c.pendingDownload(UpdateFailure{UpdateFailure::Kind::packageUnverified, "signature"});
       },
       InstallOutcome::Kind::installed,
       {},
       0,
       1},
  };
  for (const auto& c : cases) {
    forget();
    installAnswer_ = c.answer;
    const auto controller = make(validInfo());
    installer_->outcome.kind = c.install;
    controller->setAutomaticDownloads(c.automaticDownloads);
    if (c.user) {
      controller->checkForUpdates();
    } else {
      controller->setAutomaticChecks(true);
    }
    ASSERT_EQ(client_->checks, 1) << c.name;
    LogRecorder log;
    c.respond(*client_);
    EXPECT_EQ(log.all().size(), c.logged) << c.name << ": " << testing::PrintToString(log.all());
    EXPECT_EQ(windows_->shown, c.shown) << c.name;
    EXPECT_EQ(installer_->opened.size(), c.opened) << c.name;
    EXPECT_TRUE(controller->canCheck()) << c.name;
  }
}

// The real client against the test server: the installer receives exactly the verified file.
TEST_F(UpdateControllerTest, AVerifiedDownloadReachesTheInstallerOnce) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  test::TestSigner signer;
  TlsTestServer server(dir_ / "ca.pem");
  const std::string package(70000, 'p');
  const std::string feed = test::oneItemFeed(server.url("/updates/stable/plinkhaven_0.2.0_amd64.deb"),
                                             package.size(), signer.signBase64(package));
  server.route("/updates/stable/appcast.xml", {.body = feed});
  server.route("/updates/stable/appcast.xml.ed25519", {.body = signer.signBase64(feed)});
  server.route("/updates/stable/plinkhaven_0.2.0_amd64.deb", {.body = package});

  UpdateController::Services services;
  services.makeClient = [&](const UpdateConfiguration& configuration) {
    CurlUpdateClient::Options options;
    options.feed = configuration.feed;
    options.signingKey = configuration.signingKey;
    options.filter = {{}, "amd64", 10};
    options.version = "0.1.0";
    options.cacheDirectory = dir_ / "cache" / "plinkhaven" / "updates";
    options.main = &main_;
    options.caFile = (dir_ / "ca.pem").string();
    options.noProxy = "*";
    return std::make_unique<CurlUpdateClient>(std::move(options));
  };
  auto installer = std::make_unique<test::FakeInstaller>();
  auto* installed = installer.get();
  services.installer = std::move(installer);
  services.windows = std::make_unique<test::FakeUpdateWindows>();
  services.loadState = [] { return UpdaterState{}; };
  services.saveState = [](const UpdaterState&) { return std::error_code(); };
  services.relaunch = [this] { ++relaunches_; };
  const std::string feedUrl = server.url("/updates/stable/appcast.xml");
  UpdateController controller(validInfo(signer.publicKeyBase64(), feedUrl), {feedUrl, ""},
                              std::move(services));
  ASSERT_TRUE(controller.canCheck()) << controller.notice().toStdString();
  controller.checkForUpdates();
  ASSERT_TRUE(main_.runUntil([&] { return relaunches_ == 1; }));
  const auto path = dir_ / "cache" / "plinkhaven" / "updates" / "update-12.deb";
  EXPECT_EQ(installed->opened, std::vector<std::filesystem::path>{path});
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), package);
}

// The new process must find the single-instance name free; this one ends only once it started.
TEST(RelaunchTest, ReleasesTheNameStartsTheNewProgramThenEnds) {
  for (const bool started : {true, false}) {
    Strings steps;
    relaunch({.releaseName = [&] { steps.push_back("release"); },
              .startNew =
                  [&] {
                    steps.push_back("start");
                    return started;
                  },
              .reclaimName = [&] { steps.push_back("reclaim"); },
              .terminate = [&] { steps.push_back("terminate"); }});
    const Strings expected =
        started ? Strings{"release", "start", "terminate"} : Strings{"release", "start", "reclaim"};
    EXPECT_EQ(steps, expected);
  }
}

}  // namespace
}  // namespace plinkhaven
