// One effect row of the status popover: the effects its category offers with the current one
// checked, what its button says, and its volume entry. PopoverModel owns one per category and
// shows each settings publication in it; main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <string>

#include "settings/AppSettings.hpp"
#include "ui/popover/PopoverLists.hpp"

namespace plinkhaven::ui {

class EffectMenu : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Effect menus belong to PopoverModel.")
  /// "mouse" or "enter".
  Q_PROPERTY(QString category READ category CONSTANT)
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(plinkhaven::ui::EffectOptionList* options READ options CONSTANT)
  /// The button's text: the current effect's label, or "Custom sound" for one not offered.
  Q_PROPERTY(QString label READ label NOTIFY changed)
  /// The button's accessible value: like `label`, but an effect not offered by its id.
  Q_PROPERTY(QString value READ value NOTIFY changed)
  Q_PROPERTY(QString volumeText READ volumeText CONSTANT)

 public:
  EffectMenu(std::string category, std::string title, QObject* parent);

  QString category() const;
  QString title() const;
  EffectOptionList* options() const { return options_; }
  QString label() const { return label_; }
  QString value() const { return value_; }
  QString volumeText() const;

  /// Shows the category's effects of `settings`; notifies when the label or value changed.
  void show(const AppSettings& settings);

 signals:
  void changed();

 private:
  const std::string category_;
  const std::string title_;
  EffectOptionList* options_;
  QString label_;
  QString value_;
};

}  // namespace plinkhaven::ui
