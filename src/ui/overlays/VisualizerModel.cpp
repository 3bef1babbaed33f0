#include "ui/overlays/VisualizerModel.hpp"

#include "app/TypingActivity.hpp"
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

VisualizerModel::VisualizerModel(QObject* parent) : SeamBoundModel(parent) {}

void VisualizerModel::bindTo(AppStateSeams& seams) { bind(seams.commit(), seams.keys(), seams.input()); }

void VisualizerModel::bind(const SettingsCommit& commit, const KeyActivity& keys, const InputStatus& input) {
  unbind();
  commit_ = &commit;
  keys_ = &keys;
  input_ = &input;
  keep(commit.onPublished(this, [this] { refreshLook(); }));
  keep(keys.onHeldChanged(this, [this] { emit changed(); }));
  keep(input.onInputChanged(this, [this] { refreshLook(); }));
  keep(keys.onActivityChanged(this, [this] { activityChanged(); }));
  refreshLook();
  activityChanged();
}

void VisualizerModel::refreshLook() {
  const AppSettings& s = commit_->settings();
  Look next{s.visualizerMode, s.direction,  s.scale,
            s.theme,          s.comboTheme, input_->passwordFieldsRecognised()};
  if (next == look_) return;
  look_ = std::move(next);
  emit changed();
}

void VisualizerModel::setPresentationScale(double scale) {
  if (scale == presentationScale_) return;
  presentationScale_ = scale;
  emit changed();
}

void VisualizerModel::activityChanged() {
  const TypingActivity& activity = keys_->activity();
  const std::span<const uint16_t> recent = activity.recent();
  // A counted key down appends its code (dropping the oldest when full) and stamps its time.
  const bool pressed =
      !recent.empty() && (recent.size() == recent_.size() + 1 || activity.lastPress() != lastPress_ ||
                          !std::equal(recent.begin(), recent.end(), recent_.begin(), recent_.end()));
  if (pressed) shortcuts_.push_back(shortcutModifierHeld(keys_->held()));
  while (shortcuts_.size() > recent.size()) shortcuts_.pop_front();
  while (shortcuts_.size() < recent.size()) shortcuts_.push_front(false);
  lastPress_ = activity.lastPress();
  recent_.assign(recent.begin(), recent.end());
  emit changed();
}

QString VisualizerModel::mode() const {
  if (look_.mode == "combo" || look_.mode == "keystrokes") return QString::fromStdString(look_.mode);
  return QStringLiteral("keyboard");
}

bool VisualizerModel::column() const { return look_.direction == "column"; }

double VisualizerModel::baseWidth() const {
  if (!keys_) return 0;
  return baseSize(look_.mode, look_.direction, keys_->activity().combo(), keys_->activity().recent().size())
      .width;
}

double VisualizerModel::baseHeight() const {
  if (!keys_) return 0;
  return baseSize(look_.mode, look_.direction, keys_->activity().combo(), keys_->activity().recent().size())
      .height;
}

double VisualizerModel::scale() const {
  if (presentationScale_ > 0) return presentationScale_;
  return look_.scale;
}

QString VisualizerModel::theme() const { return qt(KeyboardTheme::find(look_.theme).id); }

QColor VisualizerModel::comboColor() const { return Style::hex(qt(ui::comboColor(look_.comboTheme))); }

int VisualizerModel::combo() const { return keys_ ? static_cast<int>(keys_->activity().combo()) : 0; }

QList<bool> VisualizerModel::pressed() const {
  QList<bool> pressed;
  if (!keys_) return pressed;
  const std::set<uint16_t> held = keys_->held();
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
