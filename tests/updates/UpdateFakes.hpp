// Fakes for the update controller: a client that answers when the test says, windows that record
// what they show and answer the question, and an installer that records the package.
#pragma once

#include "updates/PackageInstaller.hpp"
#include "updates/UpdateClient.hpp"
#include "updates/UpdateWindows.hpp"

#include <string>
#include <vector>

namespace plinkhaven::test {

class FakeUpdateClient final : public UpdateClient {
 public:
  Result<void, std::string> start() override {
    started_ = startResult.ok();
    return startResult;
  }
  bool started() const override { return started_; }
  void check(CheckDone done) override {
    ++checks;
    pendingCheck = std::move(done);
  }
  void download(const UpdateItem& item, Progress progress, DownloadDone done) override {
    downloads.push_back(item.build);
    pendingProgress = std::move(progress);
    pendingDownload = std::move(done);
  }
  void cancel() override { ++cancels; }

  Result<void, std::string> startResult = Result<void, std::string>();
  int checks = 0;
  std::vector<uint64_t> downloads;
  int cancels = 0;
  CheckDone pendingCheck;
  Progress pendingProgress;
  DownloadDone pendingDownload;

 private:
  bool started_ = false;
};

class FakeUpdateWindows final : public UpdateWindows {
 public:
  void showProgress(UpdatePhase phase, uint64_t, uint64_t, std::function<void()> cancel_) override {
    const char* names[] = {"checking", "downloading", "installing"};
    if (shown.empty() || shown.back() != std::string("progress ") + names[static_cast<int>(phase)])
      shown.push_back(std::string("progress ") + names[static_cast<int>(phase)]);
    cancel = std::move(cancel_);
  }
  void hideProgress() override { cancel = nullptr; }
  void askToInstall(const UpdateItem& item, bool downloaded, std::function<void(bool)> answer) override {
    shown.push_back("ask " + item.version + (downloaded ? " downloaded" : ""));
    answer(installAnswer);
  }
  void showUpToDate() override { shown.push_back("up to date"); }
  void showFailure(const std::string& reason) override { shown.push_back("failure: " + reason); }
  void showInstallByHand(const std::filesystem::path& package) override {
    shown.push_back("by hand " + package.string());
  }

  bool installAnswer = true;
  std::vector<std::string> shown;
  std::function<void()> cancel;
};

class FakeInstaller final : public PackageInstaller {
 public:
  void open(const std::filesystem::path& package, std::function<void(InstallOutcome)> done) override {
    opened.push_back(package);
    done(outcome);
  }
  InstallOutcome outcome{InstallOutcome::Kind::installed, {}};
  std::vector<std::filesystem::path> opened;
};

}  // namespace plinkhaven::test
