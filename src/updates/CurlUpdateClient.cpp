#include "updates/CurlUpdateClient.hpp"

#include "common/CHandle.hpp"
#include "common/ThreadNames.hpp"
#include "common/XdgFolders.hpp"
#include "updates/Base64.hpp"
#include "updates/CurlLibrary.hpp"
#include "updates/HttpsUrl.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace plinkhaven {

namespace {

using Failure = UpdateFailure;
using Kind = UpdateFailure::Kind;

/// Feed and signature must arrive whole within this time; a package only has to keep moving.
constexpr std::chrono::seconds kSmallTransferTime{30};
constexpr long kConnectSeconds = 15;
constexpr long kLowSpeedBytesPerSecond = 1024;
constexpr long kLowSpeedSeconds = 30;
constexpr long kMaxRedirects = 5;
/// The detached signature: 64 bytes in base64, one final line feed allowed.
constexpr size_t kSignatureTextLength = 88;

std::string systemText(int error) { return std::strerror(error); }

/// Where the bytes of one transfer go, and what stops it.
struct Transfer {
  CURL* handle = nullptr;  ///< set by fetch()
  uint64_t cap = 0;
  std::string* memory = nullptr;
  int fd = -1;
  uint64_t received = 0;
  uint64_t discarded = 0;  ///< bodies of redirects
  bool overCap = false;
  int writeError = 0;
  const std::atomic<bool>* cancelled = nullptr;
  std::function<void(uint64_t)> report;  ///< called as bytes arrive, on the queue thread
};

/// Only once start() has found libcurl.
const CurlLibrary& lib() { return CurlLibrary::get().value(); }

long responseStatus(CURL* handle) {
  long status = 0;
  lib().easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

bool isRedirect(long status) { return status >= 300 && status < 400; }

size_t receive(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // A redirect's own body is none of the resource's bytes, but it is held to the same cap.
  if (isRedirect(responseStatus(t.handle))) {
    t.discarded += bytes;
    t.overCap = t.discarded > t.cap;
    return t.overCap ? 0 : bytes;
  }
  // A server may send no length, or a wrong one: the cap holds either way.
  if (t.received + bytes > t.cap) {
    t.overCap = true;
    return 0;
  }
  if (t.memory != nullptr) {
    t.memory->append(data, bytes);
  } else {
    size_t written = 0;
    while (written < bytes) {
      const ssize_t n = ::write(t.fd, data + written, bytes - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        t.writeError = n < 0 ? errno : EIO;
        return 0;
      }
      written += static_cast<size_t>(n);
    }
  }
  t.received += bytes;
  return bytes;
}

int transferInfo(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Transfer*>(user);
  if (t.cancelled->load()) return 1;
  if (t.report) t.report(t.received);
  return 0;
}

enum class Pace { wholeWithin30s, keepMoving };

// libcurl is bound at run time, so its cleanup is reached through the binding.
void cleanupEasy(CURL* handle) { lib().easyCleanup(handle); }

/// Redirects are followed here rather than by libcurl, which would connect to any https address
/// one names: every byte is signed, but the feed and the package come from the feed's origin only.
Result<void, Failure> fetch(const std::string& url, Transfer& transfer, Pace pace,
                            const CurlUpdateClient::Options& options) {
  const CHandle<CURL, &cleanupEasy> curl(lib().easyInit());
  if (!curl) return Failure{Kind::unreachable, "curl_easy_init failed"};
  CURL* c = curl.get();
  transfer.handle = c;
  const auto setopt = lib().easySetopt;
  char error[CURL_ERROR_SIZE] = {};
  const std::string agent = "Plinkhaven/" + options.version;
  setopt(c, CURLOPT_ERRORBUFFER, error);
  setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  setopt(c, CURLOPT_NOSIGNAL, 1L);
  setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  if (pace == Pace::keepMoving) {
    setopt(c, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSecond);
    setopt(c, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
  }
  setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  setopt(c, CURLOPT_FAILONERROR, 1L);
  setopt(c, CURLOPT_USERAGENT, agent.c_str());
  setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.cap));
  setopt(c, CURLOPT_WRITEFUNCTION, &receive);
  setopt(c, CURLOPT_WRITEDATA, &transfer);
  setopt(c, CURLOPT_NOPROGRESS, 0L);
  setopt(c, CURLOPT_XFERINFOFUNCTION, &transferInfo);
  setopt(c, CURLOPT_XFERINFODATA, &transfer);
  if (!options.caFile.empty()) setopt(c, CURLOPT_CAINFO, options.caFile.c_str());
  if (!options.noProxy.empty()) setopt(c, CURLOPT_NOPROXY, options.noProxy.c_str());

  // The whole chain of redirects shares the small transfer's time.
  const auto deadline = std::chrono::steady_clock::now() + kSmallTransferTime;
  std::string address = url;
  for (long redirects = 0;; ++redirects) {
    setopt(c, CURLOPT_URL, address.c_str());
    if (pace == Pace::wholeWithin30s) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<int64_t>(left.count(), 1)));
    }
    const CURLcode rc = lib().easyPerform(c);
    if (transfer.cancelled->load()) return Failure{Kind::cancelled, "cancelled"};
    if (transfer.overCap || rc == CURLE_FILESIZE_EXCEEDED)
      return Failure{Kind::tooLarge, address + ": more than " + std::to_string(transfer.cap) + " bytes"};
    if (transfer.writeError != 0) return Failure{Kind::storage, systemText(transfer.writeError)};
    if (rc != CURLE_OK)
      return Failure{Kind::unreachable, address + ": " + (error[0] ? error : lib().easyStrerror(rc))};
    if (!isRedirect(responseStatus(c))) return {};

    char* location = nullptr;
    lib().easyGetinfo(c, CURLINFO_REDIRECT_URL, &location);
    const auto next = location != nullptr ? parseHttpsUrl(location) : std::nullopt;
    if (!next || !next->sameOrigin(options.filter.feed))
      return Failure{Kind::unreachable,
                     address + ": redirect to " + (location != nullptr ? location : "nowhere") + " refused"};
    if (redirects == kMaxRedirects)
      return Failure{Kind::unreachable, url + ": more than " + std::to_string(kMaxRedirects) + " redirects"};
    address = location;
  }
}

