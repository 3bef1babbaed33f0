// The name field's limit for a custom sound: what is typed or pasted past 256 characters is cut
// back between whole characters, so an emoji or an accented letter is kept whole or left out
// whole. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QValidator>

namespace plinkhaven::ui {

class CustomSoundNameValidator : public QValidator {
  Q_OBJECT
  QML_ELEMENT

 public:
  using QValidator::QValidator;

  /// Always acceptable, once cut to the limit; the cursor stays within the text.
  State validate(QString& input, int& pos) const override;
};

}  // namespace plinkhaven::ui
