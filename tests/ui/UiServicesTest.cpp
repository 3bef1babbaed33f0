#include "PrivateBus.hpp"
#include "TempDir.hpp"
#include "TestApplication.hpp"
#include "imagegen/SymbolSet.hpp"
#include "ui/common/AssetCache.hpp"
#include "ui/common/Branding.hpp"
#include "ui/common/MotionPreference.hpp"
#include "ui/common/SymbolProvider.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace plinkhaven {

namespace {

class UiServices : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ensureApplication<QGuiApplication>();
  }
};

bool inked(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) > 128; }

TEST_F(UiServices, TheMarkFansUpwardsOnTheEighteenPixelGrid) {
  for (int scale : {1, 2}) {
    const QImage mark = Branding::trayImage(18 * scale, Qt::black);
    ASSERT_EQ(mark.size(), QSize(18 * scale, 18 * scale));
    // Each point is the middle of the 1-pixel cell at 18 px; at 36 px the same spot is 2×2 pixels.
    const auto at = [&](int x, int y) { return inked(mark, x * scale + scale / 2, y * scale + scale / 2); };
    EXPECT_TRUE(at(2, 8)) << scale;    // top of the left stroke
    EXPECT_TRUE(at(9, 5)) << scale;    // top of the middle stroke
    EXPECT_FALSE(at(2, 12)) << scale;  // below the left stroke's top: it leans left going up
    EXPECT_FALSE(at(9, 13)) << scale;  // below the middle stroke's foot
  }
  const QIcon tray = Branding::trayIcon();
  for (int px : {16, 22, 24, 32, 44, 48}) EXPECT_TRUE(tray.availableSizes().contains(QSize(px, px))) << px;
}

/// WCAG's contrast ratio of two opaque colours: 1 for the same, 21 for black on white.
double contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto linear = [](double v) {
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Panels are not asked what colour they are: on a light one as on a dark one, at every size, at
// least half as many pixels as the mark covers stand out from the panel by 3:1 or more.
TEST_F(UiServices, TheTrayIconStandsOutOnLightAndDarkPanels) {
  const QIcon tray = Branding::trayIcon();
  for (const QColor& panel : {QColor(0xFF, 0xFF, 0xFF), QColor(0xE8, 0xE8, 0xE7), QColor(0x30, 0x30, 0x30),
                              QColor(0x00, 0x00, 0x00)}) {
    for (int px : {16, 22, 24, 32, 44, 48}) {
      QImage shown(px, px, QImage::Format_RGB32);
      shown.fill(panel);
      QPainter(&shown).drawPixmap(0, 0, tray.pixmap(px, px));
      const QImage mark = Branding::trayImage(px, Qt::black);
      int markPixels = 0;
      int standing = 0;
      for (int y = 0; y < px; ++y) {
        for (int x = 0; x < px; ++x) {
          markPixels += inked(mark, x, y) ? 1 : 0;
          standing += contrast(shown.pixelColor(x, y), panel) >= 3.0 ? 1 : 0;
        }
      }
      EXPECT_GT(markPixels, 0);
      EXPECT_GE(2 * standing, markPixels) << panel.name().toStdString() << " at " << px << " px";
    }
  }
}

TEST_F(UiServices, AssetCacheKeepsWhatItReadAndRetriesWhatItCouldNot) {
  TempDir dir;
  const QString kept = QString::fromStdString((dir / "kept.png").string());
  QImage square(4, 2, QImage::Format_ARGB32);
  square.fill(Qt::red);
  ASSERT_TRUE(square.save(kept));
  EXPECT_EQ(AssetCache::image(kept).size(), QSize(4, 2));
  std::filesystem::remove(dir / "kept.png");
  EXPECT_EQ(AssetCache::image(kept).size(), QSize(4, 2));

  const QString late = QString::fromStdString((dir / "late.png").string());
  EXPECT_TRUE(AssetCache::image(late).isNull());
  ASSERT_TRUE(square.save(late));
  EXPECT_EQ(AssetCache::image(late).size(), QSize(4, 2));

  std::ofstream(dir / "broken.png") << "not an image";
  EXPECT_TRUE(AssetCache::image(QString::fromStdString((dir / "broken.png").string())).isNull());
}

TEST_F(UiServices, SymbolProviderDrawsEverySymbolInItsTint) {
  TempDir dir;
  for (std::string_view name : imagegen::symbolNames()) {
    std::ofstream(dir / (std::string(name) + ".svg")) << imagegen::symbolSvg(name);
  }
  SymbolProvider provider(QString::fromStdString(dir.path().string()));
  const QColor tint(0x9E, 0x62, 0x3A);
  for (std::string_view name : imagegen::symbolNames()) {
    QSize size;
    const QImage image = provider.requestImage(
        QString::fromUtf8(name.data(), qsizetype(name.size())) + "?c=9E623A", &size, {24, 24});
    ASSERT_EQ(image.size(), QSize(24, 24)) << name;
    EXPECT_EQ(size, QSize(24, 24));
    int opaque = 0;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel.alpha() != 255) continue;
        ++opaque;
        EXPECT_EQ(pixel.rgb(), tint.rgb()) << name << " at " << x << "," << y;
      }
    }
    EXPECT_GT(opaque, 0) << name;
  }
  EXPECT_EQ(provider.largestRequest(), QSize(24, 24));
}