/// Makes `dir` 0700 if it is missing; true when it is then a real folder of ours that only we
/// can enter.
bool ownPrivateFolder(const std::filesystem::path& dir) {
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  return ::lstat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & 077) == 0;
}

}  // namespace

std::filesystem::path defaultUpdateCacheDirectory() {
  const std::filesystem::path base =
      xdgBaseFolder(environmentValue("XDG_CACHE_HOME"), environmentValue("HOME"), ".cache");
  if (base.empty()) return {};
  return base / "plinkhaven" / "updates";
}

CurlUpdateClient::CurlUpdateClient(Options options)
    : options_(std::move(options)), queue_(std::make_unique<SerialQueue>(threadName::kUpdate)) {}

CurlUpdateClient::~CurlUpdateClient() {
  // Before the queue's destructor, which waits for the running transfer.
  cancelled_ = true;
  queue_.reset();
}

Result<void, std::string> CurlUpdateClient::start() {
  if (started_) return {};
  const auto& library = CurlLibrary::get();
  if (!library) return library.error();
  const curl_version_info_data* curl = library.value().versionInfo(CURLVERSION_NOW);
  if (curl == nullptr || (curl->features & CURL_VERSION_SSL) == 0) return std::string("libcurl has no TLS");
  const auto feed = parseHttpsUrl(options_.feed);
  if (!feed) return std::string("feed address is not a plain https address");
  options_.filter.feed = *feed;
  verifier_ = Ed25519Verifier::fromRawKey(options_.signingKey);
  if (!verifier_) return std::string("signing key refused");
  const auto& dir = options_.cacheDirectory;
  if (dir.empty() || !dir.is_absolute()) return std::string("no cache folder");
  std::error_code error;
  std::filesystem::create_directories(dir.parent_path().parent_path(), error);
  if (!ownPrivateFolder(dir.parent_path()) || !ownPrivateFolder(dir))
    return dir.string() + " is not a private folder of ours";
  started_ = true;
  return {};
}

void CurlUpdateClient::post(std::function<void()> work) {
  options_.main->post([alive = std::weak_ptr<bool>(alive_), work = std::move(work)] {
    if (alive.lock()) work();
  });
}

