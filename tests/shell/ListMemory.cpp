// The program's windows on a state whose settings file lists `count` custom sounds, for the
// memory test: offscreen with the software renderer, the popover made ahead as at launch, then
// the settings window on Extras, Sound, Extras, the playground's Mouse channel and Extras again.
// After each step it prints "<step> <resident MiB>" on standard output.
//   plinkhaven-list-memory COUNT
#include "ui/DelegateFixture.hpp"

#include <QApplication>
#include <QQuickItem>
#include <QTest>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace plinkhaven;

namespace {

double residentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return -1;
}

AppSettings withCustomSounds(int count) {
  AppSettings settings;
  settings.onboardingComplete = true;
  for (int i = 0; i < count; ++i) {
    settings.customSounds.push_back({.id = Uuid::random(),
                                     .name = "Sound " + std::to_string(i),
                                     .category = i % 2 == 0 ? "mouse" : "enter",
                                     .downFile = "sound-" + std::to_string(i) + ".wav",
                                     .upFile = std::nullopt});
  }
  return settings;
}

QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
  if (root == nullptr || root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems()) {
    if (QQuickItem* found = itemNamed(child, name)) return found;
  }
  return nullptr;
}

/// Lets the window draw what a step changed, a few frames' worth.
void settle(QQuickWindow& window) {
  for (int frame = 0; frame < 3; ++frame)
    bench::untilNextFrame([&] {
      window.requestUpdate();
      return &window;
    });
  QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plinkhaven-list-memory COUNT\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  QApplication app(argc, argv);
  const int count = std::stoi(argv[1]);
  bench::DelegateFixture fixture("list-memory-" + std::to_string(::getpid()), withCustomSounds(count));
  const auto print = [](const char* step) {
    std::printf("%s %.1f\n", step, residentMiB());
    std::fflush(stdout);
  };
  AppState& state = *fixture.rig.state;
  state.setSelectedTab(std::string("Extras"));
  fixture.delegate->showSettings();
  QQuickView* window = fixture.delegate->settingsWindow();
  if (window == nullptr) return 1;
  settle(*window);
  print("extras");

  state.setSelectedTab(std::string("Sound"));
  settle(*window);
  print("sound");
  state.setSelectedTab(std::string("Extras"));
  settle(*window);
  print("left-sound");

  state.setSelectedTab(std::string("Playground"));
  settle(*window);
  QQuickItem* mouse = itemNamed(window->contentItem(), QStringLiteral("playground.channel.Mouse"));
  if (mouse == nullptr) return 1;
  QTest::mouseClick(window, Qt::LeftButton, {}, mouse->mapToScene(mouse->boundingRect().center()).toPoint());
  settle(*window);
  print("playground-mouse");
  state.setSelectedTab(std::string("Extras"));
  settle(*window);
  print("left-playground");
  return 0;
}
