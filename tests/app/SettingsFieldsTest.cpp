// The typed QML face of the settings: every field of the record is reachable, writes commit one
// field (always, even unchanged) and read back the repaired value, and only real changes notify.
#include "AppStateHarness.hpp"
#include "app/SettingsFields.hpp"

#include <QMetaProperty>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <set>

namespace plinkhaven {

namespace {

using SettingsFieldsTest = AppStateHarness;

QSignalSpy notifications(const SettingsFields& fields, const char* property) {
  const QMetaObject* meta = fields.metaObject();
  return QSignalSpy(&fields, meta->property(meta->indexOfProperty(property)).notifySignal());
}

TEST(SettingsFieldsList, CoversEveryFieldOfTheRecord) {
  const nlohmann::json record = toJson(AppSettings{});
  std::set<std::string> stored;
  for (const auto& [key, value] : record.items()) stored.insert(key);
  std::set<std::string> faced(SettingsFields::listedFields().begin(), SettingsFields::listedFields().end());
  // The fields of other shapes have accessors or models of their own.
  faced.insert({"schemaVersion", "headphoneOverrides", "perKey", "customSounds", "favorites"});
  EXPECT_EQ(faced, stored);
  for (const std::string_view name : SettingsFields::listedFields()) {
    const std::string property(name);
    EXPECT_GE(SettingsFields::staticMetaObject.indexOfProperty(property.c_str()), 0) << property;
  }
}

TEST(SettingsFieldsList, RangedFieldsTellARowTheirRangeStepAndFormat) {
  const auto range = [](double from, double to, double step, const char* format, bool whole) {
    FieldRange r;
    r.from = from;
    r.to = to;
    r.step = step;
    r.format = format;
    r.whole = whole;
    return r;
  };
  const std::vector<std::pair<QString, FieldRange>> cases = {
      {"volume", range(0, 1, 0.01, "percent", false)},
      {"timeout", range(0.1, 5, 0.1, "seconds", false)},
      {"comboTimeout", range(0.3, 10, 0.1, "seconds", false)},
      {"bezelHeight", range(20, 180, 1, "number", false)},
      {"cursorGap", range(0, 100, 1, "number", false)},
      {"scale", range(0.5, 2, 0.1, "scale", false)},
      {"randomEvery", range(1, 20, 1, "keys", true)},
      {"theme", FieldRange{}},
      {"noSuchField", FieldRange{}},
  };
  for (const auto& [field, expected] : cases) {
    const FieldRange got = SettingsFields::range(field);
    EXPECT_EQ(got, expected) << field.toStdString() << ": " << got.from << ".." << got.to << " by "
                             << got.step << " " << got.format.toStdString();
  }
}

TEST_F(SettingsFieldsTest, WritesCommitOneFieldAndReadBackTheRepairedValue) {
  struct Case {
    std::string name;
    const char* property;
    QVariant written;
    std::function<bool(const AppSettings&)> applied;
    bool commits;
    QVariant shown;
  };
  const std::vector<Case> cases = {
      {"a slider value out of range is repaired", "volume", 7.0,
       [](const AppSettings& s) { return s.volume == 1.0; }, true, 1.0},
      {"an unchanged value still commits", "enabled", true, [](const AppSettings& s) { return s.enabled; },
       true, true},
      {"QML's whole double fits an integer field", "shortcutTaps", 2.0,
       [](const AppSettings& s) { return s.shortcutTaps == 2; }, true, 2},
      {"a tone", "mouseTone", QVariant::fromValue(ToneValue(Tone{0.25, 0.75})),
       [](const AppSettings& s) {
         return s.mouseTone == Tone{0.25, 0.75};
       },
       true, QVariant::fromValue(ToneValue(Tone{0.25, 0.75}))},
      {"a text", "theme", QString("Paper"), [](const AppSettings& s) { return s.theme == "Paper"; }, true,
       QString("Paper")},
      {"a key code outside 0 to 65535 changes nothing", "shortcutKey", 70000,
       [](const AppSettings& s) { return s.shortcutKey == 40; }, false, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    state->fields().setProperty(c.property, c.written);
    EXPECT_TRUE(c.applied(state->settings()));
    EXPECT_EQ(logged("update").size(), c.commits ? 1u : 0u);
    EXPECT_EQ(state->fields().property(c.property), c.shown);
    state.reset();
  }
}

TEST_F(SettingsFieldsTest, CommitByNameAlwaysCommitsAndRefusesTheWrongType) {
  start();
  SettingsFields& fields = state->fields();
  EXPECT_TRUE(fields.commit("theme", QString("Midnight")));
  EXPECT_EQ(logged("update").size(), 1u) << "the unchanged theme is committed again";
  EXPECT_TRUE(fields.commit("keyboardTone", QVariantMap{{"x", 0.1}, {"y", 0.2}}));
  EXPECT_EQ(state->settings().keyboardTone, (Tone{0.1, 0.2}));
  for (const auto& [field, value] : std::vector<std::pair<QString, QVariant>>{
           {"volume", QString("loud")}, {"enabled", 1}, {"randomEvery", 2.5}, {"noSuchField", true}}) {
    EXPECT_FALSE(fields.commit(field, value)) << field.toStdString();
  }
  EXPECT_EQ(logged("update").size(), 2u);
}

TEST_F(SettingsFieldsTest, PerKeyEditsAndHeadphoneOverridesHaveTypedAccessors) {
  start();
  SettingsFields& fields = state->fields();
  QSignalSpy perKey(&fields, &SettingsFields::perKeyChanged);
  KeyConfigValue config;
  config.volume = 0.5;
  config.profileID = "lizard";
  fields.setKeyConfig(36, config);
  EXPECT_EQ(fields.keyConfig(36), config);
  EXPECT_EQ(fields.editedKeys(), QList<int>{36});
  fields.setKeyConfig(36, KeyConfigValue());
  EXPECT_TRUE(state->settings().perKey.empty()) << "the neutral value removes the entry";
  EXPECT_EQ(perKey.count(), 2);

  fields.applyToLetters(config);
  EXPECT_EQ(fields.editedKeys().size(), 26);

  fields.setHeadphoneOverride("usb", true);
  EXPECT_EQ(fields.headphoneOverrides(), (QVariantMap{{"usb", true}}));
  fields.clearHeadphoneOverride("usb");
  EXPECT_TRUE(state->settings().headphoneOverrides.empty());
}

// The page actions that change several fields or a list entry are one commit each.
TEST_F(SettingsFieldsTest, PageActionsAreOneCommitEach) {
  AppSettings stored;
  stored.shortcutKey = 38;
  stored.shortcutModifiers = bits(ModifierFlag::Shift);
  stored.shortcutTaps = 1;
  stored.perKey["36"] = KeyConfig{.volume = 0.5};
  const Uuid id = Uuid::random();
  stored.customSounds.push_back({.id = id, .name = "Clack", .category = "mouse", .downFile = "c.wav"});
  store(stored);
  start();
  SettingsFields& fields = state->fields();

  fields.resetShortcut();
  EXPECT_EQ(logged("update").size(), 1u);
  EXPECT_EQ(state->settings().shortcutKey, 40);
  EXPECT_EQ(state->settings().shortcutModifiers, kCommand);
  EXPECT_EQ(state->settings().shortcutTaps, 3);

  fields.clearKeyConfigs();
  EXPECT_EQ(logged("update").size(), 2u);
  EXPECT_TRUE(state->settings().perKey.empty());

  fields.renameCustomSound(QString::fromStdString(id.str()), QStringLiteral(" spaced  "));
  EXPECT_EQ(state->settings().customSounds.at(0).name, " spaced  ") << "kept as typed";
  fields.renameCustomSound(QString::fromStdString(id.str()), QString());
  EXPECT_EQ(state->settings().customSounds.at(0).name, "") << "an empty name is allowed";
  // At most 256 characters, whatever their UTF-16 length, cut only between whole characters.
  const std::string a255(255, 'a'), a256(256, 'a');
  const struct {
    std::string typed;
    std::string stored;
  } names[] = {
      {a255 + "\U0001F600", a255 + "\U0001F600"},   // an emoji as the 256th
      {a256 + "\U0001F600", a256},                  // one character too many
      {a255 + "e\u0301", a255},                     // a letter with its accent
      {a255 + "\U0001F1E9\U0001F1EA", a255},        // a flag of two code points
      {a255 + "\U0001F469\u200D\U0001F4BB", a255},  // a joined emoji
      {std::string(200, 'a') + std::string(60, 'b'), std::string(200, 'a') + std::string(56, 'b')},
  };
  for (const auto& name : names) {
    fields.renameCustomSound(QString::fromStdString(id.str()), QString::fromStdString(name.typed));
    EXPECT_EQ(state->settings().customSounds.at(0).name, name.stored) << name.typed.substr(250);
  }
  const AppSettings before = state->settings();
  for (const QString& unknown : {QString::fromStdString(Uuid::random().str()), QStringLiteral("not-a-uuid")})
    fields.renameCustomSound(unknown, QStringLiteral("Other"));
  EXPECT_EQ(logged("update").size(), 12u) << "an unknown id still commits";
  EXPECT_EQ(state->settings(), before);
}

TEST_F(SettingsFieldsTest, NotifiesOnlyTheFieldsThatChanged) {
  start();
  SettingsFields& fields = state->fields();
  QSignalSpy volume = notifications(fields, "volume");
  QSignalSpy enabled = notifications(fields, "enabled");
  ASSERT_TRUE(volume.isValid());
  state->updateSettings([](AppSettings& s) { s.volume = 0.3; });
  state->updateSettings([](AppSettings& s) { s.volume = 0.3; });
  EXPECT_EQ(volume.count(), 1);
  EXPECT_EQ(enabled.count(), 0);
  EXPECT_EQ(fields.property("volume").toDouble(), 0.3);
  EXPECT_EQ(state->property("settings").value<SettingsFields*>(), &fields);
}

}  // namespace

}  // namespace plinkhaven