void CurlUpdateClient::check(CheckDone done) {
  cancelled_ = false;
  queue_->async([this, done = std::move(done)]() mutable {
    auto result = runCheck();
    post([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
  });
}

void CurlUpdateClient::download(const UpdateItem& item, Progress progress, DownloadDone done) {
  cancelled_ = false;
  queue_->async([this, item, progress = std::move(progress), done = std::move(done)]() mutable {
    auto result = runDownload(item, progress);
    post([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
  });
}

Result<std::optional<UpdateItem>, UpdateFailure> CurlUpdateClient::runCheck() {
  if (!started_) return Failure{Kind::unreachable, "not started"};
  std::string feed;
  Transfer feedTransfer{.cap = kMaxFeedBytes, .memory = &feed, .cancelled = &cancelled_};
  if (auto fetched = fetch(options_.feed, feedTransfer, Pace::wholeWithin30s, options_); !fetched)
    return fetched.error();

  // The signature's address follows from the feed's; nothing in the feed can move it.
  std::string signatureText;
  Transfer signatureTransfer{.cap = kMaxSignatureBytes, .memory = &signatureText, .cancelled = &cancelled_};
  if (auto fetched = fetch(options_.feed + ".ed25519", signatureTransfer, Pace::wholeWithin30s, options_);
      !fetched)
    return fetched.error().kind == Kind::cancelled ? fetched.error()
                                                   : Failure{Kind::feedUnverified, fetched.error().detail};
  if (signatureText.ends_with('\n')) signatureText.pop_back();
  const auto signature =
      signatureText.size() == kSignatureTextLength ? decodeStrictBase64(signatureText) : std::nullopt;
  if (!signature || signature->size() != Ed25519Signature{}.size())
    return Failure{Kind::feedUnverified, "feed signature is not 64 bytes of base64"};
  Ed25519Signature bytes{};
  std::copy(signature->begin(), signature->end(), bytes.begin());
  if (!verifier_->verify({reinterpret_cast<const uint8_t*>(feed.data()), feed.size()}, bytes))
    return Failure{Kind::feedUnverified, "feed signature does not match"};

  auto item = readUpdateFeed(feed, options_.filter);
  if (!item) return Failure{Kind::feedUnreadable, item.error().reason};
  return std::move(item).value();
}

Result<std::filesystem::path, UpdateFailure> CurlUpdateClient::runDownload(const UpdateItem& item,
                                                                           const Progress& progress) {
  if (!started_) return Failure{Kind::unreachable, "not started"};
  // The name comes from the build number alone: nothing from the feed or the server names a file.
  const std::filesystem::path path =
      options_.cacheDirectory / ("update-" + std::to_string(item.build) + ".deb");
  // Another copy of the program may fetch the same build into this folder at the same time, so
  // each writes a file of its own and renames it into place once verified: the name only ever
  // holds a whole, verified package, and nobody deletes what another copy wrote.
  std::string partial = path.string() + ".XXXXXX";
  const int fd = ::mkostemp(partial.data(), O_CLOEXEC);
  if (fd < 0) return Failure{Kind::storage, systemText(errno)};

  // Progress goes to the main thread about 200 times per download, not per network read.
  const uint64_t step = std::max<uint64_t>(item.length / 200, 64 * 1024);
  uint64_t nextReport = 0;
  Transfer transfer{.cap = item.length, .fd = fd, .cancelled = &cancelled_};
  if (progress) {
    transfer.report = [&](uint64_t received) {
      if (received < nextReport) return;
      nextReport = received + step;
      post([progress, received, total = item.length] { progress(received, total); });
    };
  }
  auto fetched = fetch(item.url, transfer, Pace::keepMoving, options_);
  const int closeError = ::close(fd) == 0 ? 0 : errno;

  std::optional<Failure> failure;
  if (!fetched) {
    failure = fetched.error();
  } else if (closeError != 0) {
    failure = Failure{Kind::storage, systemText(closeError)};
  } else if (transfer.received != item.length) {
    failure = Failure{Kind::packageUnverified, "received " + std::to_string(transfer.received) + " of " +
                                                   std::to_string(item.length) + " bytes"};
  } else if (!verifier_->verifyFile(partial, item.signature)) {
    failure = Failure{Kind::packageUnverified, "package signature does not match"};
  } else if (::rename(partial.c_str(), path.c_str()) != 0) {
    failure = Failure{Kind::storage, systemText(errno)};
  }
  if (failure) {
    ::unlink(partial.c_str());
    return *failure;
  }
  return path;
}

}  // namespace plinkhaven
