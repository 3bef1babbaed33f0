#include "SettingsTestSupport.hpp"
#include "TestPaths.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace plinkhaven {

namespace settings_test {

void writeBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> listDir(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

fs::file_time_type mtimeOf(const fs::path& path) { return fs::last_write_time(path); }

json defaultsJsonWith(const std::string& pointer, std::optional<json> value) {
  json defaults = toJson(AppSettings{});
  const json::json_pointer at(pointer);
  if (value) {
    defaults[at] = std::move(*value);
  } else {
    defaults[at.parent_pointer()].erase(at.back());
  }
  return defaults;
}

std::string goldenDefaultsFile() {
  return readBytes(fs::path(testPath(PLINKHAVEN_TEST_DATA_DIR)) / "settings-defaults.json");
}

}  // namespace settings_test

namespace settings_test {

double RandomSettings::real() {
  static constexpr double kSpecial[] = {std::numeric_limits<double>::quiet_NaN(),
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity(),
                                        -0.0,
                                        -5,
                                        0,
                                        0.3,
                                        1,
                                        7,
                                        1e300,
                                        0.1 + 0.2};
  if (below(2) == 0) return kSpecial[below(std::size(kSpecial))];
  return std::uniform_real_distribution<double>(-2.0, 200.0)(rng_);
}

std::string RandomSettings::pick(std::initializer_list<std::string> choices) {
  return *(choices.begin() + static_cast<std::ptrdiff_t>(below(choices.size())));
}

Uuid RandomSettings::id() {
  // A small pool, so duplicates are frequent.
  Uuid uuid;
  uuid.bytes[15] = static_cast<uint8_t>(below(6));
  uuid.bytes[0] = 0xAB;
  return uuid;
}

AppSettings RandomSettings::next() {
  AppSettings s;
  s.schemaVersion = 1;
  s.enabled = below(2);
  s.eightD = below(2);
  s.spatial = below(2);
  s.showLizard = below(2);
  s.showFaah = below(2);
  s.volume = real();
  s.spatialWidth = real();
  s.homeRowSoftness = real();
  s.spacebarVolume = real();
  s.mouseVolume = real();
  s.enterVolume = real();
  s.timeout = real();
  s.comboTimeout = real();
  s.scale = real();
  s.cursorGap = real();
  s.bezelHeight = real();
  s.bezelBlend = real();
  s.keyboardTone = tone();
  s.mouseTone = tone();
  s.enterTone = tone();
  s.profileID = pick({"lizard", "topre-classic", "Topre-Classic", "nope", ""});
  s.cursorAnchor = pick({"left", "Left", "bottom-right", "middle"});
  s.randomMotion = pick({"pop", "slide", "Pop", "spin"});
  s.visualizerMode = pick({"combo", "keystrokes", "KEYBOARD"});
  s.pin = pick({"random", "cursor", "middle", "top-center"});
  s.direction = pick({"row", "column", "Row"});
  s.enterEffect = pick({"faahh-enter", "typewriter-ding", "none", "bogus"});
  s.randomEvery = static_cast<int64_t>(rng_());
  s.shortcutTaps =
      pick({"a", "b"}) == "a" ? static_cast<int64_t>(below(10)) - 3 : std::numeric_limits<int64_t>::min();
  s.shortcutKey = static_cast<uint16_t>(rng_());
  s.shortcutModifiers = below(2) ? std::numeric_limits<uint64_t>::max() : rng_();
  s.outputUID = pick({"", "alsa_output.pci \"quoted\" \\ back", "tab\there"});
  s.theme = pick({"Midnight", "caf\xC3\xA9", "\xE8\x8B\xB1"});
  s.headphoneOverrides = {{pick({"a", "b"}), below(2) == 0}};

  for (size_t i = below(10); i > 0; --i) {
    s.favorites.push_back(Favorite{.id = id(),
                                   .profileID = pick({"lizard", "gateron-ink-red", "nope"}),
                                   .tone = tone(),
                                   .volume = real()});
  }
  for (size_t i = below(6); i > 0; --i) {
    CustomSound sound{.id = id(),
                      .name = pick({"Pop", "a\"b", "\xC3\xA9t\xC3\xA9"}),
                      .category = pick({"mouse", "enter", "Mouse"}),
                      .downFile = pick({"a.wav", "", "..", "a/b", "ok.mp3", "x\x01y"})};
    if (below(2)) sound.upFile = pick({"u.wav", "", "."});
    s.customSounds.push_back(std::move(sound));
  }
  const std::string someId = id().str();
  std::string lowerId = someId;
  std::transform(lowerId.begin(), lowerId.end(), lowerId.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  s.mouseEffect = pick({"clicky", "tick", "none", "bogus", someId, lowerId});
  if (below(3) == 0) s.enterEffect = someId;

  for (size_t i = below(12); i > 0; --i) {
    const std::string key =
        below(3) == 0 ? std::to_string(below(200))
                      : pick({"36", "+36", "036", "-0", "-1", "65536", "abc", "52", "76", "62", ""});
    KeyConfig config{.tone = tone(), .volume = real()};
    if (below(2)) config.profileID = pick({"lizard", "topre-classic", "nope"});
    s.perKey[key] = config;
  }
  return s;
}

}  // namespace settings_test

}  // namespace plinkhaven
