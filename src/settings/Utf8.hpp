// Text from outside (Linux file names are arbitrary bytes) made into valid UTF-8, so a record holds
// exactly what the settings file will hold after a save. Pure; any thread.
#pragma once

#include <string>
#include <string_view>

namespace plinkhaven {

/// Each invalid or truncated UTF-8 sequence becomes U+FFFD, as the settings writer would write it.
std::string replaceInvalidUtf8(std::string_view text);

}  // namespace plinkhaven
