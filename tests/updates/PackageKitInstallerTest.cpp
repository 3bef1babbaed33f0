#include "updates/PackageKitInstaller.hpp"

#include "PrivateBus.hpp"
#include "TestApplication.hpp"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QTest>

#include <gtest/gtest.h>

namespace plinkhaven {
namespace {

/// PackageKit's session interface as far as installing files goes.
class FakePackageKit : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.PackageKit.Modify2")

 public:
  QStringList files;
  QString interaction;
  QString desktopId;
  int calls = 0;
  QString refusal;  ///< when set, the call fails with this text

 public slots:
  void InstallPackageFiles(const QStringList& files_, const QString& interaction_, const QString& desktopId_,
                           const QVariantMap&) {
    ++calls;
    files = files_;
    interaction = interaction_;
    desktopId = desktopId_;
    if (!refusal.isEmpty()) sendErrorReply("org.freedesktop.PackageKit.Modify2.Cancelled", refusal);
  }
};

class PackageKitInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    if (bus_.address().empty()) GTEST_SKIP() << "dbus-daemon could not be started";
    address_ = QString::fromStdString(bus_.address());
  }
  void TearDown() override {
    QDBusConnection::disconnectFromBus("packagekit");
    QDBusConnection::disconnectFromBus("installer");
  }

  void startPackageKit() {
    auto service = QDBusConnection::connectToBus(address_, "packagekit");
    ASSERT_TRUE(
        service.registerObject("/org/freedesktop/PackageKit", &fake_, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService("org.freedesktop.PackageKit"));
  }

  InstallOutcome install(const std::filesystem::path& package) {
    PackageKitInstaller installer(QDBusConnection::connectToBus(address_, "installer"),
                                  "com.northvale.Plinkhaven.desktop");
    std::optional<InstallOutcome> outcome;
    installer.open(package, [&](InstallOutcome o) { outcome = std::move(o); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
    return outcome.value_or(InstallOutcome{InstallOutcome::Kind::failed, "no answer"});
  }

  PrivateBus bus_;
  QString address_;
  FakePackageKit fake_;
};

TEST_F(PackageKitInstallerTest, HandsExactlyTheVerifiedPathToPackageKit) {
  startPackageKit();
  const auto outcome = install("/home/u/.cache/plinkhaven/updates/update-12.deb");
  EXPECT_EQ(outcome.kind, InstallOutcome::Kind::installed);
  EXPECT_EQ(fake_.calls, 1);
  EXPECT_EQ(fake_.files, QStringList{"/home/u/.cache/plinkhaven/updates/update-12.deb"});
  EXPECT_EQ(fake_.interaction, "");
  EXPECT_EQ(fake_.desktopId, "com.northvale.Plinkhaven.desktop");
}

TEST_F(PackageKitInstallerTest, ARefusalIsAFailureWithTheInstallersText) {
  startPackageKit();
  fake_.refusal = "The user declined.";
  const auto outcome = install("/tmp/update-12.deb");
  EXPECT_EQ(outcome.kind, InstallOutcome::Kind::failed);
  EXPECT_EQ(outcome.detail, "The user declined.");
}

TEST_F(PackageKitInstallerTest, WithoutPackageKitTheUserInstallsByHand) {
  EXPECT_EQ(install("/tmp/update-12.deb").kind, InstallOutcome::Kind::manual);
  EXPECT_EQ(fake_.calls, 0);
}

}  // namespace
}  // namespace plinkhaven

#include "PackageKitInstallerTest.moc"
