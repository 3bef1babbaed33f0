#include "ui/overlays/ThemeGridModel.hpp"

#include "app/QtText.hpp"
#include "ui/common/Style.hpp"
#include "ui/overlays/ThemeCells.hpp"

#include <vector>

namespace plinkhaven::ui {

namespace {

const RowRole<ThemeCellRow> kRoles[] = {
    {"cellName", [](const ThemeCellRow& row) -> QVariant { return row.cellName; }},
    {"shownName", [](const ThemeCellRow& row) -> QVariant { return row.shownName; }},
    {"fill", [](const ThemeCellRow& row) -> QVariant { return row.fill; }},
    {"keyColor", [](const ThemeCellRow& row) -> QVariant { return row.keyColor; }},
    {"selected", [](const ThemeCellRow& row) -> QVariant { return row.selected; }},
};

}  // namespace

ThemeCellList::ThemeCellList(QObject* parent) : RowList(kRoles, parent) {}

ThemeGridModel::ThemeGridModel(QObject* parent) : SeamBoundModel(parent) {}

void ThemeGridModel::bindTo(AppStateSeams& seams) { bind(seams.commit()); }

void ThemeGridModel::bind(SettingsCommit& commit) {
  unbind();
  commit_ = &commit;
  keep(commit.onPublished(this, [this] { refresh(); }));
  refresh();
}

void ThemeGridModel::refresh() {
  if (!commit_) return;
  const AppSettings& s = commit_->settings();
  std::vector<ThemeCellRow> next;
  for (const ThemeCell& cell : themeCells(s.visualizerMode, s.theme, s.comboTheme)) {
    next.push_back({qtText(cell.name), qtText(cell.shownName), Style::hex(qtText(cell.fill)),
                    cell.key.empty() ? QColor() : Style::hex(qtText(cell.key)), cell.selected});
  }
  // The kind first, so the delegates made for the new rows draw as their kind at once.
  const bool combo = s.visualizerMode == "combo";
  if (combo != combo_) {
    combo_ = combo;
    emit comboChanged();
  }
  cells_.set(std::move(next));
}

void ThemeGridModel::choose(const QString& name) {
  if (!commit_) return;
  commit_->updateSettings([combo = combo_, value = name.toStdString()](AppSettings& s) {
    (combo ? s.comboTheme : s.theme) = value;
  });
}

}  // namespace plinkhaven::ui
