#include "ui/settings/SettingsChoices.hpp"

namespace plinkhaven::ui {

SettingsChoices::SettingsChoices(QObject* parent)
    : QObject(parent),
      visualizerModes_(
          {{"keyboard", "\u2328 Keyboard"}, {"combo", "Combo Counter"}, {"keystrokes", "Keystrokes"}}, this),
      randomMotions_({{"pop", "Pop In"}, {"slide", "Slide"}, {"bounce", "Bounce"}, {"pulse", "Pulse"}},
                     this) {}

}  // namespace plinkhaven::ui
