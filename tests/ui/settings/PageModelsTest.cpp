// The settings pages' models on a central state of fakes: the sidebar's status, the custom-sound
// filter keeps rows across renames, and the override choice follows the output of the moment.
#include "AppStateHarness.hpp"
#include "app/SettingsFields.hpp"
#include "app/SoundImports.hpp"
#include "ui/common/AppStateSeams.hpp"
#include "ui/settings/CustomSoundFilter.hpp"
#include "ui/settings/SettingsViewModel.hpp"
#include "ui/settings/SoundPageModel.hpp"

#include <QSignalSpy>

namespace plinkhaven {
namespace {

class PageModelsTest : public AppStateHarness {};

const CustomSound kClick{*Uuid::parse("00000000-0000-4000-8000-0000000000C1"), "Click", "mouse", "c.wav", {}};
const CustomSound kDing{*Uuid::parse("00000000-0000-4000-8000-0000000000D1"), "Ding", "enter", "d.wav", {}};
const CustomSound kTap{*Uuid::parse("00000000-0000-4000-8000-0000000000C2"), "Tap", "mouse", "t.wav", {}};

QStringList names(const QAbstractItemModel& model) {
  QStringList out;
  const int role = model.roleNames().key("name");
  for (int row = 0; row < model.rowCount(); ++row) out.append(model.index(row, 0).data(role).toString());
  return out;
}

// The sidebar tells an output that cannot start as the failure it is, and its usual line after.
TEST_F(PageModelsTest, SidebarStatusFollowsTheOutput) {
  start();
  ui::AppStateSeams seams;
  seams.setState(state.get());
  ui::SettingsViewModel frame;
  frame.setSeams(&seams);
  ASSERT_EQ(frame.soundStatus().toStdString(), "Ready in every app");
  QSignalSpy changes(&frame, &ui::SettingsViewModel::soundStatusChanged);
  callbacks.onOutput(OutputStatus::Unavailable);
  EXPECT_EQ(frame.soundStatus().toStdString(), "Sound output unavailable");
  EXPECT_EQ(changes.count(), 1);
  callbacks.onOutput(OutputStatus::Available);
  EXPECT_EQ(frame.soundStatus().toStdString(), "Ready in every app");
}

// A rename is one changed row: a reset or a removal would drop the field being typed in.
TEST_F(PageModelsTest, CustomSoundFilterKeepsItsCategoryAndAnnouncesOnlyChangedRows) {
  AppSettings stored;
  stored.customSounds = {kClick, kDing, kTap};
  store(stored);
  start();
  ui::CustomSoundFilter mouse;
  mouse.setSounds(&state->customSounds());
  mouse.setCategory("mouse");
  EXPECT_EQ(names(mouse), (QStringList{"Click", "Tap"}));

  QSignalSpy changed(&mouse, &QAbstractItemModel::dataChanged);
  QSignalSpy reset(&mouse, &QAbstractItemModel::modelReset);
  QSignalSpy removed(&mouse, &QAbstractItemModel::rowsRemoved);
  QSignalSpy inserted(&mouse, &QAbstractItemModel::rowsInserted);
  state->fields().renameCustomSound(QString::fromStdString(kTap.id.str()), "Tapp");
  EXPECT_EQ(names(mouse), (QStringList{"Click", "Tapp"}));
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
  EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 1);
  state->fields().renameCustomSound(QString::fromStdString(kDing.id.str()), "Dong");
  EXPECT_EQ(changed.count(), 1) << "a sound of the other category is not this list's row";
  EXPECT_EQ(reset.count() + removed.count() + inserted.count(), 0);

  state->imports().removeCustom(QString::fromStdString(kClick.id.str()));
  EXPECT_EQ(names(mouse), (QStringList{"Tapp"}));
  mouse.setCategory("enter");
  EXPECT_EQ(names(mouse), (QStringList{"Dong"}));
  mouse.setCategory("Enter");
  EXPECT_EQ(mouse.rowCount(), 0) << "categories compare exactly";
}

// QML may hand a model its seams before their state: it binds once the state comes. New seams replace
// the old subscriptions, so one change is told once.
TEST_F(PageModelsTest, FrameBindsOnceItsSeamsHaveAState) {
  start();
  ui::AppStateSeams first;
  ui::SettingsViewModel frame;
  frame.setSeams(&first);
  EXPECT_TRUE(frame.title().isEmpty());
  first.setState(state.get());
  EXPECT_EQ(frame.title().toStdString(), state->selectedTab());

  ui::AppStateSeams second;
  second.setState(state.get());
  frame.setSeams(&second);
  QSignalSpy tabs(&frame, &ui::SettingsViewModel::tabChanged);
  frame.selectTab("Sound");
  EXPECT_EQ(frame.title(), "Sound");
  EXPECT_EQ(tabs.count(), 1);
}

TEST_F(PageModelsTest, OverrideChoiceFollowsTheCurrentOutput) {
  initialDevices = {{1, "usb", "USB Headset", true}, {2, "hdmi", "Monitor", false}};
  initialDefault = "usb";
  start();
  state->updateSettings([](AppSettings& s) { s.pauseOnHeadphones = true; });
  ui::AppStateSeams seams;
  seams.setState(state.get());
  ui::SoundPageModel model;
  model.setSeams(&seams);
  EXPECT_EQ(model.outputOptions()->count(), 3);
  EXPECT_TRUE(model.showOverride());
  EXPECT_EQ(model.overrideShown(), "automatic");

  model.chooseOverride("speakers");
  EXPECT_EQ(state->settings().headphoneOverrides, (std::map<std::string, bool>{{"usb", false}}));
  EXPECT_EQ(model.overrideShown(), "speakers");

  // Chosen after the output moved: the entry is the new output's.
  state->updateSettings([](AppSettings& s) { s.outputUID = "hdmi"; });
  EXPECT_EQ(model.overrideShown(), "automatic");
  model.chooseOverride("headphones");
  EXPECT_EQ(state->settings().headphoneOverrides,
            (std::map<std::string, bool>{{"usb", false}, {"hdmi", true}}));
  model.chooseOverride("automatic");
  EXPECT_EQ(state->settings().headphoneOverrides, (std::map<std::string, bool>{{"usb", false}}));

  state->updateSettings([](AppSettings& s) { s.pauseOnHeadphones = false; });
  EXPECT_FALSE(model.showOverride());
}

}  // namespace
}  // namespace plinkhaven
