#include "TestApplication.hpp"
#include "imagegen/BrandIcon.hpp"
#include "imagegen/RasterImages.hpp"
#include "imagegen/SymbolSet.hpp"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace plinkhaven {

namespace {

class Imagegen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ensureApplication<QGuiApplication>();
  }
};

TEST_F(Imagegen, IconAndKeycapsHaveTheirSizesAndContent) {
  const QImage icon = imagegen::brandIcon();
  EXPECT_EQ(icon.size(), QSize(512, 512));
  // Rounded corners are clear, the middle of the mark is inked in light lavender.
  EXPECT_EQ(qAlpha(icon.pixel(2, 2)), 0);
  EXPECT_EQ(icon.pixelColor(256, 256).rgb(), QColor(0xF4, 0xEE, 0xF9).rgb());
  const QImage up = imagegen::keycap(false);
  const QImage down = imagegen::keycap(true);
  EXPECT_EQ(up.size(), QSize(128, 128));
  EXPECT_EQ(down.size(), QSize(128, 128));
  EXPECT_LT(down.pixelColor(64, 60).lightness(), up.pixelColor(64, 60).lightness());
  EXPECT_EQ(qAlpha(up.pixel(0, 0)), 0);
  // The idle cap's luminance, weighted by coverage, is near a "303236" key's: 0.3r + 0.59g + 0.11b.
  double lum = 0;
  double cover = 0;
  for (int y = 0; y < up.height(); ++y) {
    for (int x = 0; x < up.width(); ++x) {
      const QColor c = up.pixelColor(x, y);
      lum += (0.3 * c.red() + 0.59 * c.green() + 0.11 * c.blue()) / 255 * c.alphaF();
      cover += c.alphaF();
    }
  }
  EXPECT_NEAR(lum / cover, (0.3 * 0x30 + 0.59 * 0x32 + 0.11 * 0x36) / 255, 0.02);
}

// Light runs across the row: the mark's strokes as the eye separates them.
int lightRuns(const QImage& image, int y) {
  int runs = 0;
  bool inRun = false;
  for (int x = 0; x < image.width(); ++x) {
    const bool light = image.pixelColor(x, y).lightness() > 200;
    runs += light && !inRun ? 1 : 0;
    inRun = light;
  }
  return runs;
}

TEST_F(Imagegen, EveryThemeSizeShowsThreeSeparateStrokes) {
  for (const int side : imagegen::kThemeIconSides) {
    const QImage icon = imagegen::brandIcon(side);
    EXPECT_EQ(icon.size(), QSize(side, side));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << side << " px: the corners are rounded off";
    EXPECT_EQ(qAlpha(icon.pixel(side / 2, side - 1)), 255) << side;
    // Just above the lower ends of the slanted strokes all three are crossed.
    const int y = static_cast<int>(side * 0.58);
    EXPECT_EQ(lightRuns(icon, y), 3) << side << " px, row " << y;
  }
  EXPECT_EQ(imagegen::brandIcon(), imagegen::brandIcon(imagegen::kIconSide));
}

TEST_F(Imagegen, ScalableIconDrawsLikeTheLargestPng) {
  const QByteArray svg = QByteArray::fromStdString(imagegen::brandIconSvg());
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid()) << svg.toStdString();
  EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 512, 512));
  QImage drawn(512, 512, QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  QPainter painter(&drawn);
  renderer.render(&painter);
  painter.end();
  const QImage png = imagegen::brandIcon();
  for (const QPoint p :
       {QPoint(2, 2), QPoint(256, 256), QPoint(60, 450), QPoint(450, 60), QPoint(160, 260)}) {
    const QColor a = drawn.pixelColor(p);
    const QColor b = png.pixelColor(p);
    EXPECT_LE(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) +
                  std::abs(a.alpha() - b.alpha()),
              12)
        << p.x() << "," << p.y() << ": " << a.name(QColor::HexArgb).toStdString() << " vs "
        << b.name(QColor::HexArgb).toStdString();
  }
}

TEST_F(Imagegen, EverySymbolIsValidTinySvgFromPrimitives) {
  const std::set<QString> allowed{"svg", "path", "line", "polyline", "polygon", "circle", "rect"};
  const auto names = imagegen::symbolNames();
  EXPECT_EQ(names.size(), 73u);
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
  for (std::string_view name : names) {
    const std::string svg = imagegen::symbolSvg(name);
    const QByteArray data = QByteArray::fromStdString(svg);
    QSvgRenderer renderer(data);
    EXPECT_TRUE(renderer.isValid()) << name;
    QXmlStreamReader xml(data);
    int shapes = 0;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      EXPECT_TRUE(allowed.contains(xml.name().toString()))
          << name << " has <" << xml.name().toString().toStdString();
      shapes += xml.name() == u"svg" ? 0 : 1;
    }
    EXPECT_FALSE(xml.hasError()) << name;
    EXPECT_GT(shapes, 0) << name;
  }
  EXPECT_TRUE(imagegen::symbolSvg("no.such.symbol").empty());
}

}  // namespace

}  // namespace plinkhaven
