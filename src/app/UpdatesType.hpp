// The update controller lives in the updates library; the views reach it through AppState.updates
// and bind to it as the module's UpdateController type.
#pragma once

#include "updates/UpdateController.hpp"

#include <QtQml/qqml.h>
#include <QObject>

namespace plinkhaven {

struct UpdateControllerType {
  Q_GADGET
  QML_FOREIGN(plinkhaven::UpdateController)
  QML_NAMED_ELEMENT(UpdateController)
  QML_UNCREATABLE("The application makes the one update controller.")
};

}  // namespace plinkhaven
