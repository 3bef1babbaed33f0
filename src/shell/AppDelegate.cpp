#include "shell/AppDelegate.hpp"

#include "app/ActivityModel.hpp"
#include "app/OutputDevices.hpp"
#include "app/QtText.hpp"
#include "app/SoundImports.hpp"
#include "audio/IAudioService.hpp"
#include "settings/SafeFiles.hpp"
#include "shell/FixtureRules.hpp"
#include "shell/LaunchPresentation.hpp"
#include "shell/OutputWait.hpp"
#include "shell/ProgramCore.hpp"
#include "shell/Prompter.hpp"
#include "shell/ShellFiles.hpp"
#include "shell/StatusItem.hpp"
#include "shell/TrayHost.hpp"
#include "shell/overlays/OverlayController.hpp"
#include "shell/x11/TaskbarHint.hpp"
#include "ui/UiEngine.hpp"
#include "ui/common/AppStateStatus.hpp"
#include "ui/popover/PopoverRules.hpp"
#include "updates/UpdateController.hpp"

#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QScreen>
#include <QTimer>

// The views' module and the app layer's types they bind to, linked in statically.
Q_IMPORT_QML_PLUGIN(Plinkhaven_UiPlugin)
Q_IMPORT_QML_PLUGIN(Plinkhaven_AppPlugin)

namespace plinkhaven {

namespace {

Q_LOGGING_CATEGORY(lcShell, "plinkhaven.shell")

constexpr std::uintmax_t kMaxWelcomePageBytes = 4096;

QString keyText(char key) { return QStringLiteral("Ctrl+") + QChar::fromLatin1(key).toUpper(); }

FrameRect toFrame(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

FrameMargins toMargins(const QMargins& margins) {
  return {margins.left(), margins.top(), margins.right(), margins.bottom()};
}

std::vector<FrameRect> availableScreens() {
  std::vector<FrameRect> screens;
  QScreen* primary = QGuiApplication::primaryScreen();
  if (primary != nullptr) screens.push_back(toFrame(primary->availableGeometry()));
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen != primary) screens.push_back(toFrame(screen->availableGeometry()));
  }
  return screens;
}

void logErrors(const QQuickView& view) {
  for (const QQmlError& error : view.errors()) qCWarning(lcShell) << error.toString();
}

}  // namespace

const QUrl AppDelegate::kSettingsView(QStringLiteral("qrc:/qt/qml/Plinkhaven/Ui/settings/SettingsView.qml"));
const QUrl AppDelegate::kWelcomeView(QStringLiteral("qrc:/qt/qml/Plinkhaven/Ui/welcome/WelcomeView.qml"));
const QUrl AppDelegate::kStatusPopoverView(
    QStringLiteral("qrc:/qt/qml/Plinkhaven/Ui/popover/StatusPopoverView.qml"));
const QUrl AppDelegate::kPageView(QStringLiteral("qrc:/qt/qml/Plinkhaven/Ui/common/PageView.qml"));

AppDelegate::AppDelegate(AppState& state, OverlayController& overlays, UpdateController& updates,
                         AppDelegateOptions options, QObject* parent)
    : QObject(parent),
      state_(state),
      overlays_(overlays),
      updates_(updates),
      options_(std::move(options)),
      fixture_(options_.fixtureDirectory),
      frames_(options_.framesFolder),
      replay_(std::make_shared<FixtureReplaySteps>()),
      statusItem_(std::make_unique<StatusItem>(*options_.trayHost, menu_)),
      popover_(engine_, state_, *options_.clock, kStatusPopoverView,
               [this](QQuickView& view) { connectPopover(view); }) {
  ui::installEngine(engine_);
  replay_->key = [this](uint16_t code, bool down, uint64_t flags) {
    state_.handle(KeyEvent{code, down, flags, false});
  };
  replay_->snapshot = [this](int seconds) { writeSnapshot(seconds); };
  connect(statusItem_.get(), &StatusItem::triggered, this, &AppDelegate::trayTriggered);
  // Logging out: save now; the session then ends the process with SIGTERM.
  connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this] { state_.persist(state_.settings()); });
}

