// The shell on a central state of fakes, on the offscreen platform: a tray host and a prompter the
// test controls, the fixture folder when asked for, and a count of exits. The platform has two
// screens (offscreen-screens.json): the primary one 800 × 800, and a wide one to its right.
#pragma once

#include "AppStateHarness.hpp"
#include "TestPaths.hpp"
#include "shell/AppDelegate.hpp"
#include "shell/Prompter.hpp"
#include "shell/StatusItem.hpp"
#include "shell/TrayHost.hpp"
#include "shell/overlays/MakeOverlayController.hpp"
#include "updates/UpdateController.hpp"

#include <QApplication>
#include <QQuickItem>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

namespace plinkhaven {

/// An XEmbed tray, as the offscreen platform's tray icon is.
class FakeTrayHost final : public plinkhaven::TrayHost {
 public:
  plinkhaven::TrayKind kind() const override { return kind_; }
  QDBusConnection bus() const override { return QDBusConnection(QString()); }
  void appear() {
    kind_ = plinkhaven::TrayKind::XEmbed;
    emit changed();
  }

 private:
  plinkhaven::TrayKind kind_ = plinkhaven::TrayKind::None;
};

class FakePrompter final : public plinkhaven::Prompter {
 public:
  QuitChoice askQuitWithoutSaving(const std::string& detail) override {
    asked.push_back(detail);
    return answer;
  }
  QuitChoice answer = QuitChoice::KeepOpen;
  std::vector<std::string> asked;
};

class ShellHarness : public AppStateHarness {
 protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" + QByteArray::fromStdString(testPath(PLINKHAVEN_OFFSCREEN_SCREENS)));
    ensureApplication<QApplication>();
  }

  void TearDown() override {
    delegate.reset();
    overlays.reset();
    QCoreApplication::processEvents();
    AppStateHarness::TearDown();
  }

  /// The state, then the delegate's launch steps.
  void launch(bool atLogin = false, bool trayHost = true) {
    if (trayHost) tray.appear();
    start(!fixture.has_value());
    plinkhaven::AppDelegateOptions options;
    options.main = &main;
    options.clock = &clock;
    options.trayHost = statusHost != nullptr ? statusHost : &tray;
    options.prompter = &prompter;
    options.fixtureDirectory = fixture;
    options.framesFolder = folder;
    options.exit = [this] { ++exits; };
    if (trayRect) options.trayGeometry = [this] { return *trayRect; };
    overlays = makeOverlayController(*state, {});
    delegate = std::make_unique<plinkhaven::AppDelegate>(*state, *overlays, updates, std::move(options));
    delegate->launch(atLogin);
    log.clear();
  }

  /// Runs the loop until `done`, as the debounced save (a real 80 ms timer) re-applies the settings.
  static bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

  bool shown(QWindow* window) const { return window != nullptr && window->isVisible(); }

  FakeTrayHost tray;
  /// Takes the fake tray's place when set.
  plinkhaven::TrayHost* statusHost = nullptr;
  FakePrompter prompter;
  std::unique_ptr<plinkhaven::OverlayController> overlays;  // without panels
  plinkhaven::UpdateController updates{nlohmann::json::object(), {}, {}};
  std::optional<std::filesystem::path> fixture;
  /// Where the tray says its icon is; unset: the status item's own answer.
  std::optional<QRect> trayRect;
  int exits = 0;
  std::unique_ptr<plinkhaven::AppDelegate> delegate;
};

}  // namespace plinkhaven
