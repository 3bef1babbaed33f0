#include "TestApplication.hpp"
#include "imagegen/RasterImages.hpp"
#include "imagegen/SymbolSet.hpp"

#include <QGuiApplication>
#include <QImage>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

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
}

TEST_F(Imagegen, EverySymbolIsValidTinySvgFromPrimitives) {
  const std::set<QString> allowed{"svg", "path", "line", "polyline", "polygon", "circle", "rect"};
  const auto names = imagegen::symbolNames();
  EXPECT_EQ(names.size(), 48u);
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
