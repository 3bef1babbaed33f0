// The update client on libcurl: HTTPS only with peer checks on, redirects only within the feed's
// origin, plain GETs, limits on every transfer, and Ed25519 checks before anything is read or kept.
// Transfers run one at a time on the ph-update queue; results are posted to the main executor.
// curl_global_init must have run before construction.
#pragma once

#include "common/Executor.hpp"
#include "common/SerialQueue.hpp"
#include "updates/Ed25519Verifier.hpp"
#include "updates/UpdateClient.hpp"

#include <atomic>
#include <memory>

namespace plinkhaven {

/// $XDG_CACHE_HOME (when absolute), else ~/.cache, then "plinkhaven/updates"; empty when neither
/// gives an absolute folder.
std::filesystem::path defaultUpdateCacheDirectory();

class CurlUpdateClient final : public UpdateClient {
 public:
  struct Options {
    std::string feed;  ///< the configuration's feed address; its signature is at feed + ".ed25519"
    Ed25519Key signingKey{};
    FeedFilter filter;    ///< filter.feed is derived from `feed`
    std::string version;  ///< ours, for the User-Agent
    std::filesystem::path cacheDirectory;
    Executor* main = nullptr;
    std::string caFile;   ///< tests: trust only this CA
    std::string noProxy;  ///< tests: "*"
  };
  /// Feed and signature caps.
  static constexpr uint64_t kMaxFeedBytes = 1024 * 1024;
  static constexpr uint64_t kMaxSignatureBytes = 1024;

  explicit CurlUpdateClient(Options options);
  /// Cancels the running transfer, then waits for it to end.
  ~CurlUpdateClient() override;

  /// Makes the cache folder (0700, ours) and checks that libcurl speaks HTTPS.
  Result<void, std::string> start() override;
  bool started() const override { return started_; }
  void check(CheckDone done) override;
  void download(const UpdateItem& item, Progress progress, DownloadDone done) override;
  void cancel() override { cancelled_ = true; }

 private:
  Result<std::optional<UpdateItem>, UpdateFailure> runCheck();
  Result<std::filesystem::path, UpdateFailure> runDownload(const UpdateItem& item, const Progress& progress);
  void post(std::function<void()> work);

  Options options_;
  std::optional<Ed25519Verifier> verifier_;
  bool started_ = false;
  std::atomic<bool> cancelled_{false};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unique_ptr<SerialQueue> queue_;  ///< last: destroyed first, while the rest still exists
};

}  // namespace plinkhaven
