#include "audio/SoundBank.hpp"

#include "audio/PCMCache.hpp"
#include "audio/SoundCatalog.hpp"
#include "settings/KeyCode.hpp"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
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

// The active profile being decoded at start, shared by the engine queue and the helper threads.
// Each recording is taken once, by whoever comes first: a helper, a turn of the queue, or a key that
// needs it now; whoever needs one another has taken waits for it to be done.
struct SoundBank::StartDecode {
  enum State : int { Free, Taken, Done };

  std::vector<fs::path> files;  // in byte order
  std::unordered_map<std::string, size_t> index;
  std::vector<std::optional<Result<PcmPtr, AudioError>>> results;  // emptied once in the bank
  std::unique_ptr<std::atomic<int>[]> states;
  std::atomic<size_t> next{0};
  Decoder decode;

  bool take(size_t i) {
    int free = Free;
    return states[i].compare_exchange_strong(free, Taken);
  }
  void decodeAt(size_t i) {
    results[i].emplace(decode(files[i]));
    states[i].store(Done, std::memory_order_release);
    states[i].notify_all();
  }
  /// Decodes the next recording nobody has taken; false when none is left.
  bool decodeNext() {
    for (size_t i = next++; i < files.size(); i = next++) {
      if (take(i)) {
        decodeAt(i);
        return true;
      }
    }
    return false;
  }
  /// Recording `i`, decoded now when nobody has taken it, else once its taker is done.
  void settle(size_t i) {
    if (take(i)) {
      decodeAt(i);
      return;
    }
    for (int state = states[i].load(std::memory_order_acquire); state != Done;
         state = states[i].load(std::memory_order_acquire)) {
      states[i].wait(state, std::memory_order_acquire);
    }
  }
  void abandon() { next = files.size(); }
};

SoundBank::~SoundBank() {
  if (start_) start_->abandon();
}

// The active profile's files come from the catalog, already scanned; only those the walk would
// also find count, so a profile folder reached through a link to a folder stays skipped.
void SoundBank::startActiveProfile(const SoundCatalog& catalog, const std::string& profileID) {
  auto start = std::make_shared<StartDecode>();
  const auto profile = catalog.files().find(profileID);
  std::error_code error;
  if (profile != catalog.files().end() && !fs::is_symlink(root_ / "Sounds", error) &&
      !fs::is_symlink(root_ / "Sounds" / profile->first, error)) {
    for (const auto& [group, paths] : profile->second) {
      for (const fs::path& path : paths) {
        if (isBankSound(path) && active_.insert(path.native()).second) start->files.push_back(path);
      }
    }
  }
  std::sort(start->files.rbegin(), start->files.rend(), byteOrderDescending);  // ascending, read forwards
  const size_t count = start->files.size();
  for (size_t i = 0; i < count; ++i) start->index.emplace(start->files[i].native(), i);
  start->results.resize(count);
  start->states = std::make_unique<std::atomic<int>[]>(count);
  start->decode = decode_;
  start_ = start;
  for (int i = 0; i < startupDecoders_ && static_cast<size_t>(i) < count; ++i) {
    helpers_.emplace_back([start] {
      while (start->decodeNext()) {
      }
    });
  }
}

// Whatever a key took early is in the bank already; the rest enters in byte order, so which
// recordings overflow the bank depends on their names, not on which helper was quicker.
bool SoundBank::decodeActiveTurn() {
  if (!start_) return false;
  if (start_->decodeNext()) return true;
  helpers_.clear();  // each ends after its last recording
  for (size_t i = 0; i < start_->files.size(); ++i) {
    if (start_->results[i]) add(start_->files[i], std::move(*start_->results[i]));
  }
  start_.reset();
  return false;
}

// A profile's preview plays key A: its recordings are decoded with the rest, so choosing the
// profile sounds at once. Its other recordings are put off.
std::vector<fs::path> SoundBank::walk(const fs::path& root) {
  std::vector<fs::path> found;
  collectSounds(root, found);
  return found;
}

void SoundBank::listTheRest(const SoundCatalog& catalog, std::vector<fs::path> found,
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
  for (fs::path& path : found) {
    const std::string& text = path.native();
    if (active_.count(text) != 0) continue;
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
  if (start_) {
    if (const auto i = start_->index.find(path); i != start_->index.end()) {
      start_->settle(i->second);
      if (auto& result = start_->results[i->second]) {
        add(start_->files[i->second], std::move(*result));
        result.reset();
      }
      return find(path);
    }
  }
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