AppDelegate::~AppDelegate() {
  // Views go before the engine they were made on; the popover goes with its member, declared after it.
  page_.reset();
  welcome_.reset();
  settings_.reset();
}

void AppDelegate::launch(bool launchedAtLogin) {
  overlays_.openGallery = [this] { openTab(QStringLiteral("Playground")); };
  connect(&state_, &AppState::settingsChanged, this, [this] { applySettings(); });
  connect(&state_, &AppState::activityReset, this, [this] { overlays_.resetActivity(); });
  connect(&state_, &AppState::eventReceived, this,
          [this](int code, bool down) { overlays_.event(static_cast<uint16_t>(code), down); });
  // The tool tip follows what the popover's status line reads.
  for (const auto changed : {&AppState::settingsPublished, &AppState::inputHealthPublished,
                             &AppState::secureInputPublished, &AppState::outputAvailableChanged}) {
    connect(&state_, changed, this, &AppDelegate::refreshToolTip);
  }
  connect(&state_.devices(), &OutputDevices::headphonesPausedChanged, this, &AppDelegate::refreshToolTip);
  refreshToolTip();
  state_.setUpdates(&updates_);
  // Read once: the task bar entry changes at the next launch, as the setting's detail says.
  skipTaskbar_ = !state_.settings().showInDock;
  buildMenu();
  applySettings();
  const LaunchPresentation presentation =
      choosePresentation(state_.settings().onboardingComplete, launchedAtLogin);
  // The first window loads the graphics driver, which holds the dynamic loader's lock for tens of
  // milliseconds; the engine, loading the sound server's modules meanwhile, waited behind it and the
  // first keys after launch with it. So the window waits for the output's start, or a short while.
  afterOutputTried(state_, *this, [this, presentation] {
    if (presentation == LaunchPresentation::Welcome) {
      showWelcome();
    } else if (presentation == LaunchPresentation::Settings) {
      showSettings();
    }
    // The popover is made ahead, after the first window, and readied offscreen, so the first
    // click shows it at once.
    QTimer::singleShot(0, this, [this] {
      if (!statusItem_->exists()) return;
      if (options_.warmUpPopover) {
        popover_.warmUp(trayIconGeometry());
      } else {
        popover_.prepare();
      }
    });
  });
}

void AppDelegate::applySettings() {
  const bool hidden = state_.settings().hideMenuBarIcon;
  if (hidden) popover_.close();
  statusItem_->setWanted(!hidden);
  overlays_.update();
}

void AppDelegate::refreshToolTip() {
  statusItem_->setToolTip(qtText(ui::trayToolTip(ui::soundStatus(state_))));
}

void AppDelegate::buildMenu() {
  entries_ = mainMenuEntries(fixture_.has_value());
  menu_.clear();
  for (const MenuEntry& entry : entries_) {
    if (entry.separator()) {
      menu_.addSeparator();
      continue;
    }
    QAction* action = menu_.addAction(qtText(entry.title));
    if (entry.key != 0) {
      // Shown for the user; the windows' own shortcuts do the work.
      action->setShortcut(QKeySequence(keyText(entry.key)));
      action->setShortcutContext(Qt::WidgetShortcut);
      action->setShortcutVisibleInContextMenu(true);
    }
    const MenuCommand command = *entry.command;
    connect(action, &QAction::triggered, this, [this, command] { run(command); });
    if (command == MenuCommand::CheckForUpdates) {
      // Enabled exactly when a check can run, as in the popover's menu.
      action->setEnabled(updates_.canCheck());
      connect(&updates_, &UpdateController::canCheckChanged, action,
              [this, action] { action->setEnabled(updates_.canCheck()); });
    }
  }
}

