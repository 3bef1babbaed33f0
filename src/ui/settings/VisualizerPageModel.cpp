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

VisualizerPageModel::VisualizerPageModel(QObject* parent)
    : SeamBoundModel(parent), cells_(new PinCellList(this)) {}

void VisualizerPageModel::bindTo(AppStateSeams& seams) { bind(seams.commit()); }

void VisualizerPageModel::bind(const SettingsCommit& commit) {
  unbind();
  commit_ = &commit;
  keep(commit.onPublished(this, [this] { refresh(); }));
  refresh();
}

void VisualizerPageModel::refresh() {
  if (!commit_) return;
  const AppSettings& s = commit_->settings();
  const VisualizerRows rows = visualizerRows(s.visualizerMode, s.pin, s.showBezel, s.showVisualizer);
  if (rows == rows_) return;
  rows_ = rows;
  emit rowsChanged();
}

}  // namespace plinkhaven::ui
