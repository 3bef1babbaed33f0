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
  spies["masks"] = std::make_unique<QSignalSpy>(&model, &ui::VisualizerModel::masksChanged);
  spies["pressed"] = std::make_unique<QSignalSpy>(&model, &ui::VisualizerModel::pressedChanged);

  struct Step {
    const char* what;
    std::function<void()> act;
    std::map<std::string, int> announced;
  };
  const auto settings = [&](const std::function<void(AppSettings&)>& change) {
    return [&, change] { state->updateSettings(change); };
  };
  const std::vector<Step> steps{
      // One badge shows even before the first key: the row keeps its size.
      {"first key down",
       [&] { state->handle(KeyEvent::press(KeyCode::kA)); },
       {{"combo", 1}, {"masks", 1}, {"pressed", 1}}},
      {"its key up", [&] { state->handle(KeyEvent::release(KeyCode::kA)); }, {{"pressed", 1}}},
      {"second key down",
       [&] { state->handle(KeyEvent::press(KeyCode::kJ)); },
       {{"size", 1}, {"combo", 1}, {"masks", 1}, {"pressed", 1}}},
      {"its key up", [&] { state->handle(KeyEvent::release(KeyCode::kJ)); }, {{"pressed", 1}}},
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
  }
  EXPECT_EQ(model.combo(), 2);
  EXPECT_EQ(model.pressed(), (QList<bool>{false, false}));
  EXPECT_EQ(model.masks(), (QList<bool>{true, true}));
  EXPECT_EQ(model.baseWidth(), 2 * 57 + 24);
}

}  // namespace
}  // namespace plinkhaven
