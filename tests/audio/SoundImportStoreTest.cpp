#include "audio/SoundImportStore.hpp"

#include "settings/AppSettings.hpp"
#include "settings/SettingsStore.hpp"

#include "AudioFixtures.hpp"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace plinkhaven {

namespace fs = std::filesystem;

namespace {

const Uuid kFixed = *Uuid::parse("0f8e1a2b-3c4d-4e5f-8a7b-9c0d1e2f3a4b");

class SoundImportStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "picked");
    fixtures::writeSound(picked("Click.WAV"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 2205,
                         [](int64_t frame, int channel) { return fixtures::sine(frame, channel, 44100); });
  }

  fs::path picked(const std::string& name) const { return dir_ / "picked" / name; }
  fs::path folder() const { return dir_ / "settings" / "CustomSounds"; }
  std::vector<std::string> stored() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder(), ignored)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  fixtures::TempDir dir_;
};

TEST_F(SoundImportStoreTest, CopiesUnderANewUpperCaseNameIntoAFolderItCreates) {
  const SoundImportStore store(folder());
  const auto name = store.copyValidated(picked("Click.WAV"));
  ASSERT_TRUE(name.ok()) << name.error().description();
  ASSERT_EQ(name.value().size(), 36u + 4u);
  EXPECT_EQ(name.value().substr(36), ".wav");
  const auto uuid = Uuid::parse(name.value().substr(0, 36));
  ASSERT_TRUE(uuid.has_value());
  EXPECT_EQ(uuid->str(), name.value().substr(0, 36));
  EXPECT_EQ(stored(), std::vector<std::string>{name.value()});
  EXPECT_EQ(fs::file_size(folder() / name.value()), fs::file_size(picked("Click.WAV")));
  EXPECT_TRUE(fs::exists(picked("Click.WAV")));
}

TEST_F(SoundImportStoreTest, RefusalsSayWhyAndLeaveTheFolderAsItWas) {
  fixtures::writeText(picked("empty.wav"), "");
  fixtures::writeText(picked("beep.mp3"), "not an mp3 at all, just text\n");
  fixtures::writeSparse(picked("over.wav"), 33'554'433);
  fs::create_directory(picked("folder.wav"));
  ASSERT_EQ(::mkfifo(picked("pipe.wav").c_str(), 0600), 0);
  const SoundImportStore store(folder());
  const std::string notRegular = "This is not a regular audio file (a device, a pipe or a folder).";
  struct Case {
    const char* name;
    std::string description;  // empty: the platform's own text
  };
  const Case cases[] = {
      {"empty.wav", "The audio file is empty or could not be read."},
      {"over.wav", "Choose an audio file smaller than 32 MB."},
      {"pipe.wav", notRegular},
      {"folder.wav", notRegular},
      {"/dev/null", notRegular},
      {"missing.wav", "No such file or directory"},
      {"beep.mp3", ""},
  };
  for (const auto& c : cases) {
    const fs::path source = c.name[0] == '/' ? fs::path(c.name) : picked(c.name);
    const auto result = store.copyValidated(source);
    ASSERT_FALSE(result.ok()) << c.name;
    if (c.description.empty()) {
      EXPECT_EQ(result.error().kind(), AudioError::Kind::Platform) << c.name;
      EXPECT_NE(result.error(), AudioError::unreadable()) << c.name << " is read, only not understood";
    } else {
      EXPECT_EQ(result.error().description(), c.description) << c.name;
    }
    EXPECT_TRUE(stored().empty()) << c.name;
  }
}

TEST_F(SoundImportStoreTest, FolderHoldsAtMost256Entries) {
  fs::create_directories(folder());
  fixtures::writeText(folder() / ".hidden", "x");
  fs::create_directory(folder() / "subfolder");
  for (int i = 0; i < 253; ++i) {
    fixtures::writeText(folder() / ("f" + std::to_string(i)), "x");
  }
  const SoundImportStore store(folder());
  const auto accepted = store.copyValidated(picked("Click.WAV"));
  ASSERT_TRUE(accepted.ok()) << accepted.error().description();
  const auto refused = store.copyValidated(picked("Click.WAV"));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), AudioError::libraryFull());
  EXPECT_EQ(
      refused.error().description(),
      "The custom sound folder is limited to 256 files and 512 MB. Move unused files out before importing "
      "more.");
  EXPECT_EQ(stored().size(), 256u);
}

