// The update settings of this build, taken from the information file and checked against the feed
// addresses compiled into the program. Pure; any thread.
#pragma once

#include "updates/Ed25519Verifier.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace plinkhaven {

/// The information file: a JSON object (an empty one when the build has none).
using InfoDictionary = nlohmann::json;

/// Information-file keys of the updater.
namespace UpdateInfoKey {
inline constexpr std::string_view kDeploymentEnvironment = "PlinkhavenDeploymentEnvironment";
inline constexpr std::string_view kChannel = "PlinkhavenUpdateChannel";
inline constexpr std::string_view kFeed = "PlinkhavenUpdateFeed";
inline constexpr std::string_view kSigningKey = "PlinkhavenUpdateSigningKey";
inline constexpr std::string_view kFeedSignatureRequired = "PlinkhavenUpdateFeedSignatureRequired";
inline constexpr std::string_view kVerifyBeforeUnpacking = "PlinkhavenUpdateVerifyBeforeUnpacking";
inline constexpr std::string_view kFeedSignatureGraceSeconds = "PlinkhavenUpdateFeedSignatureGraceSeconds";
inline constexpr std::string_view kSendsSystemProfile = "PlinkhavenUpdateSendsSystemProfile";
/// Fixture mode: updates stay off while this key is present, whatever its value.
inline constexpr std::string_view kFixtureStore = "ChimeDeskQAStore";
}  // namespace UpdateInfoKey

/// The complete feed address of each channel, as the build fixed them.
struct ExpectedFeeds {
  std::string production;  ///< "https://<host>/updates/stable/appcast.xml"
  std::string staging;     ///< "https://<host>/updates/beta/appcast.xml"
};

struct UpdateConfiguration {
  std::string feed;     ///< equal to the expected address of `channel`
  std::string channel;  ///< "stable" or "beta"
  Ed25519Key signingKey{};

  /// Nothing when any update value is missing, of the wrong type or inconsistent; the values are
  /// tested in a fixed order and the first failure ends the reading.
  static std::optional<UpdateConfiguration> fromInfo(const InfoDictionary& info,
                                                     const ExpectedFeeds& expected);
};

}  // namespace plinkhaven
