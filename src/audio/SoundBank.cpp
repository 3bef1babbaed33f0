#include "audio/SoundBank.hpp"

#include "audio/PCMCache.hpp"
#include "audio/SoundCatalog.hpp"
#include "settings/KeyCode.hpp"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

namespace plinkhaven {

namespace fs = std::filesystem;

namespace {

bool isBankSound(const fs::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return (extension == ".wav" || extension == ".mp3") && file.native().find(".bak/") == std::string::npos &&
         file.filename() != "mouse__02.wav";
}

bool byteOrderDescending(const fs::path& a, const fs::path& b) { return a.native() > b.native(); }

// One directory_iterator per folder: an unreadable folder yields nothing and the walk goes on.
// Symbolic links to folders are not followed, so a loop in the resources cannot trap the load.
void collectSounds(const fs::path& folder, std::vector<fs::path>& out) {
  std::error_code error;
  fs::directory_iterator it(folder, error);
  for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
    const fs::directory_entry& entry = *it;
    std::error_code ignored;
    if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
      collectSounds(entry.path(), out);
      continue;
    }
    if (isBankSound(entry.path())) out.push_back(entry.path());
  }
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += text.empty() ? name : ", " + name;
  }
  return text;
}

}  // namespace

SoundBank::SoundBank(fs::path root, Decoder decode, int startupDecoders, bool previews)
    : root_(std::move(root)),
      decode_(std::move(decode)),
      startupDecoders_(startupDecoders),
      previews_(previews) {}

// The active profile's files come from the catalog, already scanned; only those the walk would
// also find count, so a profile folder reached through a link to a folder stays skipped. Without
// helper threads they are decoded after `meanwhile`; with them, beside it. Either way they enter
// the bank in byte order.
std::set<std::string> SoundBank::decodeActiveProfile(const SoundCatalog& catalog,
                                                     const std::string& profileID,
                                                     const std::function<void()>& meanwhile) {
  std::vector<fs::path> files;
  std::set<std::string> active;
  const auto profile = catalog.files().find(profileID);
  std::error_code error;
  if (profile != catalog.files().end() && !fs::is_symlink(root_ / "Sounds", error) &&
      !fs::is_symlink(root_ / "Sounds" / profile->first, error)) {
    for (const auto& [group, paths] : profile->second) {
      for (const fs::path& path : paths) {
        if (isBankSound(path) && active.insert(path.native()).second) files.push_back(path);
      }
    }
  }
  std::sort(files.rbegin(), files.rend(), byteOrderDescending);  // ascending, read forwards
  std::vector<std::optional<Result<PcmPtr, AudioError>>> results(files.size());
  std::atomic<size_t> next{0};
  const auto decodeSome = [&] {
    for (size_t i = next++; i < files.size(); i = next++) results[i].emplace(decode_(files[i]));
  };
  {
    std::vector<std::jthread> helpers;
    for (int i = 0; i < startupDecoders_ && static_cast<size_t>(i) < files.size(); ++i) {
      helpers.emplace_back(decodeSome);
    }
    meanwhile();
    decodeSome();
  }
  for (size_t i = 0; i < files.size(); ++i) add(files[i], std::move(*results[i]));
  return active;
}

// A profile's preview plays key A: its recordings are decoded with the rest, so choosing the
// profile sounds at once. Its other recordings are put off.
void SoundBank::listTheRest(const SoundCatalog& catalog, const std::set<std::string>& decoded,
                            const std::set<std::string>& keyProfiles) {
  std::set<std::string> profileFiles, previewFiles;
  for (const auto& [profile, groups] : catalog.files()) {
    for (const auto& [group, paths] : groups) {
      for (const fs::path& path : paths) profileFiles.insert(path.native());
    }
    if (!previews_ && keyProfiles.count(profile) == 0) continue;
    for (const bool down : {true, false}) {
      for (const fs::path& path : catalog.samples(profile, KeyCode::kA, down))
        previewFiles.insert(path.native());
    }
  }
  std::vector<fs::path> found;
  collectSounds(root_, found);
  for (fs::path& path : found) {
    const std::string& text = path.native();
    if (decoded.count(text) != 0) continue;
    if (profileFiles.count(text) != 0 && previewFiles.count(text) == 0) {
      putOff_.insert(text);
    } else {
      pending_.push_back(std::move(path));
    }
  }
  std::sort(pending_.begin(), pending_.end(), byteOrderDescending);
  listed_ = true;
}

void SoundBank::queueProfile(const SoundCatalog& catalog, const std::string& profileID) {
  const auto profile = catalog.files().find(profileID);
  if (profile == catalog.files().end()) return;
  std::vector<fs::path> files;
  for (const auto& [group, paths] : profile->second) {
    for (const fs::path& path : paths) {
      if (putOff_.count(path.native()) != 0 && queued_.insert(path.native()).second) files.push_back(path);
    }
  }
  std::sort(files.begin(), files.end(), byteOrderDescending);
  pending_.insert(pending_.end(), files.begin(), files.end());
}

bool SoundBank::decodeTurn() {
  for (int i = 0; i < kFilesPerTurn && !pending_.empty(); ++i) decodeNext();
  return !pending_.empty();
}

std::optional<std::string> SoundBank::takeFailures() {
  if (failures_.empty()) return std::nullopt;
  std::sort(failures_.begin(), failures_.end());
  std::vector<std::string> names;
  for (const fs::path& file : failures_) names.push_back(file.filename().string());
  failures_.clear();
  return "Could not decode: " + joined(names);
}

// A queued profile's recording stays put off until decoded: one a key needed meanwhile is skipped.
void SoundBank::decodeNext() {
  const fs::path file = std::move(pending_.back());
  pending_.pop_back();
  if (queued_.erase(file.native()) != 0 && putOff_.erase(file.native()) == 0) return;
  add(file, decode_(file));
}

void SoundBank::add(const fs::path& file, Result<PcmPtr, AudioError> decoded) {
  if (!decoded) {
    failures_.push_back(file);
    return;
  }
  const int64_t size = PCMCache::sizeOf(*decoded.value());
  if (originalBytes_ + size > kByteLimit) {
    failures_.push_back(file);
    return;
  }
  bank_[file.native()] = std::move(decoded).value();
  originalBytes_ += size;
}

const PcmPtr* SoundBank::find(const std::string& path) const {
  const auto found = bank_.find(path);
  return found == bank_.end() ? nullptr : &found->second;
}

const PcmPtr* SoundBank::use(const std::string& path) {
  if (const PcmPtr* found = find(path)) return found;
  if (putOff_.erase(path) == 0) return nullptr;
  const fs::path file(path);
  add(file, decode_(file));
  return find(path);
}

void SoundBank::report(DiagnosticsSnapshot& snapshot) const {
  snapshot["decodedSamples"] = count();
  snapshot["originalBytes"] = originalBytes_;
}

}  // namespace plinkhaven
