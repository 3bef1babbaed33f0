#include "AppStateHarness.hpp"
#include "app/SettingsModel.hpp"

#include <QMetaProperty>
#include <QSignalSpy>

namespace plinkhaven {

namespace {

using SettingsModelTest = AppStateHarness;

QSignalSpy notifications(const SettingsModel& model, const char* property) {
  const QMetaObject* meta = model.metaObject();
  return QSignalSpy(&model, meta->property(meta->indexOfProperty(property)).notifySignal());
}

TEST_F(SettingsModelTest, ReadsEveryFieldInItsJsonShape) {
  store({.volume = 0.4, .keyboardTone = {0.2, 0.9}, .perKey = {{"36", KeyConfig{.volume = 0.5}}}});
  start();
  SettingsModel model(*state);
  EXPECT_EQ(model.keys().size(), 57);
  EXPECT_EQ(model.value("volume").toDouble(), 0.4);
  EXPECT_EQ(model.value("keyboardTone").toMap().value("y").toDouble(), 0.9);
  EXPECT_EQ(model.value("perKey").toMap().value("36").toMap().value("volume").toDouble(), 0.5);
  EXPECT_EQ(model.value("shortcutKey").toInt(), 40);
}

TEST_F(SettingsModelTest, WritesCommitOneFieldAndReadBackTheRepairedValue) {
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
      {"an unchanged value is not written", "enabled", true, [](const AppSettings& s) { return s.enabled; },
       false, true},
      {"QML's whole double fits an integer field", "shortcutTaps", 2.0,
       [](const AppSettings& s) { return s.shortcutTaps == 2; }, true, qint64{2}},
      {"a nested record", "mouseTone", QVariantMap{{"x", 0.25}, {"y", 0.75}},
       [](const AppSettings& s) {
         return s.mouseTone == Tone{0.25, 0.75};
       },
       true, QVariantMap{{"x", 0.25}, {"y", 0.75}}},
      {"a value of the wrong type changes nothing", "volume", QString("loud"),
       [](const AppSettings& s) { return s.volume == 1.0; }, false, 1.0},
      {"the format version is not the user's to write", "schemaVersion", 2.0,
       [](const AppSettings& s) { return s.schemaVersion == 1; }, false, qint64{1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    SettingsModel model(*state);
    model.setProperty(c.property, c.written);
    EXPECT_TRUE(c.applied(state->settings()));
    EXPECT_EQ(logged("update").size(), c.commits ? 1u : 0u);
    EXPECT_EQ(model.property(c.property), c.shown);
    state.reset();
  }
}

TEST_F(SettingsModelTest, IsTheStatesSettingsProperty) {
  withSettingsModel = true;
  start();
  auto* model = qobject_cast<SettingsModel*>(state->property("settings").value<QObject*>());
  ASSERT_NE(model, nullptr);
  model->setProperty("volume", 0.25);
  EXPECT_EQ(state->settings().volume, 0.25);
}

TEST_F(SettingsModelTest, NotifiesOnlyTheFieldsThatChanged) {
  start();
  SettingsModel model(*state);
  QSignalSpy volume = notifications(model, "volume");
  QSignalSpy enabled = notifications(model, "enabled");
  ASSERT_TRUE(volume.isValid());
  state->updateSettings([](AppSettings& s) { s.volume = 0.3; });
  state->updateSettings([](AppSettings& s) { s.volume = 0.3; });
  EXPECT_EQ(volume.count(), 1);
  EXPECT_EQ(enabled.count(), 0);
  EXPECT_EQ(model.value("volume").toDouble(), 0.3);
  EXPECT_EQ(model.property("volume").toDouble(), 0.3);
}

}  // namespace

}  // namespace plinkhaven
