// The one Qt application object a test executable needs, made on first use and kept to the end.
#pragma once

#include <QCoreApplication>

namespace plinkhaven {

template <typename App = QCoreApplication>
void ensureApplication() {
  static int argc = 1;
  static char name[] = "plinkhaven-test";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() == nullptr) new App(argc, argv);
}

}  // namespace plinkhaven
