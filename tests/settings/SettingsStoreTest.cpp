#include "settings/SettingsStore.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <regex>

#include "GermanLocale.hpp"
#include "SettingsTestSupport.hpp"
#include "settings/StrictJson.hpp"
#include "settings/Utf8.hpp"

namespace plinkhaven {

namespace {

using namespace settings_test;

const std::string kUnsupportedTail =
    " Changes in this session will not be saved. Your original file is unchanged.";

std::string recoveryNotice(const std::string& detail) {
  return "Settings could not be read. " + detail +
         " Your original file is unchanged. Defaults are in use; changes in this session will not be saved. "
         "Restore the settings file or contact support before making permanent changes.";
}

const std::string kCopyFailed = "A recovery copy could not be saved.";

std::string nested(int containers) {
  // The top-level object counts as the first container.
  return "{\"deep\":" + std::string(static_cast<size_t>(containers - 1), '[') +
         std::string(static_cast<size_t>(containers - 1), ']') + "}";
}

// Runs in a death-test child: a save that hits the file size limit half-way.
void saveUnderFileSizeLimit(const SettingsStore& store, const std::string& before) {
  signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{100, 100};
  setrlimit(RLIMIT_FSIZE, &limit);
  bool failed = false;
  try {
    store.save(AppSettings{});
  } catch (const SaveError&) {
    failed = true;
  }
  const bool clean = listDir(store.directory()) == std::vector<std::string>{"settings.json"};
  std::exit(failed && clean && readBytes(store.settingsFile()) == before ? 0 : 1);
}

class SettingsStoreTest : public testing::Test {
 protected:
  fs::path file() const { return dir_.path() / "settings.json"; }
  SettingsStore store() const { return SettingsStore(dir_.path()); }
  std::vector<std::string> recoveryCopies() const {
    std::vector<std::string> copies;
    for (const std::string& name : listDir(dir_.path())) {
      if (name.starts_with("settings-recovery-")) copies.push_back(name);
    }
    return copies;
  }

