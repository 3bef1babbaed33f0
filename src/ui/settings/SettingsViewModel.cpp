#include "ui/settings/SettingsViewModel.hpp"

#include "app/OutputDevices.hpp"
#include "app/QtText.hpp"
#include "common/PlatformWording.hpp"
#include "ui/common/AppStateStatus.hpp"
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

SettingsViewModel::SettingsViewModel(QObject* parent) : QObject(parent), tabs_(new SettingsTabList(this)) {}

void SettingsViewModel::setState(AppState* state) {
  if (state_ == state) return;
  if (state_) {
    disconnect(state_, nullptr, this, nullptr);
    disconnect(&state_->devices(), nullptr, this, nullptr);
  }
  state_ = state;
  if (state_) {
    connect(state_, &AppState::selectedTabChanged, this, &SettingsViewModel::refreshTab);
    state_->onPublished(this, [this] { refreshStatus(); });
    connect(state_, &AppState::inputHealthPublished, this, &SettingsViewModel::refreshStatus);
    connect(state_, &AppState::secureInputPublished, this, &SettingsViewModel::refreshStatus);
    connect(state_, &AppState::outputAvailableChanged, this, &SettingsViewModel::refreshStatus);
    connect(&state_->devices(), &OutputDevices::headphonesPausedChanged, this,
            &SettingsViewModel::refreshStatus);
  }
  emit stateChanged();
  refreshTab();
  refreshStatus();
}

void SettingsViewModel::refreshTab() {
  if (!state_) return;
  const std::string& tab = state_->selectedTab();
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
  if (!state_) return;
  QString status = qtText(sidebarStatusText(ui::soundStatus(*state_)));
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
  if (state_) state_->setSelectedTab(tab.toStdString());
}

void SettingsViewModel::setEnabled(bool enabled) {
  if (state_) state_->updateSettings([enabled](AppSettings& s) { s.enabled = enabled; });
}

void SettingsViewModel::dismissError() {
  if (state_) state_->setError(std::nullopt);
}

}  // namespace plinkhaven::ui
