// Standard base64 (RFC 4648 alphabet, "=" padding) with no leniency: keys and signatures must be
// written in exactly one way. Pure; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plinkhaven {

std::string encodeBase64(std::span<const uint8_t> bytes);

/// The bytes of `text` when it is canonical base64: only the alphabet, a length that is a multiple
/// of 4, padding only at the end, and non-zero pad bits refused (encoding the result again gives
/// `text`). White space of any kind, including a final line break, is refused.
std::optional<std::vector<uint8_t>> decodeStrictBase64(std::string_view text);

}  // namespace plinkhaven
