// What the notch tab shows and does: the current switch, the power state, the profile rows with
// their favourite buttons, whether the tab is open and which row is under the mouse. Its actions
// commit through the state; "Switches…" is asked of whoever hosts the tab. Main thread.
#pragma once

#include "app/RowModel.hpp"
#include "app/SettingsCommit.hpp"
#include "ui/common/SeamBoundModel.hpp"
#include "ui/common/ViewSeams.hpp"

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <vector>

namespace plinkhaven::ui {

struct NotchRow {
  QString profileId;
  QString name;
  QString color;
  bool selected = false;
  /// "<brand> · <name>", the select button's accessible name.
  QString label;
  QString favoriteSymbol;
  bool favoriteEnabled = true;
  QString favoriteLabel;
  bool operator==(const NotchRow&) const = default;
};

/// Every switch profile in the state's order, with its favourite button for the current tone.
class NotchRowList : public RowList<NotchRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows belong to NotchModel.")

 public:
  explicit NotchRowList(QObject* parent = nullptr);
  void set(std::vector<NotchRow> rows) { replace(std::move(rows)); }
};

class NotchModel : public plinkhaven::ui::SeamBoundModel {
  Q_OBJECT
  QML_ELEMENT
  /// The lower part is shown; each change is announced with its new value.
  Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
  /// The profile row under the mouse; empty when none.
  Q_PROPERTY(QString hoveredProfile READ hoveredProfile WRITE setHoveredProfile NOTIFY hoveredProfileChanged)
  /// The profile the switch model shows: the hovered row's, else the current one.
  Q_PROPERTY(QString modelProfileId READ modelProfileId NOTIFY modelProfileIdChanged)
  Q_PROPERTY(QString profileName READ profileName NOTIFY changed)
  Q_PROPERTY(QString profileColor READ profileColor NOTIFY changed)
  Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
  Q_PROPERTY(plinkhaven::ui::NotchRowList* profiles READ profiles CONSTANT)
  /// The current profile's row; -1 when it is not listed.
  Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)

 public:
  explicit NotchModel(QObject* parent = nullptr);

  void bind(SettingsCommit& commit, SwitchChoice& switches);
  bool expanded() const { return expanded_; }
  void setExpanded(bool expanded);
  QString hoveredProfile() const { return hoveredProfile_; }
  void setHoveredProfile(const QString& id);
  QString modelProfileId() const;
  QString profileName() const { return shown_.profileName; }
  QString profileColor() const { return shown_.profileColor; }
  bool enabled() const { return shown_.enabled; }
  NotchRowList* profiles() const { return profiles_; }
  int selectedIndex() const { return shown_.selectedIndex; }

  /// Sound on or off.
  Q_INVOKABLE void togglePower();
  /// Commits the profile and plays it.
  Q_INVOKABLE void selectProfile(const QString& id);
  /// Saves the row's profile with the current tone, or removes that favourite; commits either way.
  Q_INVOKABLE void toggleFavorite(const QString& id);
  /// Turns the tab off; it hides at the next application of the settings.
  Q_INVOKABLE void hideOverlay();
  Q_INVOKABLE void openGallery() { emit galleryRequested(); }

 Q_SIGNALS:
  void expandedChanged(bool expanded);
  void hoveredProfileChanged();
  void modelProfileIdChanged();
  void changed();
  void galleryRequested();

 private:
  /// What the notify signal `changed` covers.
  struct Shown {
    QString profileName;
    QString profileColor;
    bool enabled = false;
    int selectedIndex = -1;
    bool operator==(const Shown&) const = default;
  };

  void bindTo(AppStateSeams& seams) override;
  void refresh();

  SettingsCommit* commit_ = nullptr;
  SwitchChoice* switches_ = nullptr;
  NotchRowList* profiles_;
  bool expanded_ = false;
  QString hoveredProfile_;
  QString currentProfileId_;
  Shown shown_;
};

}  // namespace plinkhaven::ui
