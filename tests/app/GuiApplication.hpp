// The application object of the tests that need windows: widgets on the offscreen platform.
#pragma once

#include <QApplication>

inline void guiApplication() {
  static int argc = 1;
  static char name[] = "plinkhaven-gui-tests";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() == nullptr) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
  }
}
