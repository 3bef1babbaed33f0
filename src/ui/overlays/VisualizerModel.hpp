// What the on-screen visualizer shows, for its view: the mode and its base size, the scale it is
// drawn at, the keyboard theme's colours, the combo colour, and what each keystroke badge shows.
// Reads the state; writes nothing. Main thread.
#pragma once

#include "app/SettingsCommit.hpp"
#include "ui/common/SeamBoundModel.hpp"
#include "ui/common/ViewSeams.hpp"
#include "ui/overlays/VisualizerRules.hpp"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace plinkhaven::ui {

class VisualizerModel : public plinkhaven::ui::SeamBoundModel {
  Q_OBJECT
  QML_ELEMENT
  /// The scale the panel chose (the user's scale times its fit); 0 or less: the user's scale.
  Q_PROPERTY(double presentationScale READ presentationScale WRITE setPresentationScale NOTIFY lookChanged)
  /// "combo", "keystrokes" or "keyboard" (any other stored mode).
  Q_PROPERTY(QString mode READ mode NOTIFY lookChanged)
  Q_PROPERTY(bool column READ column NOTIFY lookChanged)
  Q_PROPERTY(double baseWidth READ baseWidth NOTIFY sizeChanged)
  Q_PROPERTY(double baseHeight READ baseHeight NOTIFY sizeChanged)
  /// The scale the visual is drawn at.
  Q_PROPERTY(double scale READ scale NOTIFY lookChanged)
  Q_PROPERTY(QString theme READ theme NOTIFY lookChanged)
  Q_PROPERTY(QColor comboColor READ comboColor NOTIFY lookChanged)
  Q_PROPERTY(int combo READ combo NOTIFY comboChanged)
  /// Password fields can be told apart; until then typed characters are masked.
  Q_PROPERTY(bool passwordFieldsRecognised READ passwordFieldsRecognised NOTIFY lookChanged)

 public:
  explicit VisualizerModel(QObject* parent = nullptr);

  void bind(const SettingsCommit& commit, const KeyActivity& keys, const InputStatus& input);
  double presentationScale() const { return presentationScale_; }
  void setPresentationScale(double scale);
  bool passwordFieldsRecognised() const { return look_.passwordFieldsRecognised; }

  QString mode() const;
  bool column() const;
  double baseWidth() const { return baseSize_.width; }
  double baseHeight() const { return baseSize_.height; }
  double scale() const;
  QString theme() const;
  QColor comboColor() const;
  int combo() const { return combo_; }
  /// One per recent key, oldest first.
  const std::vector<KeyBadge>& badges() const { return badges_; }
  /// The key's spoken name, for a badge.
  Q_INVOKABLE static QString accessibleLabel(int code);

 Q_SIGNALS:
  // Each announced only when its values changed: a key touches the combo, its own badges and
  // perhaps the size, never the look.
  void lookChanged();
  void sizeChanged();
  void comboChanged();
  /// `rows`: the badges that are new or show something else, in order; the count may have changed.
  void badgesChanged(const QList<int>& rows);

 private:
  /// What the settings and the input's health decide of the picture.
  struct Look {
    std::string mode;
    std::string direction;
    double scale = 1.0;
    std::string theme;
    std::string comboTheme;
    bool passwordFieldsRecognised = false;
    bool operator==(const Look&) const = default;
  };

  void bindTo(AppStateSeams& seams) override;
  void activityChanged();
  /// Announces a change of the look only: settings and health are published unchanged too.
  void refreshLook();
  void refreshSize();
  void refreshBadges();

  const SettingsCommit* commit_ = nullptr;
  const KeyActivity* keys_ = nullptr;
  const InputStatus* input_ = nullptr;
  Look look_;
  double presentationScale_ = 0;
  // Whether each recent key was typed with a modifier other than Shift held, oldest first.
  std::deque<bool> shortcuts_;
  std::vector<uint16_t> recent_;
  std::optional<double> lastPress_;
  SizeD baseSize_;
  int combo_ = 0;
  std::vector<KeyBadge> badges_;
};

}  // namespace plinkhaven::ui
