#include "ui/overlays/VisualizerModel.hpp"

#include "app/TypingActivity.hpp"
#include "settings/KeyMap.hpp"
#include "ui/common/Style.hpp"
#include "ui/overlays/KeyboardTheme.hpp"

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
  keep(keys.onHeldChanged(this, [this] { refreshBadges(); }));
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
  emit lookChanged();
  refreshSize();
  refreshBadges();
}

void VisualizerModel::setPresentationScale(double scale) {
  if (scale == presentationScale_) return;
  presentationScale_ = scale;
  emit lookChanged();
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
  if (const int combo = static_cast<int>(activity.combo()); combo != combo_) {
    combo_ = combo;
    emit comboChanged();
  }
  refreshSize();
  refreshBadges();
}

void VisualizerModel::refreshSize() {
  if (!keys_) return;
  const SizeD size = baseSize(look_.mode, look_.direction, keys_->activity().combo(), recent_.size());
  if (size == baseSize_) return;
  baseSize_ = size;
  emit sizeChanged();
}

void VisualizerModel::refreshBadges() {
  // The recent keys are announced before the held keys they belong to, so both are current here.
  const std::set<uint16_t> held = keys_->held();
  const bool recognised = passwordFieldsRecognised();
  std::vector<KeyBadge> badges;
  badges.reserve(recent_.size());
  for (size_t i = 0; i < recent_.size(); ++i) {
    badges.push_back({.code = recent_[i],
                      .pressed = held.contains(recent_[i]),
                      .masked = badgeMasked(recent_[i], i < shortcuts_.size() && shortcuts_[i], recognised)});
  }
  const std::vector<int> changed = changedBadges(badges_, badges);
  if (changed.empty() && badges.size() == badges_.size()) return;
  badges_ = std::move(badges);
  emit badgesChanged(QList<int>(changed.begin(), changed.end()));
}

QString VisualizerModel::mode() const {
  if (look_.mode == "combo" || look_.mode == "keystrokes") return QString::fromStdString(look_.mode);
  return QStringLiteral("keyboard");
}

bool VisualizerModel::column() const { return look_.direction == "column"; }

double VisualizerModel::scale() const {
  if (presentationScale_ > 0) return presentationScale_;
  return look_.scale;
}

QString VisualizerModel::theme() const { return qt(KeyboardTheme::find(look_.theme).id); }

QColor VisualizerModel::comboColor() const { return Style::hex(qt(ui::comboColor(look_.comboTheme))); }

}  // namespace plinkhaven::ui

namespace plinkhaven::ui {

QString VisualizerModel::accessibleLabel(int code) {
  return QString::fromStdString(KeyMap::accessibleLabel(static_cast<uint16_t>(code)));
}

}  // namespace plinkhaven::ui
