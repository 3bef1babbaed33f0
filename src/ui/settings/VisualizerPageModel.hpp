// What the Visualizer page shows beyond the plain settings: which rows show and which are dimmed,
// the placement grid's cells; and the whole-number "Shuffle Every". Made by VisualizerPage for one
// showing; main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "app/RowModel.hpp"
#include "app/SettingsCommit.hpp"
#include "ui/common/SeamBoundModel.hpp"
#include "ui/settings/VisualizerPageRules.hpp"

namespace plinkhaven::ui {

struct PinCellRow {
  QString pin;
  QString symbol;
  bool operator==(const PinCellRow&) const = default;
};

/// The placement grid's cells, in reading order.
class PinCellList : public RowList<PinCellRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The cells belong to VisualizerPageModel.")

 public:
  using Row = PinCellRow;
  explicit PinCellList(QObject* parent = nullptr);
};

class VisualizerPageModel : public plinkhaven::ui::SeamBoundModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool themePicker READ themePicker NOTIFY rowsChanged)
  Q_PROPERTY(bool direction READ direction NOTIFY rowsChanged)
  Q_PROPERTY(bool comboRows READ comboRows NOTIFY rowsChanged)
  Q_PROPERTY(bool shuffleCard READ shuffleCard NOTIFY rowsChanged)
  Q_PROPERTY(bool bezelSliders READ bezelSliders NOTIFY rowsChanged)
  /// The visualizer is off: what belongs to it is greyed out and takes no input.
  Q_PROPERTY(bool dimmed READ dimmed NOTIFY rowsChanged)
  Q_PROPERTY(plinkhaven::ui::PinCellList* cells READ cells CONSTANT)

 public:
  explicit VisualizerPageModel(QObject* parent = nullptr);

  void bind(const SettingsCommit& commit);

  bool themePicker() const { return rows_.themePicker; }
  bool direction() const { return rows_.direction; }
  bool comboRows() const { return rows_.comboRows; }
  bool shuffleCard() const { return rows_.shuffleCard; }
  bool bezelSliders() const { return rows_.bezelSliders; }
  bool dimmed() const { return rows_.dimmed; }
  PinCellList* cells() const { return cells_; }

 signals:
  void rowsChanged();

 private:
  void bindTo(AppStateSeams& seams) override;
  void refresh();

  const SettingsCommit* commit_ = nullptr;
  VisualizerRows rows_;
  PinCellList* cells_;
};

}  // namespace plinkhaven::ui
