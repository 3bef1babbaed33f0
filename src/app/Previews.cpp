#include "app/Previews.hpp"

#include "audio/IAudioService.hpp"
#include "common/Executor.hpp"
#include "settings/EffectCategory.hpp"

#include <QPointer>

namespace plinkhaven {

Previews::Previews(IAudioService& audio, Executor& main, QObject* parent)
    : QObject(parent), audio_(audio), main_(main) {}

QList<int> Previews::heldList() const { return QList<int>(held_.begin(), held_.end()); }

void Previews::previewKey(uint16_t code, KeyOverrides overrides) {
  const uint64_t serial = ++serial_;
  tokens_[code] = serial;
  audio_.playKey(KeyPress::preview(code, KeyAction::Down, overrides, serial));
  const bool added = held_.insert(code).second;
  emit pressed(code);
  if (added) emit heldChanged();
  main_.postAfter(kReleaseSeconds, [self = QPointer<Previews>(this), code, overrides, serial] {
    if (!self) return;
    self->audio_.playKey(KeyPress::preview(code, KeyAction::Up, overrides, serial));
    self->release(code, serial);
  });
}

void Previews::previewKey(int code, bool useKeyOverrides) {
  if (code < 0 || code > UINT16_MAX) return;
  previewKey(static_cast<uint16_t>(code), useKeyOverrides ? KeyOverrides::Apply : KeyOverrides::Ignore);
}

void Previews::release(uint16_t code, uint64_t serial) {
  const auto token = tokens_.find(code);
  if (token == tokens_.end() || token->second != serial) return;
  tokens_.erase(token);
  held_.erase(code);
  emit heldChanged();
}

void Previews::previewEffect(const QString& effectID, const QString& category) {
  if (const auto kind = parseEffectCategory(category.toStdString())) {
    audio_.previewEffect(*kind, effectID.toStdString());
  }
}

void Previews::cancelEffectPreview() { audio_.cancelEffectPreview(); }

void Previews::previewFarSideThump() { audio_.previewFarSideThump(); }

void Previews::playFeedback(Feedback sound) { audio_.feedback(static_cast<FeedbackSound>(sound)); }

void Previews::clear() {
  const bool wasEmpty = held_.empty();
  held_.clear();
  tokens_.clear();
  if (!wasEmpty) emit heldChanged();
}

}  // namespace plinkhaven