  TempDir dir_;
};

TEST_F(SettingsStoreTest, NoFileGivesDefaultsAndCreatesNothing) {
  const fs::path missing = dir_.path() / "not" / "there";
  const SettingsSession session = SettingsStore(missing).loadSession();
  EXPECT_EQ(session.settings, AppSettings{});
  EXPECT_TRUE(session.canSave);
  EXPECT_FALSE(session.notice);
  EXPECT_FALSE(fs::exists(dir_.path() / "not"));
}

TEST_F(SettingsStoreTest, SaveWritesTheGoldenFile) {
  store().save(AppSettings{});
  const std::string bytes = readBytes(file());
  EXPECT_EQ(bytes, goldenDefaultsFile());
  EXPECT_EQ(nlohmann::json::parse(bytes).size(), 57u);
  store().save(AppSettings{});
  EXPECT_EQ(readBytes(file()), bytes);
  EXPECT_EQ(listDir(dir_.path()), std::vector<std::string>{"settings.json"});
  EXPECT_EQ(store().load(), AppSettings{});
}

TEST_F(SettingsStoreTest, SaveCreatesMissingFoldersAndReportsAFileInTheWay) {
  const SettingsStore deep(dir_.path() / "a" / "b");
  deep.save(AppSettings{.volume = 0.25});
  EXPECT_EQ(deep.load().volume, 0.25);

  writeBytes(dir_.path() / "plain", "x");
  for (const fs::path& folder : {dir_.path() / "plain", dir_.path() / "plain" / "sub"}) {
    try {
      SettingsStore(folder).save(AppSettings{});
      ADD_FAILURE() << folder;
    } catch (const SaveError& error) {
      EXPECT_TRUE(error.description == "File exists" || error.description == "Not a directory")
          << error.description;
    }
  }
  EXPECT_EQ(readBytes(dir_.path() / "plain"), "x");
}

TEST_F(SettingsStoreTest, FailedSavesKeepTheOldFile) {
  store().save(AppSettings{.volume = 0.5});
  const std::string before = readBytes(file());
  EXPECT_THROW(store().save(AppSettings{.volume = std::nan("")}), EncodeError);
  EXPECT_EQ(readBytes(file()), before);
  EXPECT_EQ(listDir(dir_.path()), std::vector<std::string>{"settings.json"});

  // A write that fails half-way (file size limit) leaves the old file and no temporary file.
  EXPECT_EXIT(saveUnderFileSizeLimit(store(), before), testing::ExitedWithCode(0), "");
}

TEST_F(SettingsStoreTest, NoFolderMeansNoFileIsTouched) {
  const SettingsStore nowhere{fs::path()};
  EXPECT_THROW(nowhere.save(AppSettings{}), SaveError);
  EXPECT_THROW(nowhere.load(), ReadError);
  const SettingsSession session = nowhere.loadSession();
  EXPECT_FALSE(session.canSave);
  EXPECT_EQ(session.notice, recoveryNotice(kCopyFailed));
  EXPECT_TRUE(nowhere.customSoundsDirectory().empty());
  EXPECT_EQ(store().customSoundsDirectory(), dir_.path() / "CustomSounds");
}

TEST_F(SettingsStoreTest, VersionsOtherThanOneAreRefusedWithoutACopy) {
  const struct {
    std::string content;
    std::optional<int64_t> refused;
  } cases[] = {
      {"{}", std::nullopt},
      {R"({"schemaVersion":1.0})", std::nullopt},
      {R"({"schemaVersion":2})", 2},
      {R"({"schemaVersion":2.0})", 2},
      {R"({"schemaVersion":-1})", -1},
      {R"({"schemaVersion":9223372036854775807,"volume":"loud"})", INT64_MAX},
  };
  for (const auto& c : cases) {
    writeBytes(file(), c.content);
    const SettingsSession session = store().loadSession();
    EXPECT_EQ(session.settings, AppSettings{}) << c.content;
    EXPECT_EQ(session.canSave, !c.refused) << c.content;
    if (c.refused) {
      EXPECT_EQ(session.notice, "These settings use an unsupported format (version " +
                                    std::to_string(*c.refused) +
                                    "). Open them with a compatible app version." + kUnsupportedTail);
    } else {
      EXPECT_FALSE(session.notice) << c.content;
    }
    EXPECT_TRUE(recoveryCopies().empty()) << c.content;
    EXPECT_EQ(readBytes(file()), c.content);
  }
}

TEST_F(SettingsStoreTest, UnusableFilesGetOneVerifiedRecoveryCopy) {
  const std::string invalidUtf8 = "{\"theme\":\"\xFF\"}";
  const std::string cases[] = {
      "",
      "not json",
      "[]",
      "null",
      R"({"enabled":{"a":1}})",
      R"({"favorites":[{"profileID":"lizard","tone":{"x":0.5,"y":0.5},"volume":1}]})",
      R"({"volume":null})",
      R"({"perKey":{"36":{"volume":0.5}}})",
      invalidUtf8,
      R"({"volume":1e400})",
      R"({"schemaVersion":"2"})",
      R"({"schemaVersion":1.5})",
      R"({"schemaVersion":9223372036854775808})",
      R"({"volume":1} trailing)",
      nested(33),
      nested(100000),
      "{}" + std::string(SettingsStore::kMaxFileBytes, ' '),
  };
  const std::regex copyName(
      "settings-recovery-[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\.json");
  for (const std::string& content : cases) {
    const std::string label = content.substr(0, 60);
    TempDir dir;
    const fs::path path = dir.path() / "settings.json";
    writeBytes(path, content);
    const auto mtime = mtimeOf(path);

    const SettingsSession session = SettingsStore(dir.path()).loadSession();
    EXPECT_EQ(session.settings, AppSettings{}) << label;
    EXPECT_FALSE(session.canSave) << label;
    const std::vector<std::string> names = listDir(dir.path());
    ASSERT_EQ(names.size(), 2u) << label;
    const std::string& copy = names[0];
    EXPECT_TRUE(std::regex_match(copy, copyName)) << copy;
    EXPECT_EQ(session.notice, recoveryNotice("A verified recovery copy is saved as " + copy + ".")) << label;
    EXPECT_TRUE(readBytes(dir.path() / copy) == content) << label;
    EXPECT_TRUE(readBytes(path) == content) << label;
    EXPECT_EQ(mtimeOf(path), mtime) << label;
  }
}

TEST_F(SettingsStoreTest, NestingUpToTheCapLoads) {
  const std::string brackets(40, '[');
  const std::string cases[] = {
      nested(SettingsStore::kMaxDepth),
      // Brackets inside strings are text, also after an escaped quote or backslash.
      R"({"theme":")" + brackets + R"("})",
      R"({"theme":"\")" + brackets + R"(\\","comboTheme":")" + brackets + R"("})",
  };
  for (const std::string& content : cases) {
    writeBytes(file(), content);
    const SettingsSession session = store().loadSession();
    EXPECT_TRUE(session.canSave) << content;
    EXPECT_FALSE(session.notice) << content;
  }
  EXPECT_EQ(store().load().comboTheme, brackets);
  EXPECT_TRUE(recoveryCopies().empty());
}

TEST_F(SettingsStoreTest, NonRegularFilesAreUnusableWithoutBlocking) {
  fs::create_directory(file());
  SettingsSession session = store().loadSession();
  EXPECT_FALSE(session.canSave);
  EXPECT_EQ(session.notice, recoveryNotice(kCopyFailed));
  fs::remove(file());

  ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
  session = store().loadSession();
  EXPECT_FALSE(session.canSave);
  EXPECT_EQ(session.notice, recoveryNotice(kCopyFailed));
  EXPECT_TRUE(recoveryCopies().empty());
}

