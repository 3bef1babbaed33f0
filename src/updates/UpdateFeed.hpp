// Reads our update feed: RSS 2.0 whose items carry their details in the namespace
// "urn:plinkhaven:update:1". Only .deb items for this system with a higher build are offered.
// Pure; any thread.
#pragma once

#include "common/Result.hpp"
#include "updates/Ed25519Verifier.hpp"
#include "updates/HttpsUrl.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace plinkhaven {

inline constexpr char kUpdateFeedNamespace[] = "urn:plinkhaven:update:1";
inline constexpr char kDebianPackageType[] = "application/vnd.debian.binary-package";
/// Largest package an item may announce.
inline constexpr uint64_t kMaxPackageBytes = 512ull * 1024 * 1024;

/// What an item offers: a package of `length` bytes at `url`, signed by `signature`.
struct UpdateItem {
  std::string version;  ///< for people: "0.2.0"
  uint64_t build = 0;
  std::string url;
  uint64_t length = 0;
  Ed25519Signature signature{};
};

/// What the running program is: items must match its architecture, be served from the feed's own
/// origin and have a build above its own.
struct FeedFilter {
  HttpsUrl feed;
  std::string arch;  ///< dpkg's name: "amd64"
  uint64_t build = 0;
};

/// The feed as a whole is unusable: not well-formed XML, a document type declaration, an
/// unresolved entity, or no RSS root.
struct FeedRejected {
  std::string reason;
};

/// The offered item with the highest build, or nothing when no item qualifies. Items that miss any
/// rule are skipped one by one.
Result<std::optional<UpdateItem>, FeedRejected> readUpdateFeed(std::span<const char> bytes,
                                                               const FeedFilter& filter);

}  // namespace plinkhaven
