#include "ui/settings/KeyPopoverModel.hpp"

#include "app/QtText.hpp"
#include "settings/KeyMap.hpp"
#include "ui/common/PercentText.hpp"
#include "ui/settings/KeyboardEditorRules.hpp"

#include <algorithm>

namespace plinkhaven::ui {

KeyPopoverModel::KeyPopoverModel(QObject* parent) : SeamBoundModel(parent) {}

void KeyPopoverModel::bindTo(AppStateSeams& seams) { bind(seams.commit(), seams.sounds()); }

void KeyPopoverModel::bind(SettingsCommit& commit, SoundPreviews& sounds) {
  unbind();
  commit_ = &commit;
  sounds_ = &sounds;
  keep(commit.onPublished(this, [this] { refresh(); }));
  refresh();
}

void KeyPopoverModel::setCode(int code) {
  if (code_ == code) return;
  code_ = code;
  emit codeChanged();
  refresh();
}

std::optional<uint16_t> KeyPopoverModel::key() const {
  if (!commit_ || code_ < 0 || code_ > 0xFFFF) return std::nullopt;
  return static_cast<uint16_t>(code_);
}

KeyConfig KeyPopoverModel::config() const {
  const auto code = key();
  if (!code) return {};
  const auto& perKey = commit_->settings().perKey;
  const auto found = perKey.find(perKeyText(*code));
  return found != perKey.end() ? found->second : KeyConfig{};
}

void KeyPopoverModel::commit(const KeyConfig& config) {
  const auto code = key();
  if (!code) return;
  commit_->updateSettings([&](AppSettings& s) { s.setKey(*code, config); });
}

void KeyPopoverModel::pick(const QString& id) {
  const auto code = key();
  if (!code) return;
  // The commit comes first: the audition plays what is stored.
  commit(pickedConfig(config(), id.toStdString(), commit_->settings().profileID));
  sounds_->previewKey(*code);
}

void KeyPopoverModel::setTone(double x, double y) {
  KeyConfig next = config();
  next.tone = {x, y};
  commit(next);
}

void KeyPopoverModel::setVolume(double volume) {
  KeyConfig next = config();
  next.volume = volume;
  commit(next);
}

void KeyPopoverModel::previewKey() {
  if (const auto code = key()) sounds_->previewKey(*code);
}

void KeyPopoverModel::applyToLetters() {
  if (!key()) return;
  const KeyConfig current = config();
  commit_->updateSettings([&](AppSettings& s) { s.applyToLetters(current); });
}

void KeyPopoverModel::resetKey() { commit(KeyConfig{}); }

void KeyPopoverModel::refresh() {
  Shown next;
  if (const auto code = key()) {
    const auto letters = KeyMap::letters();
    const auto& perKey = commit_->settings().perKey;
    next.title = qtText(KeyMap::label(*code));
    next.kind = qtText(keyKind(*code));
    next.isLetter = std::find(letters.begin(), letters.end(), *code) != letters.end();
    next.config = config();
    next.shownProfileId = qtText(next.config.profileID.value_or(commit_->settings().profileID));
    next.hasEntry = perKey.contains(perKeyText(*code));
  }
  next.percent = qtText(percentText(next.config.volume));
  if (next == shown_) return;
  shown_ = std::move(next);
  emit changed();
}

}  // namespace plinkhaven::ui
