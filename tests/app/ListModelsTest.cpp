// The lists of AppState as models: a change announces only the rows it touches, so a keystroke or
// a favourite toggle never rebuilds a list.
#include "AppStateHarness.hpp"
#include "app/SettingsFields.hpp"

#include <QSignalSpy>

namespace plinkhaven {

namespace {

using ListModels = AppStateHarness;

/// Every row-change signal of a model, as text: "insert 3-3", "remove 0-0", "change 1-2", "reset".
class RowLog {
 public:
  explicit RowLog(QAbstractItemModel& model) {
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [this](const QModelIndex&, int first, int last) { add("insert", first, last); });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                     [this](const QModelIndex&, int first, int last) { add("remove", first, last); });
    QObject::connect(
        &model, &QAbstractItemModel::dataChanged,
        [this](const QModelIndex& from, const QModelIndex& to) { add("change", from.row(), to.row()); });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { lines.push_back("reset"); });
  }
  std::vector<std::string> take() { return std::exchange(lines, {}); }

 private:
  void add(const char* what, int first, int last) {
    lines.push_back(std::string(what) + " " + std::to_string(first) + "-" + std::to_string(last));
  }
  std::vector<std::string> lines;
};

QVariant cell(const QAbstractItemModel& model, int row, const char* role) {
  return model.data(model.index(row, 0), model.roleNames().key(role));
}

TEST_F(ListModels, AKeystrokeChangesOneRowOfTheActivity) {
  start();
  ActivityModel& activity = state->activityList();
  RowLog rows(activity);
  for (uint16_t code = 0; code < 8; ++code) {
    state->handle(KeyEvent::press(code));
    state->handle(KeyEvent::release(code));
  }
  EXPECT_EQ(rows.take().size(), 8u);
  state->handle(KeyEvent::press(KeyCode::kK));
  EXPECT_EQ(rows.take(), (std::vector<std::string>{"remove 0-0", "insert 7-7"}));
  EXPECT_EQ(cell(activity, 7, "code").toInt(), KeyCode::kK);
  EXPECT_EQ(activity.rowCount(), 8);
  state->handle(KeyEvent::press(KeyCode::kK));
  EXPECT_TRUE(rows.take().empty()) << "a held key's second press is no new row";
  state->clearRecentKeys();
  EXPECT_EQ(rows.take(), (std::vector<std::string>{"remove 0-7"}));
  EXPECT_EQ(activity.heldList(), QList<int>{KeyCode::kK});
}

TEST_F(ListModels, SettingsListsAnnounceOnlyTheirChangedRows) {
  start();
  RowLog favorites(state->favorites());
  RowLog sounds(state->customSounds());
  RowLog profiles(state->profiles());
  state->toggleFavorite();
  EXPECT_EQ(favorites.take(), (std::vector<std::string>{"insert 0-0"}));
  EXPECT_TRUE(cell(state->favorites(), 0, "current").toBool());
  state->updateSettings([](AppSettings& s) { s.keyboardTone = {0.1, 0.1}; });
  EXPECT_EQ(favorites.take(), (std::vector<std::string>{"change 0-0"})) << "no longer the current sound";
  state->updateSettings([](AppSettings& s) { s.volume = 0.5; });
  EXPECT_TRUE(favorites.take().empty());

  const Uuid id = Uuid::random();
  state->updateSettings([&](AppSettings& s) {
    s.customSounds.push_back({id, "Ding", "enter", "a.wav", std::nullopt});
  });
  EXPECT_EQ(sounds.take(), (std::vector<std::string>{"insert 0-0"}));
  EXPECT_EQ(cell(state->customSounds(), 0, "id").toString().toStdString(), id.str());
  state->imports().removeCustom(QString::fromStdString(id.str()));
  EXPECT_EQ(sounds.take(), (std::vector<std::string>{"remove 0-0"}));

  const auto lizard = std::ranges::find(state->profiles().rows(), "lizard", &SwitchProfile::id);
  const int lizardRow = static_cast<int>(lizard - state->profiles().rows().begin());
  state->updateSettings([](AppSettings& s) { s.showLizard = false; });
  EXPECT_EQ(profiles.take(), (std::vector<std::string>{"remove " + std::to_string(lizardRow) + "-" +
                                                       std::to_string(lizardRow)}));
  EXPECT_TRUE(favorites.take().empty());
}

TEST_F(ListModels, DeviceRowsAndTheCurrentOutput) {
  initialDevices = {{1, "built-in", "Speakers", false}, {2, "usb", "USB Headset", true}};
  initialDefault = "built-in";
  start();
  OutputDevices& list = state->devices();
  RowLog rows(list);
  QSignalSpy current(&list, &OutputDevices::currentChanged);
  EXPECT_EQ(list.rowCount(), 2);
  EXPECT_EQ(cell(list, 1, "name").toString(), "USB Headset");
  EXPECT_EQ(list.currentName(), "Speakers");
  state->fields().setOutputUID("usb");
  EXPECT_EQ(current.count(), 1);
  EXPECT_EQ(list.currentUid(), "usb");
  devices->devices[1].name = "USB Headset 2";
  list.refresh();
  EXPECT_EQ(rows.take(), (std::vector<std::string>{"change 1-1"}));
}

}  // namespace

}  // namespace plinkhaven
