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
class ProfileList : public RowList<SwitchProfile> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to AppState.")

 public:
  explicit ProfileList(const SettingsCommit& settings, QObject* parent = nullptr);

  /// Display order for `settings`.
  static std::vector<SwitchProfile> profilesFor(const AppSettings& settings);

 private:
  const SettingsCommit& settings_;
};

struct FavoriteRow {
  Favorite favorite;
  bool current = false;
  bool operator==(const FavoriteRow&) const = default;
};

/// The favourites to list; `current` marks the one matching the current sound.
class FavoriteList : public RowList<FavoriteRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to AppState.")
  Q_PROPERTY(bool canToggle READ canToggle NOTIFY canToggleChanged)

 public:
  using Row = FavoriteRow;

  explicit FavoriteList(const SettingsCommit& settings, QObject* parent = nullptr);

  /// A favourite can be saved, or the current one removed.
  bool canToggle() const { return canToggle_; }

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
  bool canToggle_ = false;
};

/// The imported sounds, in stored order.
class CustomSoundList : public RowList<CustomSound> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to AppState.")

 public:
  explicit CustomSoundList(const SettingsCommit& settings, QObject* parent = nullptr);

 private:
  const SettingsCommit& settings_;
};

}  // namespace plinkhaven
