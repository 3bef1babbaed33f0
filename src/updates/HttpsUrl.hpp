// The one shape of web address the updater fetches: https, a host and an optional port, an absolute
// path, and nothing else (no user, query or fragment). Pure; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plinkhaven {

struct HttpsUrl {
  std::string host;  ///< lower case
  uint16_t port = 443;
  std::string path;  ///< starts with "/"

  /// Same host (letter case aside) and port.
  bool sameOrigin(const HttpsUrl& other) const { return host == other.host && port == other.port; }
};

/// Refuses any other scheme, a missing host, user information, a port outside 1…65535, a query,
/// a fragment, and characters a URL may not hold unescaped.
std::optional<HttpsUrl> parseHttpsUrl(std::string_view text);

}  // namespace plinkhaven
