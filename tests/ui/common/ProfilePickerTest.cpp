#include <QSignalSpy>
#include <QStandardItemModel>

#include "ViewHarness.hpp"

namespace plinkhaven {

namespace {

class ProfilePickerTest : public ViewHarness {
 protected:
  /// A 300 × 400 sheet with the picker at (12, 12) offering `profiles`.
  QQuickItem* showPicker(QAbstractItemModel* profiles, const QString& selection) {
    QQuickItem* picker = load("common/ProfilePicker.qml",
                              {{"profiles", QVariant::fromValue<QObject*>(profiles)}}, {300, 400}, false);
    picker->setProperty("selection", selection);
    picker->setPosition({12, 12});
    view->setColor(QColor("#17151D"));
    view->setResizeMode(QQuickView::SizeViewToRootObject);
    view->resize(300, 400);
    settle();
    return picker;
  }

  void open() {
    click(item("picker.button"));
    QTest::qWait(50);
    ASSERT_NE(find("picker.list"), nullptr);
  }

  /// Profiles as the app's list offers them, from the built-in table.
  std::unique_ptr<QStandardItemModel> profileModel(const std::vector<SwitchProfile>& profiles) {
    auto model = std::make_unique<QStandardItemModel>();
    model->setItemRoleNames({{Qt::UserRole + 1, "id"},
                             {Qt::UserRole + 2, "brand"},
                             {Qt::UserRole + 3, "name"},
                             {Qt::UserRole + 4, "color"}});
    for (const SwitchProfile& p : profiles) {
      auto* row = new QStandardItem;
      row->setData(QString::fromStdString(p.id), Qt::UserRole + 1);
      row->setData(QString::fromStdString(p.brand), Qt::UserRole + 2);
      row->setData(QString::fromStdString(p.name), Qt::UserRole + 3);
      row->setData(QString::fromStdString(p.color), Qt::UserRole + 4);
      model->appendRow(row);
    }
    return model;
  }

  int countVisible(QQuickItem* at, const QString& name) {
    int count = at->objectName() == name && at->isVisible() ? 1 : 0;
    for (QQuickItem* child : at->childItems()) count += countVisible(child, name);
    return count;
  }
};

TEST_F(ProfilePickerTest, UnlistedSelectionShowsItsOwnProfile) {
  start(false);
  state->updateSettings([](AppSettings& s) { s.showLizard = false; });
  auto profiles = profileModel(state->profiles().rows());
  QQuickItem* picker = showPicker(profiles.get(), "lizard");
  EXPECT_EQ(item("picker.name")->property("text").toString(), "Lizard");
  QQuickItem* badge = item("picker.badge");
  // The label is drawn at opacity 0.85 over the sheet.
  const QColor fill = pixel(badge, {3, badge->height() - 3});
  const auto blend = [](int profile, int sheet) { return (0.85 * profile + 0.15 * sheet) / 255.0; };
  EXPECT_NEAR(fill.redF(), blend(0x73, 0x17), 0.04);
  EXPECT_NEAR(fill.greenF(), blend(0xBF, 0x15), 0.04);
  EXPECT_NEAR(fill.blueF(), blend(0x4C, 0x1D), 0.04);
  open();
  EXPECT_EQ(find("picker.row.lizard"), nullptr);
  EXPECT_EQ(countVisible(item("picker.list"), "picker.check"), 0);
  EXPECT_EQ(item("picker.list")->property("contentY").toDouble(), 0);
  EXPECT_TRUE(picker->property("open").toBool());
}

TEST_F(ProfilePickerTest, ChoosingTheCheckedRowChoosesItAgainAndCloses) {
  start(false);
  auto profiles = profileModel(state->profiles().rows());
  QQuickItem* picker = showPicker(profiles.get(), "novelkeys-cream");
  QSignalSpy chosen(picker, SIGNAL(chosen(QString)));
  open();
  QQuickItem* row = item("picker.row.novelkeys-cream");
  EXPECT_EQ(countVisible(row, "picker.check"), 1);
  click(row);
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).toString(), "novelkeys-cream");
  QTest::qWait(50);
  EXPECT_FALSE(picker->property("open").toBool());
  EXPECT_EQ(find("picker.list"), nullptr);
  EXPECT_EQ(picker->property("selection").toString(), "novelkeys-cream");
}

TEST_F(ProfilePickerTest, OpensWithTheSelectionCentred) {
  start(false);
  const auto& offered = state->profiles().rows();
  ASSERT_EQ(offered.size(), 22u);
  const QString selected = QString::fromStdString(offered[15].id);
  auto profiles = profileModel(offered);
  showPicker(profiles.get(), selected);
  open();
  QQuickItem* list = item("picker.list");
  QQuickItem* row = item("picker.row." + selected);
  EXPECT_NEAR(row->mapToItem(list, {0, row->height() / 2}).y(), list->height() / 2, 1);
  shot("picker-open");
}

TEST_F(ProfilePickerTest, EmptyListKeepsItsSize) {
  start(false);
  auto profiles = profileModel({});
  showPicker(profiles.get(), "");
  open();
  QQuickItem* list = item("picker.list");
  EXPECT_EQ(list->width(), 260);
  EXPECT_EQ(list->height(), 320);
}

TEST_F(ProfilePickerTest, BrandsApartFormOneSectionEach) {
  start(false);
  auto profiles = profileModel(
      {{"a1", "A", "A one", "FF0000"}, {"b1", "B", "B one", "00FF00"}, {"a2", "A", "A two", "0000FF"}});
  QQuickItem* picker = showPicker(profiles.get(), "a2");
  open();
  EXPECT_EQ(countVisible(item("picker.list"), "picker.header"), 2);
  QObject* rows = picker->property("rows").value<QObject*>();
  int index = -1;
  QMetaObject::invokeMethod(rows, "indexOf", Q_RETURN_ARG(int, index), Q_ARG(QString, "a2"));
  EXPECT_EQ(index, 2);
  // The source changes: the list follows.
  profiles->removeRow(1);
  settle();
  EXPECT_EQ(countVisible(item("picker.list"), "picker.header"), 1);
}

}  // namespace

}  // namespace plinkhaven
