// Test helpers for updates: an Ed25519 key pair made at run time, an executor a test can wait on,
// and the text of a small feed.
#pragma once

#include "common/Executor.hpp"
#include "updates/Base64.hpp"
#include "updates/Ed25519Verifier.hpp"

#include <openssl/evp.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace plinkhaven::test {

class TestSigner {
 public:
  TestSigner() : pair_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free) {
    size_t length = key_.size();
    if (!pair_ || EVP_PKEY_get_raw_public_key(pair_.get(), key_.data(), &length) != 1)
      throw std::runtime_error("Ed25519 key");
  }
  const Ed25519Key& publicKey() const { return key_; }
  std::string publicKeyBase64() const { return encodeBase64(key_); }

  Ed25519Signature sign(std::string_view message) const {
    Ed25519Signature signature{};
    size_t length = signature.size();
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, pair_.get());
    EVP_DigestSign(ctx.get(), signature.data(), &length, reinterpret_cast<const uint8_t*>(message.data()),
                   message.size());
    return signature;
  }
  std::string signBase64(std::string_view message) const { return encodeBase64(sign(message)); }

 private:
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pair_;
  Ed25519Key key_{};
};

/// Posted work runs on the test's thread inside runUntil().
class WaitingExecutor final : public Executor {
 public:
  void post(std::function<void()> work) override {
    {
      std::lock_guard lock(mutex_);
      work_.push_back(std::move(work));
    }
    wake_.notify_all();
  }
  void postAfter(double, std::function<void()> work) override { post(std::move(work)); }

  /// Runs posted work until `done()` holds; false when `timeout` passes first.
  template <class Done>
  bool runUntil(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
      std::unique_lock lock(mutex_);
      if (!wake_.wait_until(lock, deadline, [&] { return !work_.empty(); })) return false;
      auto work = std::move(work_.front());
      work_.pop_front();
      lock.unlock();
      work();
    }
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> work_;
};

/// A feed with one item for the package at `url`.
inline std::string oneItemFeed(const std::string& url, uint64_t length, const std::string& signature,
                               uint64_t build = 12, const std::string& version = "0.2.0") {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<rss version=\"2.0\" xmlns:ph=\"urn:plinkhaven:update:1\"><channel><title>Plinkhaven</title>"
         "<item><title>Plinkhaven " +
         version + "</title><ph:version>" + version + "</ph:version><ph:build>" + std::to_string(build) +
         "</ph:build><ph:os>linux</ph:os><ph:arch>amd64</ph:arch><enclosure url=\"" + url + "\" length=\"" +
         std::to_string(length) + "\" type=\"application/vnd.debian.binary-package\" ph:ed25519=\"" +
         signature + "\"/></item></channel></rss>\n";
}

}  // namespace plinkhaven::test
