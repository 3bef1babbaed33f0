#include "ui/common/SeamBoundModel.hpp"

namespace plinkhaven::ui {

SeamBoundModel::SeamBoundModel(QObject* parent) : QObject(parent) {}

SeamBoundModel::~SeamBoundModel() = default;

void SeamBoundModel::setSeams(AppStateSeams* seams) {
  if (seams_ == seams) return;
  if (seams_) disconnect(seams_, nullptr, this, nullptr);
  seams_ = seams;
  // QML may set the seams before their state: bind once the state is there.
  if (seams_) connect(seams_, &AppStateSeams::stateChanged, this, &SeamBoundModel::rebind);
  emit seamsChanged();
  rebind();
}

void SeamBoundModel::unbind() {
  for (const QMetaObject::Connection& subscription : subscriptions_) disconnect(subscription);
  subscriptions_.clear();
}

void SeamBoundModel::rebind() {
  unbind();
  if (seams_ && seams_->state()) {
    bindTo(*seams_);
  } else {
    unbound();
  }
}

}  // namespace plinkhaven::ui
