// The generated switch drawn as the 3-D view shows it: whole inside both views' sizes, small enough
// to ship, the stem's cross on top and its body seen through the clear top housing.
#include "modelgen/SwitchPicture.hpp"

#include <gtest/gtest.h>

#include <QPainter>

#include "modelgen/SwitchModel.hpp"

namespace plinkhaven::modelgen {
namespace {

/// The three layers over each other, the stem moved by `depth` of a press.
QImage composite(const SwitchPicture& picture, double depth) {
  QImage image(picture.back.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.drawImage(0, 0, picture.back);
  painter.drawImage(picture.press * depth, picture.stem);
  painter.drawImage(0, 0, picture.front);
  return image;
}

struct Covered {
  QRect box;
  int edge = 0;
};

Covered covered(const QImage& image) {
  Covered out;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) == 0) continue;
      out.box |= QRect(x, y, 1, 1);
      out.edge += x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
    }
  return out;
}

TEST(SwitchPicture, TheWholeSwitchFitsTheNotchAndThePlaygroundViews) {
  const std::string glb = switchModelGlb();
  EXPECT_LT(glb.size(), 300'000u) << "the model ships with the program";
  for (const QSize size : {QSize(190, 170), QSize(56, 54)}) {
    const SwitchPicture picture = drawSwitchPicture(glb, size.width(), size.height());
    ASSERT_EQ(picture.back.size(), size);
    for (const double depth : {0.0, 1.0}) {
      const Covered shown = covered(composite(picture, depth));
      SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height() << ", press " << depth);
      EXPECT_EQ(shown.edge, 0) << "nothing is cut by the view's edges";
      EXPECT_GT(shown.box.height(), size.height() * 0.6) << "the switch fills the view";
    }
  }
}

TEST(SwitchPicture, TheStemTopsTheSwitchAndShowsThroughTheClearHousing) {
  const SwitchPicture picture = drawSwitchPicture(switchModelGlb(), 190, 170);
  EXPECT_GT(picture.press.y(), 1) << "a press moves the stem down the picture";
  EXPECT_LT(picture.press.y(), 10);
  EXPECT_LT(std::abs(picture.press.x()), picture.press.y());

  // The topmost drawn rows are the cross, uncovered.
  const int top = covered(picture.back).box.top();
  const QRect stem = covered(picture.stem).box;
  EXPECT_LT(stem.top() + 5, top);
  for (int x = 0; x < 190; ++x) EXPECT_EQ(qAlpha(picture.front.pixel(x, stem.top())), 0);

  // Where the housing covers the stem's body, part of the housing lets it show, part hides it.
  int seeThrough = 0;
  int hidden = 0;
  for (int y = 0; y < 170; ++y)
    for (int x = 0; x < 190; ++x) {
      if (qAlpha(picture.stem.pixel(x, y)) < 255) continue;
      const int cover = qAlpha(picture.front.pixel(x, y));
      seeThrough += cover > 60 && cover < 200;
      hidden += cover == 255;
    }
  EXPECT_GT(seeThrough, 200);
  EXPECT_GT(hidden, 50);
}

}  // namespace
}  // namespace plinkhaven::modelgen
