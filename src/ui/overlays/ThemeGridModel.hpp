// The theme picker's cells for the latest settings, and the choice of one: combo colours while
// the visualizer counts combos, keyboard themes otherwise. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QString>

#include <vector>

#include "app/RowModel.hpp"
#include "app/SettingsCommit.hpp"
#include "ui/common/SeamBoundModel.hpp"

namespace plinkhaven::ui {

struct ThemeCellRow {
  /// Stored in the settings.
  QString cellName;
  /// Tooltip and accessible name.
  QString shownName;
  /// Combo cells: the counter's colour; theme cells: the plate's.
  QColor fill;
  /// Theme cells: an idle key's colour.
  QColor keyColor;
  bool selected = false;
  bool operator==(const ThemeCellRow&) const = default;
};

class ThemeCellList : public RowList<ThemeCellRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to ThemeGridModel.")

 public:
  using Row = ThemeCellRow;
  explicit ThemeCellList(QObject* parent = nullptr);
  void set(std::vector<Row> rows) { replace(std::move(rows)); }
};

class ThemeGridModel : public plinkhaven::ui::SeamBoundModel {
  Q_OBJECT
  QML_ELEMENT
  /// Combo colours rather than keyboard themes.
  Q_PROPERTY(bool combo READ combo NOTIFY comboChanged)
  Q_PROPERTY(plinkhaven::ui::ThemeCellList* cells READ cells CONSTANT)

 public:
  explicit ThemeGridModel(QObject* parent = nullptr);

  void bind(SettingsCommit& commit);
  bool combo() const { return combo_; }
  ThemeCellList* cells() { return &cells_; }

  /// Commits `name` to the setting the grid shows, even when it is already the chosen one.
  Q_INVOKABLE void choose(const QString& name);

 Q_SIGNALS:
  void comboChanged();

 private:
  void bindTo(AppStateSeams& seams) override;
  void refresh();

  SettingsCommit* commit_ = nullptr;
  bool combo_ = false;
  ThemeCellList cells_{this};
};

}  // namespace plinkhaven::ui
