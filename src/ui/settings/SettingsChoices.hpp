// The fixed choices of the settings rows, the same for every page and window. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "ui/settings/ChoiceList.hpp"

namespace plinkhaven::ui {

class SettingsChoices final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  /// The visualizer's styles: "keyboard", "combo", "keystrokes".
  Q_PROPERTY(plinkhaven::ui::ChoiceList* visualizerModes READ visualizerModes CONSTANT)
  /// How a shuffled visualizer moves: "pop", "slide", "bounce", "pulse".
  Q_PROPERTY(plinkhaven::ui::ChoiceList* randomMotions READ randomMotions CONSTANT)

 public:
  explicit SettingsChoices(QObject* parent = nullptr);

  ChoiceList* visualizerModes() { return &visualizerModes_; }
  ChoiceList* randomMotions() { return &randomMotions_; }

 private:
  ChoiceList visualizerModes_;
  ChoiceList randomMotions_;
};

}  // namespace plinkhaven::ui
