// The status popover's lists as QML models: the visualizer modes, the favourites menu and the
// switch list (an effect menu's options are an EffectOptionList). PopoverModel replaces their rows at each
// settings publication; only the rows that changed are announced. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <vector>

#include "app/RowModel.hpp"
#include "ui/common/EffectOptionList.hpp"

namespace plinkhaven::ui {

struct ModeRow {
  QString mode;
  QString title;
  bool selected = false;
  bool operator==(const ModeRow&) const = default;
};

/// The visualizer modes in selector order; `selected` only while the visualizer shows.
class ModeList : public RowList<ModeRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to PopoverModel.")

 public:
  using Row = ModeRow;
  explicit ModeList(QObject* parent = nullptr);
  void set(std::vector<Row> rows) { replace(std::move(rows)); }
};

struct FavoriteMenuRow {
  QString favoriteId;
  QString title;
  bool operator==(const FavoriteMenuRow&) const = default;
};

/// The favourites the menu recalls, titled by their profile's name.
class FavoriteMenuList : public RowList<FavoriteMenuRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to PopoverModel.")
  /// The menu shows its separator only above favourites.
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  using Row = FavoriteMenuRow;
  explicit FavoriteMenuList(QObject* parent = nullptr);
  void set(std::vector<Row> rows);
  int count() const { return static_cast<int>(rows_.size()); }

 signals:
  void countChanged();
};

struct SwitchRow {
  QString profileId;
  QString name;
  QString brand;
  QString color;
  bool selected = false;
  /// The accessible name and the tool tip.
  QString label;
  QString help;
  bool operator==(const SwitchRow&) const = default;
};

/// The switch profiles as the popover lists them, with their accessible texts.
class SwitchRowList : public RowList<SwitchRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to PopoverModel.")

 public:
  using Row = SwitchRow;
  explicit SwitchRowList(QObject* parent = nullptr);
  void set(std::vector<Row> rows) { replace(std::move(rows)); }
};

}  // namespace plinkhaven::ui
