// The popover's model on a central state of fakes: what its menus offer.
#include "AppStateHarness.hpp"
#include "ui/common/AppStateSeams.hpp"
#include "ui/popover/PopoverModel.hpp"

#include <tuple>

namespace plinkhaven {
namespace {

class PopoverModelTest : public AppStateHarness {
 protected:
  void bind(ui::PopoverModel& model) {
    seams.setState(state.get());
    model.setSeams(&seams);
  }

  ui::AppStateSeams seams;
};

// The status line reports an output that cannot start, and is its usual self once one works. The
// lines are announced when they change, not at every publication.
TEST_F(PopoverModelTest, StatusFollowsTheOutput) {
  start();
  ui::PopoverModel model;
  bind(model);
  const std::string usual = model.status().toStdString();
  ASSERT_EQ(usual, "Typing sounds on");
  int changes = 0;
  QObject::connect(&model, &ui::PopoverModel::changed, [&] { ++changes; });
  callbacks.onOutput(OutputStatus::Unavailable);
  EXPECT_EQ(model.status().toStdString(), "Sound output unavailable");
  EXPECT_EQ(changes, 1);
  callbacks.onOutput(OutputStatus::Available);
  EXPECT_EQ(model.status().toStdString(), usual);
  EXPECT_EQ(changes, 2);

  state->updateSettings([](AppSettings& s) { s.mouseEffect = "crisp"; });
  EXPECT_EQ(changes, 2) << "nothing the lines show changed";
  state->updateSettings([](AppSettings& s) { s.muted = true; });
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(model.muteLabel().toStdString(), "Unmute sounds");
}

// The effect menus: built-ins in menu order, then the custom sounds of that category only.
TEST_F(PopoverModelTest, EffectOptionsFollowTheSettings) {
  const CustomSound click{
      *Uuid::parse("00000000-0000-4000-8000-0000000000C1"), "My Click", "mouse", "c.wav", {}};
  const CustomSound ding{
      *Uuid::parse("00000000-0000-4000-8000-0000000000D1"), "My Ding", "enter", "d.wav", {}};
  start(false);
  state->updateSettings([&](AppSettings& s) {
    s.customSounds = {click, ding};
    s.mouseEffect = click.id.str();
    s.enterEffect = "toaster-ding";
    s.showFaah = false;
  });
  ui::PopoverModel model;
  bind(model);
  using Row = std::tuple<std::string, std::string, bool>;
  const auto rows = [](const ui::EffectOptionList& options) {
    std::vector<Row> out;
    for (const ui::EffectOptionList::Row& row : options.rows()) {
      out.emplace_back(row.optionId.toStdString(), row.label.toStdString(), row.current);
    }
    return out;
  };
  EXPECT_EQ(rows(*model.mouse()->options()), (std::vector<Row>{{"none", "Off", false},
                                                               {"clicky", "Zozuruv \u00B7 Clicky", false},
                                                               {"default", "Rezevi \u00B7 Hard", false},
                                                               {"crisp", "Ziziv \u00B7 Crisp", false},
                                                               {"soft", "Viriz \u00B7 Thocky", false},
                                                               {click.id.str(), "My Click", true}}));
  EXPECT_EQ(rows(*model.enter()->options()),
            (std::vector<Row>{{"none", "Switch sound", false},
                              {"typewriter-enter", "Stamp Press \u00B7 Punch", false},
                              {"toaster-ding", "Toaster Ding \u00B7 Ding", true},
                              {"typewriter-ding", "Typewriter Slide \u00B7 Ding R\u2192L", false},
                              {ding.id.str(), "My Ding", false}}));
  EXPECT_EQ(model.mouse()->label(), "My Click");
  EXPECT_EQ(model.enter()->value(), "Toaster Ding \u00B7 Ding");

  // Faah comes back with its setting; choosing it checks it.
  state->updateSettings([](AppSettings& s) { s.showFaah = true; });
  model.chooseEffect("enter", "faahh-enter");
  EXPECT_EQ(std::get<0>(rows(*model.enter()->options())[2]), "faahh-enter");
  EXPECT_TRUE(std::get<2>(rows(*model.enter()->options())[2]));
  EXPECT_EQ(model.enter()->label(), "Faah");
  // The choice is auditioned in its own category; a text that names no category changes nothing.
  EXPECT_EQ(logged("preview"), std::vector<std::string>{"preview faahh-enter enter"});
  model.chooseEffect("Enter", "typewriter-ding");
  EXPECT_EQ(model.enter()->label(), "Faah");
  EXPECT_EQ(logged("preview").size(), 1u);
}

}  // namespace
}  // namespace plinkhaven
