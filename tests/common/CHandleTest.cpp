#include "common/CHandle.hpp"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

namespace plinkhaven {

namespace {

// A C object and its destroy function, which records what it was given.
struct Widget {
  int id;
};

std::vector<int> destroyed;

void destroyWidget(Widget* widget) { destroyed.push_back(widget->id); }

using WidgetHandle = CHandle<Widget, &destroyWidget>;

static_assert(sizeof(WidgetHandle) == sizeof(Widget*));
static_assert(!std::is_copy_constructible_v<WidgetHandle>);
static_assert(std::is_nothrow_move_constructible_v<WidgetHandle>);

class CHandleTest : public ::testing::Test {
 protected:
  void SetUp() override { destroyed.clear(); }
  Widget a_{1}, b_{2}, c_{3};
};

TEST_F(CHandleTest, DestroysEachObjectOnceWhenItIsLetGo) {
  {
    WidgetHandle first(&a_);
    WidgetHandle second(&b_);
    first.reset(&c_);  // a goes now, c at the end of the scope
    EXPECT_EQ(destroyed, (std::vector<int>{1}));
    WidgetHandle moved(std::move(second));  // b changes hands, nothing goes
    EXPECT_EQ(destroyed, (std::vector<int>{1}));
    first = std::move(moved);  // c goes, first now holds b
    EXPECT_EQ(destroyed, (std::vector<int>{1, 3}));
    EXPECT_EQ(first.get(), &b_);
  }
  EXPECT_EQ(destroyed, (std::vector<int>{1, 3, 2}));
}

TEST_F(CHandleTest, NeverDestroysNull) {
  {
    WidgetHandle empty;
    WidgetHandle fromNull(nullptr);
    empty.reset();
    WidgetHandle held(&a_);
    held = std::move(empty);  // a goes; the null it took in is never destroyed
    fromNull = WidgetHandle(&b_);
    WidgetHandle released(&c_);
    EXPECT_EQ(released.release(), &c_);
  }
  EXPECT_EQ(destroyed, (std::vector<int>{1, 2}));
}

}  // namespace

}  // namespace plinkhaven
