#include "ui/welcome/WelcomeModel.hpp"

#include "app/QtText.hpp"
#include "ui/welcome/WelcomeRules.hpp"

namespace plinkhaven::ui {

WelcomeModel::WelcomeModel(QObject* parent)
    : SeamBoundModel(parent),
      primaryLabel_(qtText(welcomePrimary(0, false).label)),
      introFeatures_(new FeatureList(kIntroFeatures, this)),
      doneFeatures_(new FeatureList(kDoneFeatures, this)) {}

void WelcomeModel::bindTo(AppStateSeams& seams) { bind(seams.commit(), seams.input(), seams.desktop()); }

void WelcomeModel::bind(SettingsCommit& commit, const InputStatus& input, Desktop& desktop) {
  unbind();
  commit_ = &commit;
  input_ = &input;
  desktop_ = &desktop;
  keep(input.onInputChanged(this, [this] { refreshPermission(); }));
  refreshPermission();
}

void WelcomeModel::refreshPermission() {
  // The input's health is published every two seconds too; only access matters here.
  if (input_->permission() != permission_) {
    permission_ = input_->permission();
    emit permissionChanged();
  }
  setPage(page_);
}

void WelcomeModel::setPage(int page) {
  const QString label = qtText(welcomePrimary(page, permission()).label);
  const bool pageMoved = page != page_;
  page_ = page;
  if (pageMoved) emit pageChanged();
  if (label != primaryLabel_) {
    primaryLabel_ = label;
    emit primaryLabelChanged();
  }
}

WelcomeModel::Kind WelcomeModel::pageKind() const {
  switch (welcomePage(page_)) {
    case WelcomePage::Intro:
      return Kind::Intro;
    case WelcomePage::Permission:
      return Kind::Permission;
    case WelcomePage::Done:
      break;
  }
  return Kind::Done;
}

QList<bool> WelcomeModel::dots() const { return {page_ == 0, page_ == 1, page_ == 2}; }

QString WelcomeModel::primaryLabel() const { return primaryLabel_; }

QString WelcomeModel::subtitle() const { return qtText(kWelcomeSubtitle); }

QString WelcomeModel::permissionTitle() const { return qtText(kPermissionTitle); }

QStringList WelcomeModel::steps() const {
  QStringList list;
  for (std::string_view step : kPermissionSteps) list.append(qtText(step));
  return list;
}

QString WelcomeModel::doneText() const { return qtText(kDoneText); }

void WelcomeModel::back() {
  if (page_ > 0) setPage(page_ - 1);
}

void WelcomeModel::pressPrimary() {
  switch (welcomePrimary(page_, permission()).action) {
    case WelcomeAction::Next:
      setPage(page_ + 1);
      return;
    case WelcomeAction::OpenHelp:
      if (desktop_) desktop_->openPermissionSettings();
      return;
    case WelcomeAction::Finish:
      break;
  }
  // Finishing does not wait for the save: in recovery mode the commit publishes and nothing is written.
  if (commit_) commit_->updateSettings([](AppSettings& settings) { settings.onboardingComplete = true; });
  emit finished();
}

}  // namespace plinkhaven::ui
