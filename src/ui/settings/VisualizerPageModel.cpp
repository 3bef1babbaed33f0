#include "ui/settings/VisualizerPageModel.hpp"

#include "app/QtText.hpp"

namespace plinkhaven::ui {

namespace {

const RowRole<PinCellRow> kPinCellRoles[] = {
    {"pin", [](const PinCellRow& row) -> QVariant { return row.pin; }},
    {"symbol", [](const PinCellRow& row) -> QVariant { return row.symbol; }},
};

}  // namespace

PinCellList::PinCellList(QObject* parent) : RowList(kPinCellRoles, parent) {
  for (const PinCell& cell : kPinCells) rows_.push_back({qtText(cell.pin), qtText(cell.symbol)});
}

VisualizerPageModel::VisualizerPageModel(QObject* parent) : QObject(parent), cells_(new PinCellList(this)) {}

void VisualizerPageModel::setState(AppState* state) {
  if (state_ == state) return;
  if (state_) disconnect(state_, nullptr, this, nullptr);
  state_ = state;
  if (state_) state_->onPublished(this, [this] { refresh(); });
  emit stateChanged();
  refresh();
}

void VisualizerPageModel::refresh() {
  if (!state_) return;
  const AppSettings& s = state_->settings();
  const VisualizerRows rows = visualizerRows(s.visualizerMode, s.pin, s.showBezel, s.showVisualizer);
  if (rows == rows_) return;
  rows_ = rows;
  emit rowsChanged();
}

}  // namespace plinkhaven::ui
