#include "updates/UpdateConfiguration.hpp"

#include "settings/StrictJson.hpp"
#include "updates/Base64.hpp"
#include "updates/HttpsUrl.hpp"

#include <algorithm>

namespace plinkhaven {

namespace {

using namespace UpdateInfoKey;

/// A value that has the right type but not the required value.
struct InvalidConfiguration {};

UpdateConfiguration readConfiguration(const InfoDictionary& info, const ExpectedFeeds& expected) {
  const StrictJson::ObjectReader reader(info, "");
  UpdateConfiguration configuration;

  const std::string environment = reader.text(kDeploymentEnvironment);
  std::string expectedFeed;
  if (environment == "production") {
    configuration.channel = "stable";
    expectedFeed = expected.production;
  } else if (environment == "staging") {
    configuration.channel = "beta";
    expectedFeed = expected.staging;
  } else {
    throw InvalidConfiguration{};
  }
  if (reader.text(kChannel) != configuration.channel) throw InvalidConfiguration{};

  configuration.feed = reader.text(kFeed);
  if (configuration.feed != expectedFeed || !parseHttpsUrl(configuration.feed)) throw InvalidConfiguration{};

  const auto key = decodeStrictBase64(reader.text(kSigningKey));
  if (!key || key->size() != configuration.signingKey.size()) throw InvalidConfiguration{};
  std::copy(key->begin(), key->end(), configuration.signingKey.begin());

  if (!reader.flag(kFeedSignatureRequired)) throw InvalidConfiguration{};
  if (!reader.flag(kVerifyBeforeUnpacking)) throw InvalidConfiguration{};
  if (reader.int64(kFeedSignatureGraceSeconds) != 0) throw InvalidConfiguration{};
  if (reader.flag(kSendsSystemProfile)) throw InvalidConfiguration{};
  return configuration;
}

}  // namespace

std::optional<UpdateConfiguration> UpdateConfiguration::fromInfo(const InfoDictionary& info,
                                                                 const ExpectedFeeds& expected) {
  try {
    return readConfiguration(info, expected);
  } catch (const DecodeError&) {
    return std::nullopt;
  } catch (const InvalidConfiguration&) {
    return std::nullopt;
  }
}

}  // namespace plinkhaven
