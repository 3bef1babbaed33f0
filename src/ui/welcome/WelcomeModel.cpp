#include "ui/welcome/WelcomeModel.hpp"

#include "app/QtText.hpp"
#include "ui/welcome/WelcomeRules.hpp"

namespace plinkhaven::ui {

WelcomeModel::WelcomeModel(QObject* parent)
    : QObject(parent),
      primaryLabel_(qtText(welcomePrimary(0, false).label)),
      introFeatures_(new FeatureList(kIntroFeatures, this)),
      doneFeatures_(new FeatureList(kDoneFeatures, this)) {}

void WelcomeModel::setState(AppState* state) {
  if (state_ == state) return;
  disconnect(permissionConnection_);
  state_ = state;
  if (state_) {
    permissionConnection_ = connect(state_, &AppState::permissionPublished, this, [this] {
      emit permissionChanged();
      setPage(page_);
    });
  }
  emit stateChanged();
  emit permissionChanged();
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

bool WelcomeModel::permission() const { return state_ && state_->permission(); }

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
      if (state_) state_->openPermissionSettings();
      return;
    case WelcomeAction::Finish:
      break;
  }
  // Finishing does not wait for the save: in recovery mode the commit publishes and nothing is written.
  if (state_) state_->updateSettings([](AppSettings& settings) { settings.onboardingComplete = true; });
  emit finished();
}

}  // namespace plinkhaven::ui
