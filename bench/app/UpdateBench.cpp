// Costs of an update on this machine: verifying a 100 MiB package (baseline: SHA-512 over the same
// bytes, the hash Ed25519 runs inside) and reading a 1,000-item feed (baseline: tokenising the same
// document with QXmlStreamReader alone). Each result is printed with its ratio to its baseline.
#include "RatioReporter.hpp"
#include "updates/Base64.hpp"
#include "updates/Ed25519Verifier.hpp"
#include "updates/UpdateFeed.hpp"

#include <QXmlStreamReader>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace plinkhaven;

constexpr size_t kPackageBytes = 100u * 1024 * 1024;
constexpr int kFeedItems = 1000;

struct Package {
  Package() {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pair(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"),
                                                             &EVP_PKEY_free);
    size_t keyLength = key.size();
    EVP_PKEY_get_raw_public_key(pair.get(), key.data(), &keyLength);
    bytes.resize(kPackageBytes);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
    size_t signatureLength = signature.size();
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, pair.get());
    EVP_DigestSign(ctx.get(), signature.data(), &signatureLength, bytes.data(), bytes.size());
    path =
        std::filesystem::temp_directory_path() / ("plinkhaven-bench-" + std::to_string(::getpid()) + ".deb");
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  ~Package() { std::filesystem::remove(path); }

  Ed25519Key key{};
  Ed25519Signature signature{};
  std::vector<uint8_t> bytes;
  std::filesystem::path path;
};

Package& package() {
  static Package p;
  return p;
}

std::string feedOfThousandItems() {
  const std::string signature = encodeBase64(std::vector<uint8_t>(64, 5));
  std::string feed =
      "<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:ph=\"urn:plinkhaven:update:1\"><channel>"
      "<title>Plinkhaven</title>";
  for (int i = 0; i < kFeedItems; ++i) {
    const std::string build = std::to_string(11 + i);
    feed += "<item><title>Plinkhaven 0.2." + build + "</title><ph:version>0.2." + build +
            "</ph:version><ph:build>" + build + "</ph:build><ph:os>linux</ph:os><ph:arch>" +
            (i % 2 ? "amd64" : "arm64") +
            "</ph:arch><enclosure url=\"https://updates.example.test/updates/stable/plinkhaven_0.2." + build +
            ".deb\" length=\"48213331\" type=\"application/vnd.debian.binary-package\" ph:ed25519=\"" +
            signature + "\"/></item>";
  }
  return feed + "</channel></rss>";
}

void BM_Sha512Baseline(benchmark::State& state) {
  const auto& p = package();
  unsigned char digest[64];
  unsigned int length = 0;
  for (auto _ : state) {
    EVP_Digest(p.bytes.data(), p.bytes.size(), digest, &length, EVP_sha512(), nullptr);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.bytes.size()));
}
BENCHMARK(BM_Sha512Baseline)->Unit(benchmark::kMillisecond);

void BM_VerifyPackageFile(benchmark::State& state) {
  const auto& p = package();
  const auto verifier = Ed25519Verifier::fromRawKey(p.key);
  for (auto _ : state) {
    if (!verifier->verifyFile(p.path, p.signature)) state.SkipWithError("verification failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.bytes.size()));
}
BENCHMARK(BM_VerifyPackageFile)->Unit(benchmark::kMillisecond);

void BM_TokeniseFeedBaseline(benchmark::State& state) {
  const std::string feed = feedOfThousandItems();
  for (auto _ : state) {
    QXmlStreamReader xml(QByteArray::fromRawData(feed.data(), static_cast<qsizetype>(feed.size())));
    int tokens = 0;
    while (!xml.atEnd()) {
      xml.readNext();
      ++tokens;
    }
    benchmark::DoNotOptimize(tokens);
  }
}
BENCHMARK(BM_TokeniseFeedBaseline)->Unit(benchmark::kMicrosecond);

void BM_ReadFeed(benchmark::State& state) {
  const std::string feed = feedOfThousandItems();
  const FeedFilter filter{*parseHttpsUrl("https://updates.example.test/updates/stable/appcast.xml"), "amd64",
                          10};
  for (auto _ : state) {
    const auto result = readUpdateFeed(feed, filter);
    if (!result.ok() || !result.value() || result.value()->build != 11u + kFeedItems - 1)
      state.SkipWithError("wrong item");
  }
}
BENCHMARK(BM_ReadFeed)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  plinkhaven::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios(
      {{"BM_VerifyPackageFile", "BM_Sha512Baseline"}, {"BM_ReadFeed", "BM_TokeniseFeedBaseline"}});
  benchmark::Shutdown();
  return 0;
}
