// What the on-screen visualizer shows, for its view: the mode and its base size, the scale it is
// drawn at, the keyboard theme's colours, the combo colour, and which keystroke badges are masked.
// Reads the state; writes nothing. Main thread.
#pragma once

#include "app/AppState.hpp"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>

#include <deque>
#include <optional>
#include <vector>

namespace plinkhaven::ui {

class VisualizerModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(plinkhaven::AppState* state READ state WRITE setState NOTIFY stateChanged REQUIRED)
  /// The scale the panel chose (the user's scale times its fit); 0 or less: the user's scale.
  Q_PROPERTY(double presentationScale READ presentationScale WRITE setPresentationScale NOTIFY changed)
  /// "combo", "keystrokes" or "keyboard" (any other stored mode).
  Q_PROPERTY(QString mode READ mode NOTIFY changed)
  Q_PROPERTY(bool column READ column NOTIFY changed)
  Q_PROPERTY(double baseWidth READ baseWidth NOTIFY changed)
  Q_PROPERTY(double baseHeight READ baseHeight NOTIFY changed)
  /// The scale the visual is drawn at.
  Q_PROPERTY(double scale READ scale NOTIFY changed)
  Q_PROPERTY(QString theme READ theme NOTIFY changed)
  Q_PROPERTY(QColor comboColor READ comboColor NOTIFY changed)
  Q_PROPERTY(int combo READ combo NOTIFY changed)
  /// Per recent key (oldest first): shown as "•".
  Q_PROPERTY(QList<bool> masks READ masks NOTIFY changed)
  /// Per recent key (oldest first): held now, by typing or a preview.
  Q_PROPERTY(QList<bool> pressed READ pressed NOTIFY changed)
  /// Password fields can be told apart; until then typed characters are masked.
  Q_PROPERTY(bool passwordFieldsRecognised READ passwordFieldsRecognised NOTIFY changed)

 public:
  explicit VisualizerModel(QObject* parent = nullptr);

  AppState* state() const { return state_; }
  void setState(AppState* state);
  double presentationScale() const { return presentationScale_; }
  void setPresentationScale(double scale);
  bool passwordFieldsRecognised() const { return state_ && state_->passwordFieldsRecognised(); }

  QString mode() const;
  bool column() const;
  double baseWidth() const;
  double baseHeight() const;
  double scale() const;
  QString theme() const;
  QColor comboColor() const;
  int combo() const;
  QList<bool> masks() const;
  QList<bool> pressed() const;
  /// The key's spoken name, for a badge.
  Q_INVOKABLE static QString accessibleLabel(int code);

 Q_SIGNALS:
  void stateChanged();
  void changed();

 private:
  void activityChanged();

  QPointer<AppState> state_;
  double presentationScale_ = 0;
  // Whether each recent key was typed with a modifier other than Shift held, oldest first.
  std::deque<bool> shortcuts_;
  std::vector<uint16_t> recent_;
  std::optional<double> lastPress_;
};

}  // namespace plinkhaven::ui
