#include "ui/settings/SettingsViewModel.hpp"

#include "app/QtText.hpp"
#include "common/PlatformWording.hpp"
#include "ui/settings/SettingsRules.hpp"

namespace plinkhaven::ui {

namespace {

static_assert(static_cast<int>(SettingsViewModel::Page::About) == static_cast<int>(SettingsPage::About) &&
              static_cast<int>(SettingsViewModel::Page::Playground) ==
                  static_cast<int>(SettingsPage::Playground));

const RowRole<SettingsTabRow> kTabRoles[] = {
    {"tab", [](const SettingsTabRow& row) -> QVariant { return row.tab; }},
    {"section", [](const SettingsTabRow& row) -> QVariant { return row.section; }},
    {"sectionStart", [](const SettingsTabRow& row) -> QVariant { return row.sectionStart; }},
    {"selected", [](const SettingsTabRow& row) -> QVariant { return row.selected; }},
};

}  // namespace

SettingsTabList::SettingsTabList(QObject* parent) : RowList(kTabRoles, parent) {}

SettingsViewModel::SettingsViewModel(QObject* parent)
    : SeamBoundModel(parent), tabs_(new SettingsTabList(this)) {}

void SettingsViewModel::bindTo(AppStateSeams& seams) { bind(seams.commit(), seams.status(), seams.frame()); }

void SettingsViewModel::bind(SettingsCommit& commit, const StatusSource& status, WindowFrame& frame) {
  unbind();
  commit_ = &commit;
  status_ = &status;
  frame_ = &frame;
  keep(frame.onTabChanged(this, [this] { refreshTab(); }));
  keep(status.onStatusChanged(this, [this] { refreshStatus(); }));
  refreshTab();
  refreshStatus();
}

void SettingsViewModel::refreshTab() {
  if (!frame_) return;
  const std::string& tab = frame_->selectedTab();
  title_ = qtText(tab);
  subtitle_ = qtText(pageSubtitle(tab));
  page_ = pageOf(title_);
  std::vector<SettingsTabRow> rows;
  std::string_view section;
  for (const SettingsTab& each : kSettingsTabs) {
    rows.push_back({qtText(each.name), qtText(each.section), each.section != section, each.name == tab});
    section = each.section;
  }
  tabs_->set(std::move(rows));
  emit tabChanged();
}

void SettingsViewModel::refreshStatus() {
  if (!status_) return;
  QString status = qtText(sidebarStatusText(ui::soundStatus(status_->statusInputs())));
  if (status == soundStatus_) return;
  soundStatus_ = std::move(status);
  emit soundStatusChanged();
}

QString SettingsViewModel::closeHelp() const {
  return qtText(PlatformWording::reworded("Plinkhaven keeps running in the menu bar"));
}

SettingsViewModel::Page SettingsViewModel::pageOf(const QString& tab) const {
  return static_cast<Page>(settingsPage(tab.toStdString()));
}

void SettingsViewModel::selectTab(const QString& tab) {
  if (frame_) frame_->selectTab(tab.toStdString());
}

void SettingsViewModel::setEnabled(bool enabled) {
  if (commit_) commit_->updateSettings([enabled](AppSettings& s) { s.enabled = enabled; });
}

void SettingsViewModel::dismissError() {
  if (frame_) frame_->dismissError();
}

}  // namespace plinkhaven::ui
