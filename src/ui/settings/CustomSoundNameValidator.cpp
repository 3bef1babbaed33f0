#include "ui/settings/CustomSoundNameValidator.hpp"

#include <algorithm>

#include "app/CustomSoundName.hpp"

namespace plinkhaven::ui {

QValidator::State CustomSoundNameValidator::validate(QString& input, int& pos) const {
  input = CustomSoundName::limited(input);
  pos = std::min(pos, static_cast<int>(input.size()));
  return Acceptable;
}

}  // namespace plinkhaven::ui