TEST_F(SettingsStoreTest, FailedOrWrongCopiesAreReported) {
  writeBytes(file(), "broken");
  const Uuid fixed = *Uuid::parse("0A0A0A0A-0000-4000-8000-000000000001");
  const std::string name = "settings-recovery-" + fixed.str() + ".json";
  fs::create_directory(dir_.path() / name);
  EXPECT_EQ(SettingsStore(dir_.path(), [&] { return fixed; }).loadSession().notice,
            recoveryNotice(kCopyFailed));
  fs::remove(dir_.path() / name);

  const CopyFn shortCopy = [](const fs::path& from, const fs::path& to) {
    const std::string bytes = readBytes(from);
    writeBytes(to, bytes.substr(0, bytes.size() - 1));
    return std::error_code();
  };
  EXPECT_EQ(SettingsStore(
                dir_.path(), [&] { return fixed; }, shortCopy)
                .loadSession()
                .notice,
            recoveryNotice(kCopyFailed));
  EXPECT_EQ(readBytes(dir_.path() / name), "broke");
  EXPECT_EQ(readBytes(file()), "broken");
}

TEST_F(SettingsStoreTest, ReadableFilesAreMergedAndRepairedWithoutWritingBack) {
  writeBytes(file(), R"({"volume":5,"keyboardTone":{"x":0.2},"pin":"middle","future":{"a":[1,2]}})");
  const auto mtime = mtimeOf(file());
  const SettingsSession session = store().loadSession();
  EXPECT_TRUE(session.canSave);
  EXPECT_FALSE(session.notice);
  EXPECT_EQ(session.settings.volume, 1);
  EXPECT_EQ(session.settings.keyboardTone, (Tone{0.2, 0.5}));
  EXPECT_EQ(session.settings.pin, "cursor");
  EXPECT_EQ(mtimeOf(file()), mtime);
  EXPECT_EQ(listDir(dir_.path()), std::vector<std::string>{"settings.json"});

  store().save(session.settings);
  EXPECT_FALSE(nlohmann::json::parse(readBytes(file())).contains("future"));
}

TEST_F(SettingsStoreTest, RandomRecordsRoundTrip) {
  const uint64_t seed = 77;
  SCOPED_TRACE("seed " + std::to_string(seed));
  RandomSettings random(seed);
  for (int i = 0; i < 20; ++i) {
    AppSettings settings = random.next();
    settings.validate();
    store().save(settings);
    EXPECT_EQ(store().load(), settings) << "record " << i;
  }
  AppSettings extremes{.shortcutModifiers = UINT64_MAX};
  extremes.volume = -0.0;
  extremes.outputUID = "tab\t \"quote\" \\ \x01 caf\xC3\xA9";
  store().save(extremes);
  EXPECT_EQ(store().load(), extremes);
}

TEST_F(SettingsStoreTest, InvalidUtf8IsReplacedOnSave) {
  const Uuid id = *Uuid::parse("0A0A0A0A-0000-4000-8000-000000000002");
  AppSettings settings{
      .customSounds = {CustomSound{.id = id, .name = "a\xFF", .category = "mouse", .downFile = "a.wav"}}};
  store().save(settings);
  const std::string expected = "a\xEF\xBF\xBD";
  EXPECT_EQ(store().load().customSounds.at(0).name, expected);
  EXPECT_EQ(replaceInvalidUtf8("a\xFF"), expected);
  EXPECT_EQ(replaceInvalidUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
}

TEST_F(SettingsStoreTest, RoundTripIgnoresTheLocale) {
  const TempDir locales;
  if (!useGermanLocale(locales.path()))
    GTEST_SKIP() << "no de_DE.UTF-8 locale, and localedef cannot build one";
  ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));
  const AppSettings settings{.volume = 0.3, .spatialWidth = 0.1 + 0.2};
  store().save(settings);
  const std::string bytes = readBytes(file());
  const AppSettings loaded = store().load();
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(loaded, settings);
  EXPECT_NE(bytes.find("\"volume\": 0.3\n"), std::string::npos);
  EXPECT_NE(bytes.find("\"spatialWidth\": 0.30000000000000004,"), std::string::npos);
}

TEST(SettingsFolder, PerUserFolderFollowsTheXdgRule) {
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  };
  const auto xdg = saved("XDG_DATA_HOME");
  const auto home = saved("HOME");
  const struct {
    std::optional<std::string> xdg, home;
    std::string expected;  // empty: any absolute folder ending in .local/share/ChimeDesk
  } cases[] = {
      {"/x/data", "/h", "/x/data/ChimeDesk"},
      {"relative/data", "/h", "/h/.local/share/ChimeDesk"},
      {std::nullopt, "/h", "/h/.local/share/ChimeDesk"},
      {"", "relative", ""},
  };
  for (const auto& c : cases) {
    restore("XDG_DATA_HOME", c.xdg);
    restore("HOME", c.home);
    const fs::path folder = perUserSettingsDirectory();
    if (c.expected.empty()) {
      EXPECT_TRUE(folder.is_absolute()) << folder;
      EXPECT_TRUE(folder.string().ends_with("/.local/share/ChimeDesk")) << folder;
    } else {
      EXPECT_EQ(folder, c.expected);
    }
    EXPECT_EQ(SettingsStore().directory(), folder);
  }
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

}  // namespace

}  // namespace plinkhaven
