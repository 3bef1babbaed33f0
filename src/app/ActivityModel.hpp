// The typing activity as QML sees it: one row per recent key-down (oldest first, at most eight),
// with the combo count and the held keys as properties. It owns the TypingActivity value; a key
// press changes one or two rows and allocates nothing. Main thread.
#pragma once

#include "app/TypingActivity.hpp"

#include <QtQmlIntegration/qqmlintegration.h>
#include <QAbstractListModel>
#include <QList>

#include <cstdint>

namespace plinkhaven {

class ActivityModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The activity belongs to AppState.")
  Q_PROPERTY(int combo READ comboCount NOTIFY recentChanged)
  /// Keys held by typing, ascending.
  Q_PROPERTY(QList<int> held READ heldList NOTIFY heldChanged)

 public:
  enum class Role { Code = Qt::UserRole + 1 };
  Q_ENUM(Role)

  explicit ActivityModel(QObject* parent = nullptr);

  const TypingActivity& value() const { return activity_; }
  int comboCount() const { return static_cast<int>(activity_.combo()); }
  QList<int> heldList() const;

  /// TypingActivity::press and release, announced; false when nothing changed.
  bool press(uint16_t code, double now, bool comboReset, double comboTimeout);
  bool release(uint16_t code);
  /// Back to the empty activity; announces only when something was there.
  void clear();
  /// Empties the recent keys (the overlays' dismiss).
  void clearRecent();

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  // A key down announces both, the recent keys first; a key up only the held keys.
  /// The recent keys or the combo count changed.
  void recentChanged();
  void heldChanged();

 private:
  TypingActivity activity_;
};

}  // namespace plinkhaven
