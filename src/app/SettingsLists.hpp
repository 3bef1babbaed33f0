// The lists of the settings as QML models: the switch profiles in menu order, the favourites and
// the imported custom sounds. Each follows the settings' publications and announces only the rows
// that changed. Main thread.
#pragma once

#include "app/RowModel.hpp"
#include "settings/AppSettings.hpp"
#include "settings/SwitchProfile.hpp"

#include <optional>
#include <string>
#include <vector>

namespace plinkhaven {

class SettingsCommit;

/// The profiles to offer, in menu order, without "lizard" while it is hidden.
class ProfileList : public RowModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to AppState.")

 public:
  enum class Role { Id = Qt::UserRole + 1, Brand, Name, Color };
  Q_ENUM(Role)

  explicit ProfileList(const SettingsCommit& settings, QObject* parent = nullptr);

  /// Display order for `settings`.
  static std::vector<SwitchProfile> profilesFor(const AppSettings& settings);
  const std::vector<SwitchProfile>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  const SettingsCommit& settings_;
  std::vector<SwitchProfile> rows_;
};

/// The favourites to list; `current` marks the one matching the current sound.
class FavoriteList : public RowModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to AppState.")
  Q_PROPERTY(bool canToggle READ canToggle NOTIFY canToggleChanged)

 public:
  enum class Role { Id = Qt::UserRole + 1, ProfileID, Tone, Volume, Current };
  Q_ENUM(Role)

  struct Row {
    Favorite favorite;
    bool current = false;
    bool operator==(const Row&) const = default;
  };

  explicit FavoriteList(const SettingsCommit& settings, QObject* parent = nullptr);

  /// A favourite can be saved, or the current one removed.
  bool canToggle() const { return canToggle_; }
  const std::vector<Row>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void canToggleChanged();

 private:
  void refresh();

  struct Shown {
    std::vector<Favorite> favorites;
    bool showLizard;
    std::string profileID;
    Tone keyboardTone;
  };

  const SettingsCommit& settings_;
  std::optional<Shown> shown_;
  std::vector<Row> rows_;
  bool canToggle_ = false;
};

/// The imported sounds, in stored order.
class CustomSoundList : public RowModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to AppState.")

 public:
  enum class Role { Id = Qt::UserRole + 1, Name, Category, DownFile, UpFile };
  Q_ENUM(Role)

  explicit CustomSoundList(const SettingsCommit& settings, QObject* parent = nullptr);
  const std::vector<CustomSound>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  const SettingsCommit& settings_;
  std::vector<CustomSound> rows_;
};

}  // namespace plinkhaven
