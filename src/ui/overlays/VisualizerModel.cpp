#include "ui/overlays/VisualizerModel.hpp"

#include "app/ActivityModel.hpp"
#include "settings/KeyMap.hpp"
#include "ui/common/Style.hpp"
#include "ui/overlays/KeyboardTheme.hpp"
#include "ui/overlays/VisualizerRules.hpp"

#include <algorithm>

namespace plinkhaven::ui {

namespace {

QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// Command, Option, Control or Fn held: what makes a key a shortcut rather than typing.
bool shortcutModifierHeld(const std::set<uint16_t>& held) {
  return std::ranges::any_of(held, [](uint16_t code) {
    return code == 54 || code == 55 || (code >= 58 && code <= 63 && code != 60);
  });
}

}  // namespace

VisualizerModel::VisualizerModel(QObject* parent) : QObject(parent) {}

void VisualizerModel::setState(AppState* state) {
  if (state == state_) return;
  if (state_) disconnect(state_, nullptr, this, nullptr);
  state_ = state;
  if (state_) {
    state_->onPublished(this, [this] { emit changed(); });
    connect(state_, &AppState::heldChanged, this, &VisualizerModel::changed);
    connect(state_, &AppState::inputHealthPublished, this, &VisualizerModel::changed);
    connect(&state_->activityList(), &ActivityModel::changed, this, &VisualizerModel::activityChanged);
    activityChanged();
  }
  emit stateChanged();
  emit changed();
}

void VisualizerModel::setPresentationScale(double scale) {
  if (scale == presentationScale_) return;
  presentationScale_ = scale;
  emit changed();
}

void VisualizerModel::activityChanged() {
  const TypingActivity& activity = state_->activity();
  const std::span<const uint16_t> recent = activity.recent();
  // A counted key down appends its code (dropping the oldest when full) and stamps its time.
  const bool pressed =
      !recent.empty() && (recent.size() == recent_.size() + 1 || activity.lastPress() != lastPress_ ||
                          !std::equal(recent.begin(), recent.end(), recent_.begin(), recent_.end()));
  if (pressed) shortcuts_.push_back(shortcutModifierHeld(state_->held()));
  while (shortcuts_.size() > recent.size()) shortcuts_.pop_front();
  while (shortcuts_.size() < recent.size()) shortcuts_.push_front(false);
  lastPress_ = activity.lastPress();
  recent_.assign(recent.begin(), recent.end());
  emit changed();
}

QString VisualizerModel::mode() const {
  const std::string& m = state_ ? state_->settings().visualizerMode : std::string();
  if (m == "combo" || m == "keystrokes") return QString::fromStdString(m);
  return QStringLiteral("keyboard");
}

bool VisualizerModel::column() const { return state_ && state_->settings().direction == "column"; }

double VisualizerModel::baseWidth() const {
  if (!state_) return 0;
  const AppSettings& s = state_->settings();
  return baseSize(s.visualizerMode, s.direction, state_->activity().combo(),
                  state_->activity().recent().size())
      .width;
}

double VisualizerModel::baseHeight() const {
  if (!state_) return 0;
  const AppSettings& s = state_->settings();
  return baseSize(s.visualizerMode, s.direction, state_->activity().combo(),
                  state_->activity().recent().size())
      .height;
}

double VisualizerModel::scale() const {
  if (presentationScale_ > 0) return presentationScale_;
  return state_ ? state_->settings().scale : 1.0;
}

QString VisualizerModel::theme() const {
  return qt(KeyboardTheme::find(state_ ? state_->settings().theme : std::string()).id);
}

QColor VisualizerModel::comboColor() const {
  return Style::hex(qt(ui::comboColor(state_ ? state_->settings().comboTheme : std::string())));
}

int VisualizerModel::combo() const { return state_ ? static_cast<int>(state_->activity().combo()) : 0; }

QList<bool> VisualizerModel::pressed() const {
  QList<bool> pressed;
  if (!state_) return pressed;
  const std::set<uint16_t> held = state_->held();
  for (const uint16_t code : recent_) pressed.append(held.contains(code));
  return pressed;
}

QList<bool> VisualizerModel::masks() const {
  QList<bool> masks;
  const bool recognised = passwordFieldsRecognised();
  for (size_t i = 0; i < recent_.size(); ++i) {
    masks.append(badgeMasked(recent_[i], i < shortcuts_.size() && shortcuts_[i], recognised));
  }
  return masks;
}

}  // namespace plinkhaven::ui

namespace plinkhaven::ui {

QString VisualizerModel::accessibleLabel(int code) {
  return QString::fromStdString(KeyMap::accessibleLabel(static_cast<uint16_t>(code)));
}

}  // namespace plinkhaven::ui
