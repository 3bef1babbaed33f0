// Checks Ed25519 signatures with OpenSSL 3 against one public key. Immutable after construction;
// any thread may verify. Verifying a file blocks while it is read.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

typedef struct evp_pkey_st EVP_PKEY;

namespace plinkhaven {

using Ed25519Key = std::array<uint8_t, 32>;
using Ed25519Signature = std::array<uint8_t, 64>;

class Ed25519Verifier {
 public:
  /// Nothing when OpenSSL refuses the key.
  static std::optional<Ed25519Verifier> fromRawKey(const Ed25519Key& key);

  /// True only when `signature` signs exactly `message`.
  bool verify(std::span<const uint8_t> message, const Ed25519Signature& signature) const;
  /// The same over the whole file, mapped into memory (Ed25519 signs in one pass, so the file is
  /// not streamed). False when the file cannot be opened or mapped, or is empty.
  bool verifyFile(const std::filesystem::path& file, const Ed25519Signature& signature) const;

 private:
  explicit Ed25519Verifier(std::shared_ptr<EVP_PKEY> key) : key_(std::move(key)) {}

  std::shared_ptr<EVP_PKEY> key_;
};

}  // namespace plinkhaven