void AppDelegate::addShortcuts(QQuickView& view, bool withQuit) {
  QString qml = QStringLiteral("import QtQuick\nItem {\n  id: shortcuts\n  signal command(int index)\n");
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const MenuEntry& entry = entries_[i];
    if (entry.key == 0 || (!withQuit && entry.command == MenuCommand::Quit)) continue;
    qml += QStringLiteral(
               "  Shortcut { sequence: \"%1\"; context: Qt.WindowShortcut; onActivated: "
               "shortcuts.command(%2) }\n")
               .arg(QKeySequence(keyText(entry.key)).toString(QKeySequence::PortableText))
               .arg(i);
  }
  qml += QStringLiteral("}\n");
  QQmlComponent component(&engine_);
  component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/plinkhaven/shortcuts.qml")));
  auto* item = qobject_cast<QQuickItem*>(component.create());
  if (item == nullptr) {
    qCWarning(lcShell) << "window shortcuts:" << component.errorString();
    return;
  }
  item->setParent(view.contentItem());
  item->setParentItem(view.contentItem());
  connect(item, SIGNAL(command(int)), this, SLOT(runShortcut(int)));
}

void AppDelegate::runShortcut(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < entries_.size() && entries_[index].command) {
    run(*entries_[index].command);
  }
}

void AppDelegate::run(MenuCommand command) {
  switch (command) {
    case MenuCommand::About:
      openTab(QStringLiteral("About"));
      break;
    case MenuCommand::CheckForUpdates:
      checkForUpdates();
      break;
    case MenuCommand::ToggleStatusPopover:
      toggleStatusPopover();
      break;
    case MenuCommand::ShowSettings:
      showSettings();
      break;
    case MenuCommand::ShowGallery:
    case MenuCommand::ShowTonePad:
      openTab(QStringLiteral("Playground"));
      break;
    case MenuCommand::ReplayFixture:
      replayFixture();
      break;
    case MenuCommand::OpenStatusFixture:
      openStatusFixture();
      break;
    case MenuCommand::Quit:
      requestQuit();
      break;
  }
}

void AppDelegate::bringForward(QQuickView& view) {
  if (skipTaskbar_ && !view.isVisible()) skipTaskbar(view);
  view.show();
  view.raise();
  view.requestActivate();
}

void AppDelegate::showSettings() {
  popover_.close();
  if (!settings_) {
    settings_ = std::make_unique<QQuickView>(&engine_, nullptr);
    settings_->setObjectName(QStringLiteral("plinkhaven.settings"));
    settings_->installEventFilter(this);
    settings_->setTitle(QStringLiteral("Plinkhaven"));
    settings_->setColor(QColor(28, 28, 31));
    settings_->setResizeMode(QQuickView::SizeRootObjectToView);
    settings_->setMinimumSize(kSettingsMinimum);
    settings_->setInitialProperties({{QStringLiteral("state"), QVariant::fromValue<QObject*>(&state_)}});
    settings_->setSource(kSettingsView);
    logErrors(*settings_);
    if (QQuickItem* root = settings_->rootObject()) {
      connect(root, SIGNAL(close()), this, SLOT(closeSettings()));
      connect(root, SIGNAL(showWelcome()), this, SLOT(showWelcome()));
      connect(root, SIGNAL(checkForUpdates()), this, SLOT(checkForUpdates()));
    }
    addShortcuts(*settings_, true);
    restoredFrame_ = frames_.settings();
    placeSettings();
  }
  bringForward(*settings_);
}

void AppDelegate::placeSettings() {
  placedMargins_ = toMargins(settings_->frameMargins());
  const std::vector<FrameRect> screens = availableScreens();
  const FrameSize minimum{kSettingsMinimum.width(), kSettingsMinimum.height()};
  const FrameRect frame = restoreFrame(restoredFrame_, {kSettingsSize.width(), kSettingsSize.height()},
                                       minimum, placedMargins_, screens);
  // The window manager holds the window to its minimum: on a small screen that follows the screen.
  const QRect content(frame.x, frame.y, frame.width, frame.height);
  if (QScreen* screen = QGuiApplication::screenAt(content.center())) {
    const FrameSize least = fitMinimum(minimum, placedMargins_, toFrame(screen->availableGeometry()));
    settings_->setMinimumSize(QSize(least.width, least.height));
  }
  settings_->setGeometry(content);
}

