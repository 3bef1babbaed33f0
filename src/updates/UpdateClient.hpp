// The transfers of an update: fetching and checking the signed feed, and downloading and verifying
// a package. Called on the main thread; the work runs in the background and every callback arrives
// on the main thread. Callbacks of a client that is gone never run.
#pragma once

#include "common/Result.hpp"
#include "updates/UpdateFeed.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace plinkhaven {

struct UpdateFailure {
  enum class Kind {
    unreachable,        ///< the transfer failed: network, TLS, HTTP status, time-out, a refused redirect
    tooLarge,           ///< the server sent more than the limit
    feedUnverified,     ///< the feed's signature is missing or does not match
    feedUnreadable,     ///< the feed is signed but not a usable document
    packageUnverified,  ///< the package has the wrong size or signature; it was deleted
    storage,            ///< the package could not be stored in the cache folder
    cancelled,
  };
  Kind kind;
  std::string detail;  ///< for the log
};

class UpdateClient {
 public:
  using CheckDone = std::function<void(Result<std::optional<UpdateItem>, UpdateFailure>)>;
  using Progress = std::function<void(uint64_t bytes, uint64_t total)>;
  using DownloadDone = std::function<void(Result<std::filesystem::path, UpdateFailure>)>;

  virtual ~UpdateClient() = default;

  /// Prepares the client once; the failure's text is for the log.
  virtual Result<void, std::string> start() = 0;
  virtual bool started() const = 0;
  /// Fetches the feed and its signature, verifies and reads it: the newer item, or nothing.
  virtual void check(CheckDone done) = 0;
  /// Downloads `item` into the cache and verifies it; gives the path of the verified package.
  virtual void download(const UpdateItem& item, Progress progress, DownloadDone done) = 0;
  /// Ends the running transfer soon with `cancelled`. Any thread.
  virtual void cancel() = 0;
};

}  // namespace plinkhaven
