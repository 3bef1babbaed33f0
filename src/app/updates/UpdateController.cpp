#include "app/updates/UpdateController.hpp"

namespace plinkhaven {

UpdateController::UpdateController(QObject* parent)
    : QObject(parent),
      notice_(
          QStringLiteral("Updates are unavailable in this build. Contact support for a fresh installer.")) {}

}  // namespace plinkhaven
