// What the views play on purpose: key previews (press now, release 0.13 s later, the key shown as
// held meanwhile), effect previews and their cancel, the far-side thump and the feedback sounds.
// Main thread.
#pragma once

#include "audio/FeedbackSound.hpp"
#include "audio/KeyPress.hpp"

#include <QtQmlIntegration/qqmlintegration.h>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <set>

namespace plinkhaven {

class IAudioService;
struct Executor;

class Previews : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Previews belong to AppState.")
  /// Keys held by a running preview, ascending.
  Q_PROPERTY(QList<int> held READ heldList NOTIFY heldChanged)

 public:
  enum class Feedback { Enable = static_cast<int>(FeedbackSound::Enable), Disable };
  Q_ENUM(Feedback)
  static_assert(static_cast<int>(Feedback::Disable) == static_cast<int>(FeedbackSound::Disable));

  static constexpr double kReleaseSeconds = 0.13;

  Previews(IAudioService& audio, Executor& main, QObject* parent = nullptr);

  const std::set<uint16_t>& held() const { return held_; }
  QList<int> heldList() const;

  /// Plays the key's press as a preview (also while sounds are off), with the key's own settings or
  /// the global ones; the release follows 0.13 s later.
  void previewKey(uint16_t code, KeyOverrides overrides);
  /// previewKey for QML; a code outside 0…65535 does nothing.
  Q_INVOKABLE void previewKey(int code, bool useKeyOverrides);
  /// Auditions a mouse ("mouse") or Return ("enter") effect: built-in id or custom UUID text. Any
  /// other category text plays nothing.
  Q_INVOKABLE void previewEffect(const QString& effectID, const QString& category);
  Q_INVOKABLE void cancelEffectPreview();
  Q_INVOKABLE void previewFarSideThump();
  Q_INVOKABLE void playFeedback(plinkhaven::Previews::Feedback sound);
  /// Forgets the running previews; their releases still play but mark nothing.
  void clear();

 signals:
  void heldChanged();
  /// A preview's press was queued: the key went down as if typed.
  void pressed(uint16_t code);

 private:
  void release(uint16_t code, uint64_t serial);

  IAudioService& audio_;
  Executor& main_;
  uint64_t serial_ = 0;
  std::map<uint16_t, uint64_t> tokens_;
  std::set<uint16_t> held_;
};

}  // namespace plinkhaven
