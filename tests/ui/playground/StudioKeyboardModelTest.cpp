// The playground's keyboard on a central state of fakes: a typed key touches only its own key's
// `held`, in its own row; the layout is announced only when the size changes. The item drawing it
// shows assistive tools its rows and keys.
#include "AppStateHarness.hpp"
#include "ui/common/AppStateSeams.hpp"
#include "ui/playground/StudioKeyboardItem.hpp"
#include "ui/playground/StudioKeyboardModel.hpp"

#include <QAccessible>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace plinkhaven {
namespace {

constexpr uint16_t kQ = 12;

class StudioKeyboardModelTest : public AppStateHarness {
 protected:
  static int roleOf(const QAbstractItemModel& model, const char* name) { return model.roleNames().key(name); }

  /// The row list and the row holding `code`.
  static std::pair<ui::KeyRowList*, int> find(const ui::StudioKeyboardModel& keyboard, uint16_t code) {
    for (ui::KeyRowList* list : keyboard.rows()) {
      for (int row = 0; row < list->rowCount(); ++row) {
        if (list->data(list->index(row), roleOf(*list, "code")).toInt() == code) return {list, row};
      }
    }
    return {nullptr, -1};
  }

  /// A started state, and a keyboard of 700 x 180 on its seams.
  void SetUp() override {
    AppStateHarness::SetUp();
    start();
    seams.setState(state.get());
    keyboard.setSeams(&seams);
    keyboard.setWidth(700);
    keyboard.setHeight(180);
  }

  void TearDown() override {
    seams.setState(nullptr);
    AppStateHarness::TearDown();
  }

  ui::AppStateSeams seams;
  ui::StudioKeyboardModel keyboard;
};

TEST_F(StudioKeyboardModelTest, ATypedKeyAnnouncesOnlyItsOwnHeld) {
  std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
  std::vector<std::unique_ptr<QSignalSpy>> changes;
  for (ui::KeyRowList* list : keyboard.rows()) {
    testers.push_back(std::make_unique<QAbstractItemModelTester>(
        list, QAbstractItemModelTester::FailureReportingMode::Fatal));
    changes.push_back(std::make_unique<QSignalSpy>(list, &QAbstractItemModel::dataChanged));
  }
  const auto [qList, q] = find(keyboard, kQ);
  ASSERT_NE(qList, nullptr);
  const int held = roleOf(*qList, "held");

  struct Step {
    KeyEvent event;
    bool down;
  };
  for (const Step& step : {Step{KeyEvent::press(kQ), true}, Step{KeyEvent::release(kQ), false}}) {
    state->handle(step.event);
    for (std::size_t r = 0; r < changes.size(); ++r) {
      QSignalSpy& spy = *changes[r];
      if (keyboard.rows()[r] != qList) {
        EXPECT_EQ(spy.count(), 0) << "row list " << r;
        continue;
      }
      ASSERT_EQ(spy.count(), 1);
      const QList<QVariant> args = spy.takeFirst();
      EXPECT_EQ(args[0].toModelIndex().row(), q);
      EXPECT_EQ(args[1].toModelIndex().row(), q);
      EXPECT_EQ(args[2].value<QList<int>>(), QList<int>{held});
    }
    EXPECT_EQ(qList->data(qList->index(q), held).toBool(), step.down);
  }

  // A new size moves every key.
  keyboard.setWidth(800);
  for (const auto& spy : changes) EXPECT_EQ(spy->count(), 1);
}

// A hidden window takes the state from its seams; the keyboard still follows a new size, with no
// key down and nothing read of the state it let go of.
TEST_F(StudioKeyboardModelTest, ResizedAfterItsSeamsLetGoOfTheStateItShowsNoKeyDown) {
  state->handle(KeyEvent::press(kQ));

  seams.setState(nullptr);
  keyboard.setWidth(800);
  const auto [qList, q] = find(keyboard, kQ);
  ASSERT_NE(qList, nullptr);
  EXPECT_FALSE(qList->data(qList->index(q), roleOf(*qList, "held")).toBool());
}

// The caps are drawn by one item, yet a screen reader finds each row by its title and each key as a
// button with its label, which presses the key; one held is said to be pressed.
TEST_F(StudioKeyboardModelTest, AssistiveToolsSeeRowsOfKeyButtons) {
  ui::StudioKeyboardItem keys;
  keys.setKeyboard(&keyboard);
  std::vector<int> played;
  QObject::connect(&keys, &ui::StudioKeyboardItem::play, [&played](int code) { played.push_back(code); });
  state->handle(KeyEvent::press(kQ));

  QAccessibleInterface* all = QAccessible::queryAccessibleInterface(&keys);
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->childCount(), static_cast<int>(keyboard.rows().size()));
  QAccessibleInterface* top = all->child(1);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->role(), QAccessible::Grouping);
  EXPECT_EQ(top->text(QAccessible::Name), QStringLiteral("Keyboard row 2"));
  EXPECT_EQ(top->parent(), all);
  EXPECT_EQ(all->indexOfChild(top), 1);

  const auto [qList, q] = find(keyboard, kQ);
  ASSERT_EQ(qList, keyboard.rows()[1]);
  ASSERT_EQ(top->childCount(), qList->rowCount());
  QAccessibleInterface* key = top->child(q);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->role(), QAccessible::Button);
  EXPECT_EQ(key->text(QAccessible::Name), QStringLiteral("Preview Q"));
  EXPECT_TRUE(key->state().pressed);
  EXPECT_FALSE(top->child(q + 1)->state().pressed);
  EXPECT_EQ(key->parent(), top);
  EXPECT_EQ(top->indexOfChild(key), q);
  QAccessibleActionInterface* action = key->actionInterface();
  ASSERT_NE(action, nullptr);
  action->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(played, std::vector<int>{kQ});
}

}  // namespace
}  // namespace plinkhaven