std::vector<std::string> gWarnings;

void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg) gWarnings.push_back(text.toStdString());
}

TEST_F(UiServices, AnUnknownSymbolIsTransparentAndWarnsOnce) {
  TempDir empty;
  SymbolProvider provider(QString::fromStdString(empty.path().string()));
  gWarnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
  for (int side : {16, 16, 20}) {
    const QImage image = provider.requestImage("no.such?c=FFFFFF", nullptr, {side, side});
    ASSERT_EQ(image.size(), QSize(side, side));
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) ASSERT_EQ(qAlpha(image.pixel(x, y)), 0);
    }
  }
  qInstallMessageHandler(previous);
  EXPECT_EQ(gWarnings, std::vector<std::string>{"no symbol named \"no.such\""});
}

/// The desktop portal's settings interface, answering one key.
class FakePortal : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

 public:
  QVariant answer;

 public Q_SLOTS:
  QDBusVariant Read(const QString& group, const QString& key) {
    reads.push_back((group + " " + key).toStdString());
    // Older portals wrap the value in a second variant.
    return QDBusVariant(QVariant::fromValue(QDBusVariant(answer)));
  }

 public:
  std::vector<std::string> reads;
};

class MotionPreferenceTest : public UiServices {
 protected:
  void SetUp() override {
    if (bus_.address().empty()) GTEST_SKIP() << "dbus-daemon could not be started";
    address_ = QString::fromStdString(bus_.address());
  }
  void TearDown() override {
    QDBusConnection::disconnectFromBus("portal");
    QDBusConnection::disconnectFromBus("client");
  }

  void startPortal(bool enableAnimations) {
    portal_.answer = enableAnimations;
    auto connection = QDBusConnection::connectToBus(address_, "portal");
    ASSERT_TRUE(connection.registerService("org.freedesktop.portal.Desktop"));
    ASSERT_TRUE(connection.registerObject("/org/freedesktop/portal/desktop", &portal_,
                                          QDBusConnection::ExportAllSlots));
  }

  void settingChanged(const QString& group, const QString& key, bool enableAnimations) {
    QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                                     "org.freedesktop.portal.Settings", "SettingChanged");
    signal << group << key << QVariant::fromValue(QDBusVariant(enableAnimations));
    QDBusConnection::connectToBus(address_, "portal").send(signal);
  }

  QDBusConnection client() { return QDBusConnection::connectToBus(address_, "client"); }

  PrivateBus bus_;
  QString address_;
  FakePortal portal_;
};

TEST_F(MotionPreferenceTest, ThePortalAnswersFirstAndReportsChanges) {
  startPortal(false);
  int fallbacksAsked = 0;
  MotionPreference preference(client(), {[&]() -> MotionAnswer {
                                ++fallbacksAsked;
                                return false;
                              }});
  QSignalSpy changed(&preference, &MotionPreference::reducedChanged);
  ASSERT_TRUE(QTest::qWaitFor([&] { return preference.reduced(); }, 5000));
  EXPECT_EQ(portal_.reads, std::vector<std::string>{"org.gnome.desktop.interface enable-animations"});
  EXPECT_EQ(fallbacksAsked, 0);

  // Another key changes nothing; this one turns animations back on.
  settingChanged("org.gnome.desktop.interface", "cursor-size", true);
  settingChanged("org.gnome.desktop.interface", "enable-animations", true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !preference.reduced(); }, 5000));
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(MotionPreferenceTest, WithoutAPortalTheNextSourceAnswers) {
  std::vector<std::string> asked;
  MotionPreference preference(client(), {[&]() -> MotionAnswer {
                                           asked.push_back("gsettings");
                                           return std::nullopt;
                                         },
                                         [&]() -> MotionAnswer {
                                           asked.push_back("kdeglobals");
                                           return true;
                                         },
                                         [&]() -> MotionAnswer {
                                           asked.push_back("later");
                                           return false;
                                         }});
  ASSERT_TRUE(QTest::qWaitFor([&] { return preference.reduced(); }, 5000));
  EXPECT_EQ(asked, (std::vector<std::string>{"gsettings", "kdeglobals"}));
}

TEST_F(MotionPreferenceTest, NoBusAndNoAnswerAnimates) {
  MotionPreference preference(QDBusConnection(QStringLiteral("not-connected")),
                              {[] { return MotionAnswer{}; }});
  EXPECT_FALSE(preference.reduced());
}

}  // namespace

}  // namespace plinkhaven

#include "UiServicesTest.moc"
