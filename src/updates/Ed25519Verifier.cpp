#include "updates/Ed25519Verifier.hpp"

#include "common/CHandle.hpp"

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace plinkhaven {

std::optional<Ed25519Verifier> Ed25519Verifier::fromRawKey(const Ed25519Key& key) {
  CHandle<EVP_PKEY, &EVP_PKEY_free> owned(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()));
  if (!owned) return std::nullopt;
  return Ed25519Verifier(std::move(owned));  // shared by the verifier's copies
}

bool Ed25519Verifier::verify(std::span<const uint8_t> message, const Ed25519Signature& signature) const {
  const CHandle<EVP_MD_CTX, &EVP_MD_CTX_free> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key_.get()) != 1) return false;
  return EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), message.data(), message.size()) == 1;
}

bool Ed25519Verifier::verifyFile(const std::filesystem::path& file, const Ed25519Signature& signature) const {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
  void* map = regular ? ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                      : MAP_FAILED;
  ::close(fd);
  if (map == MAP_FAILED) return false;
  const bool ok = verify({static_cast<const uint8_t*>(map), static_cast<size_t>(info.st_size)}, signature);
  ::munmap(map, static_cast<size_t>(info.st_size));
  return ok;
}

}  // namespace plinkhaven
