#include "ui/settings/PageWarmer.hpp"

#include <QQmlComponent>
#include <QQmlContext>
#include <QTimer>

namespace plinkhaven::ui {

PageWarmer::PageWarmer(QObject* parent) : QObject(parent) {}

// Clearing aborts a page still being made and deletes what of it was made.
PageWarmer::~PageWarmer() { incubator_.clear(); }

void PageWarmer::setWindow(QQuickWindow* window) {
  if (window_ == window) return;
  if (window_) disconnect(window_, nullptr, this, nullptr);
  window_ = window;
  emit windowChanged();
  if (!window_ || started_) return;
  // Emitted on this thread before each frame is drawn; the work starts on the turn after it.
  connect(window_, &QQuickWindow::afterAnimating, this, [this] {
    if (started_) return;
    started_ = true;
    disconnect(window_, nullptr, this, nullptr);
    QTimer::singleShot(0, this, &PageWarmer::makeNext);
  });
}

void PageWarmer::makeNext() {
  if (made_ >= pages_.size()) return;
  QQmlComponent* page = pages_[made_];
  page->create(incubator_, page->creationContext());
  // A page made at once (no incubation controller) is ready here.
  if (incubator_.isReady() || incubator_.isError()) dropMade();
}

// Dropped on the next turn, not from inside the incubation that made it.
void PageWarmer::Incubator::statusChanged(Status status) {
  if (status == Ready || status == Error) QTimer::singleShot(0, &owner_, &PageWarmer::dropMade);
}

void PageWarmer::dropMade() {
  QObject* page = incubator_.isReady() ? incubator_.object() : nullptr;
  incubator_.clear();
  delete page;
  ++made_;
  emit madeChanged();
  QTimer::singleShot(0, this, &PageWarmer::makeNext);
}

}  // namespace plinkhaven::ui