void AppDelegate::placeWelcome() {
  // A fixed size, lowered only where the framed window would not fit the screen.
  welcomeMargins_ = toMargins(welcome_->frameMargins());
  const FrameSize size{kWelcomeSize.width(), kWelcomeSize.height()};
  const FrameRect frame = restoreFrame(std::nullopt, size, size, welcomeMargins_, availableScreens());
  const QRect content(frame.x, frame.y, frame.width, frame.height);
  welcome_->setMinimumSize(content.size());
  welcome_->setMaximumSize(content.size());
  welcome_->setGeometry(content);
}

void AppDelegate::closeSettings() {
  // Through the window's own close, so the close filter hides it as it does for the WM's button.
  if (settings_) settings_->close();
}

void AppDelegate::hideSettings() {
  if (!settings_) return;
  saveFrames();
  settings_->hide();
}

void AppDelegate::saveFrames() {
  if (settings_ && settings_->isVisible()) frames_.saveSettings(toFrame(settings_->geometry()));
}

void AppDelegate::showWelcome() {
  popover_.close();
  if (!welcome_) {
    welcome_ = std::make_unique<QQuickView>(&engine_, nullptr);
    welcome_->setTitle(QStringLiteral("Welcome to Plinkhaven"));
    // A fixed size: no maximise button.
    welcome_->setFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    welcome_->installEventFilter(this);
    welcome_->setColor(QColor(28, 28, 31));
    welcome_->setResizeMode(QQuickView::SizeRootObjectToView);
    addShortcuts(*welcome_, true);
  }
  // A new view at every showing: it starts again on its first page.
  welcome_->setInitialProperties({{QStringLiteral("state"), QVariant::fromValue<QObject*>(&state_)},
                                  {QStringLiteral("initialPage"), firstWelcomePage()}});
  welcome_->setSource(kWelcomeView);
  logErrors(*welcome_);
  if (QQuickItem* root = welcome_->rootObject()) connect(root, SIGNAL(finish()), this, SLOT(finishWelcome()));
  placeWelcome();
  bringForward(*welcome_);
}

void AppDelegate::showPage(const QUrl& page) {
  popover_.close();
  if (!page_) {
    page_ = std::make_unique<QQuickView>(&engine_, nullptr);
    page_->setColor(QColor(28, 28, 31));
    page_->setResizeMode(QQuickView::SizeRootObjectToView);
  }
  page_->setInitialProperties({{QStringLiteral("page"), page}});
  page_->setSource(kPageView);
  logErrors(*page_);
  if (const QQuickItem* root = page_->rootObject()) {
    page_->setTitle(root->property("title").toString());
    if (!page_->isVisible()) page_->resize(qRound(root->implicitWidth()), qRound(root->implicitHeight()));
  }
  bringForward(*page_);
}

void AppDelegate::finishWelcome() {
  // The settings window first, so that one window is always on screen.
  showSettings();
  if (welcome_) welcome_->hide();
}

int AppDelegate::firstWelcomePage() const {
  if (!fixture_) return 0;
  const std::optional<std::string> text = readSmallFile(*fixture_ / "welcome-page.txt", kMaxWelcomePageBytes);
  if (!text) return 0;
  return parseWelcomePage(
      QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())).trimmed().toStdString());
}

void AppDelegate::trayTriggered() {
  // A click on the icon while the popover is open first takes its focus away, which closes it.
  if (popover_.justClosed()) return;
  toggleStatusPopover();
}

void AppDelegate::toggleStatusPopover() {
  if (popover_.view() != nullptr) {
    popover_.close();
    return;
  }
  if (!statusItem_->exists()) {
    showSettings();
    return;
  }
  bringForward(popover_.open(trayIconGeometry()));
}

QRect AppDelegate::trayIconGeometry() const {
  // The tray tells the icon's place through XEmbed.
  return options_.trayGeometry ? options_.trayGeometry() : statusItem_->geometry();
}

