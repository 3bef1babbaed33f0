// The one application object of a test process; a test that needs windows makes its own first.
#pragma once

#include <QCoreApplication>

inline void testApplication() {
  static int argc = 1;
  static char name[] = "plinkhaven-tests";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
}
