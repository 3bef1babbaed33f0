#include "ui/playground/PlaygroundCards.hpp"

#include <utility>

namespace plinkhaven::ui {

namespace {

/// Takes `next`; true when it differs from what was shown.
template <class Values>
bool replace(Values& shown, Values next) {
  if (shown == next) return false;
  shown = std::move(next);
  return true;
}

}  // namespace

SelectionShown::SelectionShown(QObject* parent) : QObject(parent), effects_(this) {}

void SelectionShown::show(Values next) {
  if (replace(values_, std::move(next))) emit changed();
}

ToneShown::ToneShown(QObject* parent) : QObject(parent), presets_(this), sliders_(this) {}

void ToneShown::show(Values next) {
  if (replace(values_, std::move(next))) emit changed();
}

void EffectShown::show(Values next) {
  if (replace(values_, std::move(next))) emit changed();
}

void KeyboardShown::show(Values next) {
  if (replace(values_, std::move(next))) emit changed();
}

}  // namespace plinkhaven::ui
