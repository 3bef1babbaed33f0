#include "ui/settings/VisualizerPageModel.hpp"

#include <QVariantMap>

#include "app/QtText.hpp"

namespace plinkhaven::ui {

VisualizerPageModel::VisualizerPageModel(QObject* parent) : QObject(parent) {}

void VisualizerPageModel::setState(AppState* state) {
  if (state_ == state) return;
  if (state_) disconnect(state_, nullptr, this, nullptr);
  state_ = state;
  if (state_) connect(state_, &AppState::settingsPublished, this, &VisualizerPageModel::refresh);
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

QVariantList VisualizerPageModel::cells() const {
  QVariantList list;
  for (const PinCell& cell : kPinCells)
    list.append(QVariantMap{{QStringLiteral("pin"), qtText(cell.pin)},
                            {QStringLiteral("symbol"), qtText(cell.symbol)}});
  return list;
}

}  // namespace plinkhaven::ui