void AppDelegate::connectPopover(QQuickView& view) {
  logErrors(view);
  if (QQuickItem* root = view.rootObject()) {
    connect(root, SIGNAL(openTab(QString)), this, SLOT(openTab(QString)));
    connect(root, SIGNAL(requestPermission()), this, SLOT(requestPermission()));
    connect(root, SIGNAL(importSound(QString)), this, SLOT(importSound(QString)));
    connect(root, SIGNAL(checkForUpdates()), this, SLOT(checkForUpdates()));
    connect(root, SIGNAL(quit()), this, SLOT(requestQuit()));
    connect(root, SIGNAL(close()), &popover_, SLOT(close()));
  }
  // The view has its own Ctrl+Q; a second one in the same window would make both silent.
  addShortcuts(view, false);
}

void AppDelegate::openTab(const QString& tab) {
  state_.setSelectedTab(tab.toStdString());
  showSettings();
}

void AppDelegate::requestPermission() {
  popover_.close();
  state_.openPermissionSettings();
}

void AppDelegate::importSound(const QString& category) {
  popover_.close();
  state_.imports().importSound(category.toStdString(), false, std::nullopt);
}

void AppDelegate::checkForUpdates() {
  popover_.close();
  if (updates_.canCheck()) updates_.checkForUpdates();
}

void AppDelegate::replayFixture() {
  if (!fixture_) return;
  state_.clearActivity();
  if (settings_) hideSettings();
  scheduleFixtureReplay(*options_.main, replay_);
}

void AppDelegate::openStatusFixture() {
  if (fixture_) statusItem_->click();
}

void AppDelegate::writeSnapshot(int seconds) {
  if (!fixture_) return;
  const std::set<uint16_t> held = state_.held();
  const std::vector<uint16_t> heldCodes(held.begin(), held.end());
  const nlohmann::json snapshot = fixtureSnapshot(
      overlays_.fixtureSnapshot(), seconds, state_.activity().combo(), heldCodes, state_.activity().recent());
  const AppSettings& settings = state_.settings();
  // A failed write leaves no file and says nothing: the test looking for it reports the failure.
  writeFileAtomically(*fixture_ / fixtureSnapshotName(settings.visualizerMode, settings.direction, seconds),
                      snapshot.dump(2));
}

void AppDelegate::requestQuit() {
  if (state_.persist(state_.settings())) {
    terminate();
    return;
  }
  const std::string detail = state_.error().value_or("Your previous settings remain on disk.");
  if (options_.prompter->askQuitWithoutSaving(detail) == Prompter::QuitChoice::QuitWithoutSaving) terminate();
}

void AppDelegate::terminate() {
  if (std::exchange(ending_, true)) return;
  // The settings before anything that talks to the X server, which may be frozen.
  state_.finishInput();
  state_.persist(state_.settings());
  popover_.close();
  saveFrames();
  endRun(state_, *options_.main, *this, options_.exit);
}

void AppDelegate::reopen() {
  state_.updateSettings([](AppSettings& settings) { settings.hideMenuBarIcon = false; });
  if (state_.settings().onboardingComplete) {
    showSettings();
  } else {
    showWelcome();
  }
}

bool AppDelegate::eventFilter(QObject* watched, QEvent* event) {
  // The window manager's decorations are known only once it framed the window: placed again by them.
  if (event->type() == QEvent::Expose && watched == settings_.get() &&
      toMargins(settings_->frameMargins()) != placedMargins_) {
    placeSettings();
  }
  if (event->type() == QEvent::Expose && watched == welcome_.get() &&
      toMargins(welcome_->frameMargins()) != welcomeMargins_) {
    placeWelcome();
  }
  if (event->type() == QEvent::Close && (watched == settings_.get() || watched == welcome_.get())) {
    event->ignore();
    if (watched == settings_.get()) {
      hideSettings();
    } else {
      welcome_->hide();
    }
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace plinkhaven
