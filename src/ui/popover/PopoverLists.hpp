// The status popover's lists as QML models: the visualizer modes, an effect menu's options, the
// favourites menu and the switch list. PopoverModel replaces their rows at each settings
// publication; only the rows that changed are announced. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <vector>

#include "app/RowModel.hpp"

namespace plinkhaven::ui {

/// The visualizer modes in selector order; `selected` only while the visualizer shows.
class ModeList : public RowModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to PopoverModel.")

 public:
  enum class Role { Mode = Qt::UserRole + 1, Title, Selected };
  Q_ENUM(Role)

  struct Row {
    QString mode;
    QString title;
    bool selected = false;
    bool operator==(const Row&) const = default;
  };

  using RowModel::RowModel;
  void set(std::vector<Row> rows) { replaceRows(rows_, std::move(rows)); }
  const std::vector<Row>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<Row> rows_;
};

/// The effects one category offers, as its menu shows them; `current` marks the chosen one.
class EffectOptionList : public RowModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to PopoverModel.")

 public:
  enum class Role { OptionId = Qt::UserRole + 1, Label, Current };
  Q_ENUM(Role)

  struct Row {
    QString optionId;
    QString label;
    bool current = false;
    bool operator==(const Row&) const = default;
  };

  using RowModel::RowModel;
  void set(std::vector<Row> rows) { replaceRows(rows_, std::move(rows)); }
  const std::vector<Row>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<Row> rows_;
};

/// The favourites the menu recalls, titled by their profile's name.
class FavoriteMenuList : public RowModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to PopoverModel.")
  /// The menu shows its separator only above favourites.
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum class Role { FavoriteId = Qt::UserRole + 1, Title };
  Q_ENUM(Role)

  struct Row {
    QString favoriteId;
    QString title;
    bool operator==(const Row&) const = default;
  };

  using RowModel::RowModel;
  void set(std::vector<Row> rows);
  int count() const { return static_cast<int>(rows_.size()); }
  const std::vector<Row>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void countChanged();

 private:
  std::vector<Row> rows_;
};

/// The switch profiles as the popover lists them, with their accessible texts.
class SwitchRowList : public RowModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to PopoverModel.")

 public:
  enum class Role { ProfileId = Qt::UserRole + 1, Name, Brand, Color, Selected, Label, Help };
  Q_ENUM(Role)

  struct Row {
    QString profileId;
    QString name;
    QString brand;
    QString color;
    bool selected = false;
    /// The accessible name and the tool tip.
    QString label;
    QString help;
    bool operator==(const Row&) const = default;
  };

  using RowModel::RowModel;
  void set(std::vector<Row> rows) { replaceRows(rows_, std::move(rows)); }
  const std::vector<Row>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<Row> rows_;
};

}  // namespace plinkhaven::ui
