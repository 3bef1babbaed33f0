// The visualizer's model on a central state of fakes: each change announces only what it changed, so
// a key re-runs only the bindings that show keys.
#include "AppStateHarness.hpp"
#include "ui/common/AppStateSeams.hpp"
#include "ui/overlays/VisualizerModel.hpp"

#include <QSignalSpy>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace plinkhaven {
namespace {

class VisualizerModelTest : public AppStateHarness {};

TEST_F(VisualizerModelTest, EachChangeAnnouncesOnlyWhatItChangedAndOnlyOnce) {
  AppSettings stored;
  stored.showVisualizer = true;
  stored.visualizerMode = "keystrokes";
  store(stored);
  start();
  ui::AppStateSeams seams;
  seams.setState(state.get());
  ui::VisualizerModel model;
  model.setSeams(&seams);
  std::map<std::string, std::unique_ptr<QSignalSpy>> spies;
  spies["look"] = std::make_unique<QSignalSpy>(&model, &ui::VisualizerModel::lookChanged);
  spies["size"] = std::make_unique<QSignalSpy>(&model, &ui::VisualizerModel::sizeChanged);
  spies["combo"] = std::make_unique<QSignalSpy>(&model, &ui::VisualizerModel::comboChanged);
  spies["badges"] = std::make_unique<QSignalSpy>(&model, &ui::VisualizerModel::badgesChanged);

  struct Step {
    const char* what;
    std::function<void()> act;
    std::map<std::string, int> announced;
    QList<int> badgeRows;  // the badges announced as changed
  };
  const auto settings = [&](const std::function<void(AppSettings&)>& change) {
    return [&, change] { state->updateSettings(change); };
  };
  const std::vector<Step> steps{
      // One badge shows even before the first key: the row keeps its size.
      {"first key down",
       [&] { state->handle(KeyEvent::press(KeyCode::kA)); },
       {{"combo", 1}, {"badges", 1}},
       {0}},
      {"its key up", [&] { state->handle(KeyEvent::release(KeyCode::kA)); }, {{"badges", 1}}, {0}},
      {"second key down",
       [&] { state->handle(KeyEvent::press(KeyCode::kJ)); },
       {{"size", 1}, {"combo", 1}, {"badges", 1}},
       {1}},
      {"its key up", [&] { state->handle(KeyEvent::release(KeyCode::kJ)); }, {{"badges", 1}}, {1}},
      {"a modifier down",
       [&] { state->handle(KeyEvent::press(KeyCode::kLeftCommand)); },
       {{"size", 1}, {"combo", 1}, {"badges", 1}},
       {2}},
      {"a shortcut's key down shows it unmasked",
       [&] { state->handle(KeyEvent::press(KeyCode::kK)); },
       {{"size", 1}, {"combo", 1}, {"badges", 1}},
       {3}},
      {"the modifier up",
       [&] { state->handle(KeyEvent::release(KeyCode::kLeftCommand)); },
       {{"badges", 1}},
       {2}},
      {"a setting the visual does not show", settings([](AppSettings& s) { s.volume = 0.3; }), {}},
      {"the scale", settings([](AppSettings& s) { s.scale = 2; }), {{"look", 1}}},
      {"the direction", settings([](AppSettings& s) { s.direction = "row"; }), {{"look", 1}, {"size", 1}}},
      {"the presentation scale", [&] { model.setPresentationScale(1.5); }, {{"look", 1}}},
  };
  for (const Step& step : steps) {
    for (auto& [name, spy] : spies) spy->clear();
    step.act();
    std::map<std::string, int> announced;
    for (const auto& [name, spy] : spies) {
      if (!spy->isEmpty()) announced[name] = static_cast<int>(spy->count());
    }
    EXPECT_EQ(announced, step.announced) << step.what;
    if (!spies["badges"]->isEmpty()) {
      EXPECT_EQ(spies["badges"]->first().first().value<QList<int>>(), step.badgeRows) << step.what;
    }
  }
  EXPECT_EQ(model.combo(), 4);
  const std::vector<ui::KeyBadge> badges{{.code = KeyCode::kA, .pressed = false, .masked = true},
                                         {.code = KeyCode::kJ, .pressed = false, .masked = true},
                                         {.code = KeyCode::kLeftCommand, .pressed = false, .masked = false},
                                         {.code = KeyCode::kK, .pressed = true, .masked = false}};
  EXPECT_EQ(model.badges(), badges);
  EXPECT_EQ(model.baseWidth(), 4 * 57 + 24);
}

TEST_F(VisualizerModelTest, AKeyUpAnnouncesTheHeldKeysButNotTheActivity) {
  start();
  ui::AppStateSeams seams;
  seams.setState(state.get());
  QObject context;
  int activity = 0;
  int held = 0;
  seams.onActivityChanged(&context, [&] { ++activity; });
  seams.onHeldChanged(&context, [&] { ++held; });
  struct Step {
    const char* what;
    std::function<void()> act;
    int activity;
    int held;
  };
  const std::vector<Step> steps{
      {"key down", [&] { state->handle(KeyEvent::press(KeyCode::kA)); }, 1, 1},
      {"key up", [&] { state->handle(KeyEvent::release(KeyCode::kA)); }, 0, 1},
      {"the recent keys emptied", [&] { state->clearRecentKeys(); }, 1, 0},
  };
  for (const Step& step : steps) {
    activity = held = 0;
    step.act();
    EXPECT_EQ(activity, step.activity) << step.what;
    EXPECT_EQ(held, step.held) << step.what;
  }
}

}  // namespace
}  // namespace plinkhaven
