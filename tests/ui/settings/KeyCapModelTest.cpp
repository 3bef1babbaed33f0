// The editor's caps on a central state of fakes: each change is announced as the rows it touched.
#include "AppStateHarness.hpp"
#include "ui/common/AppStateSeams.hpp"
#include "ui/settings/KeyCapModel.hpp"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace plinkhaven {
namespace {

constexpr uint16_t kQ = 12;

class KeyCapModelTest : public AppStateHarness {
 protected:
  int roleOf(const QAbstractItemModel& model, const char* name) const { return model.roleNames().key(name); }

  int rowOf(const ui::KeyCapList& model, uint16_t code) const {
    for (int row = 0; row < model.rowCount(); ++row) {
      if (model.data(model.index(row), roleOf(model, "code")).toInt() == code) return row;
    }
    return -1;
  }
};

TEST_F(KeyCapModelTest, AnnouncesOnlyTheRowsThatChanged) {
  start();
  ui::AppStateSeams seams;
  seams.setState(state.get());
  ui::KeyCapModel caps;
  ui::KeyCapList& model = *caps.caps();
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  caps.setSeams(&seams);
  caps.setWidth(600);
  ASSERT_EQ(model.rowCount(), 78);
  const int q = rowOf(model, kQ);
  EXPECT_EQ(model.data(model.index(q), roleOf(model, "accessibleName")).toString(), "Customize Q");
  EXPECT_DOUBLE_EQ(model.data(model.index(q), roleOf(model, "w")).toDouble(), 37.2);

  QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  const auto onlyRow = [&](int row, const char* role) {
    ASSERT_EQ(changes.count(), 1);
    const QList<QVariant> args = changes.takeFirst();
    EXPECT_EQ(args[0].toModelIndex().row(), row);
    EXPECT_EQ(args[1].toModelIndex().row(), row);
    EXPECT_EQ(args[2].value<QList<int>>(), QList<int>{roleOf(model, role)});
  };

  state->handle(KeyEvent::press(kQ));
  onlyRow(q, "held");
  EXPECT_TRUE(model.data(model.index(q), roleOf(model, "held")).toBool());
  // Another key's press leaves Q's row alone.
  state->handle(KeyEvent::press(KeyCode::kA));
  onlyRow(rowOf(model, KeyCode::kA), "held");
  state->handle(KeyEvent::release(kQ));
  onlyRow(q, "held");

  state->updateSettings([](AppSettings& s) { s.setKey(KeyCode::kSpace, KeyConfig{.volume = 0.5}); });
  onlyRow(rowOf(model, KeyCode::kSpace), "customised");
  EXPECT_TRUE(model.data(model.index(rowOf(model, KeyCode::kSpace)), roleOf(model, "customised")).toBool());
  // A commit that leaves the overrides alone announces nothing.
  state->updateSettings([](AppSettings& s) { s.volume = 0.3; });
  EXPECT_EQ(changes.count(), 0);

  caps.setWidth(880);
  ASSERT_EQ(changes.count(), 1);
  const QList<QVariant> args = changes.takeFirst();
  EXPECT_EQ(args[0].toModelIndex().row(), 0);
  EXPECT_EQ(args[1].toModelIndex().row(), 77);
  const QList<int> geometry{roleOf(model, "x"), roleOf(model, "y"), roleOf(model, "w"), roleOf(model, "h"),
                            roleOf(model, "glyphSize")};
  EXPECT_EQ(args[2].value<QList<int>>(), geometry);
  EXPECT_DOUBLE_EQ(model.data(model.index(q), roleOf(model, "w")).toDouble(), 883.0 / 15 - 3);
  EXPECT_EQ(resets.count(), 0);
}

TEST_F(KeyCapModelTest, AdditionalKeysAreTitledWithTheirSpokenNames) {
  ui::KeyCapModel model;
  const ui::AdditionalKeyList& keys = *model.additional();
  const auto value = [&](int row, const char* role) { return keys.index(row).data(roleOf(keys, role)); };
  ASSERT_EQ(keys.rowCount(), 38);
  EXPECT_EQ(value(0, "title").toString(), "ISO key");
  EXPECT_EQ(value(24, "code").toInt(), 62);
  EXPECT_EQ(value(24, "title").toString(), "Right Control");
}

}  // namespace
}  // namespace plinkhaven