TEST_F(SoundImportStoreTest, FolderHoldsAtMost512MiB) {
  fs::create_directories(folder());
  fixtures::writeSparse(folder() / "big", SoundImportStore::kMaxFolderBytes - 10);
  fixtures::writeText(picked("ten"), std::string(10, 'a'));
  fixtures::writeText(picked("eleven"), std::string(11, 'a'));
  const SoundImportStore store(folder());
  // Ten bytes fit; they are no sound, so the copy is made, fails to decode and is removed.
  const auto ten = store.copyValidated(picked("ten"));
  ASSERT_FALSE(ten.ok());
  EXPECT_EQ(ten.error().kind(), AudioError::Kind::Platform);
  const auto eleven = store.copyValidated(picked("eleven"));
  ASSERT_FALSE(eleven.ok());
  EXPECT_EQ(eleven.error(), AudioError::libraryFull());
  EXPECT_EQ(stored(), std::vector<std::string>{"big"});
}

TEST_F(SoundImportStoreTest, ANameCollisionOverwritesNothing) {
  fs::create_directories(folder());
  const fs::path existing = folder() / (kFixed.str() + ".wav");
  fixtures::writeText(existing, "keep me");
  const SoundImportStore store(folder(), [] { return kFixed; });
  const auto result = store.copyValidated(picked("Click.WAV"));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().description(), std::generic_category().message(EEXIST));
  std::ifstream in(existing);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
}

TEST_F(SoundImportStoreTest, ImportedSoundsSurviveTheNextLoad) {
  // Linux file names may hold any byte but '/' and NUL; the loader drops custom sounds whose file
  // names hold control characters, so the copy must never produce one.
  const std::string sources[] = {"bell\x01.w\x07v", "tab\there.WAV", "line\nfeed.wa\x7f", "c1\xc2\x85.wav",
                                 "odd\xff.wav\x1b"};
  const SettingsStore settingsStore(dir_ / "settings");
  const SoundImportStore store(settingsStore.customSoundsDirectory());
  AppSettings settings;
  for (const std::string& source : sources) {
    fs::copy_file(picked("Click.WAV"), picked(source));
    const auto name = store.copyValidated(picked(source));
    ASSERT_TRUE(name.ok()) << name.error().description();
    settings.customSounds.push_back(CustomSound{.id = Uuid::random(),
                                                .name = fs::path(source).stem().string(),
                                                .category = "mouse",
                                                .downFile = name.value(),
                                                .upFile = name.value()});
  }
  settingsStore.save(settings);
  const AppSettings loaded = settingsStore.load();
  ASSERT_EQ(loaded.customSounds.size(), std::size(sources));
  for (size_t i = 0; i < loaded.customSounds.size(); ++i) {
    EXPECT_EQ(loaded.customSounds[i].downFile, settings.customSounds[i].downFile);
  }
}

TEST(SoundImportStore, StoredSuffixKeepsOnlyPlainExtensions) {
  const std::pair<const char*, const char*> cases[] = {
      {"Click.WAV", ".wav"},
      {"song.mp3", ".mp3"},
      {"x.Ab9", ".ab9"},
      {"click", "."},
      {"x.abcdefgh", ".abcdefgh"},
      {"x.abcdefghi", "."},
      {"x.a\\b", "."},
      {".wav", "."},
      {"x.", "."},
      {"x.w-v", "."},
      {"x.\xc3\xa9", "."},
      {"dir.d/file", "."},
  };
  for (const auto& [source, suffix] : cases) {
    EXPECT_EQ(SoundImportStore::storedSuffix(source), suffix) << source;
  }
}

}  // namespace

}  // namespace plinkhaven
