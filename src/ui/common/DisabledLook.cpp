#include "ui/common/DisabledLook.hpp"

#include "ui/common/Style.hpp"

namespace plinkhaven::ui {

DisabledLook::DisabledLook(QObject* parent) : QObject(parent) {}

void DisabledLook::setControl(QQuickItem* control) {
  if (control == control_) return;
  if (control_) disconnect(control_, nullptr, this, nullptr);
  control_ = control;
  if (control_) {
    // An item's enabled is its effective one: it changes with its ancestors' too.
    connect(control_, &QQuickItem::enabledChanged, this, &DisabledLook::update);
    connect(control_, &QQuickItem::parentChanged, this, &DisabledLook::followParent);
    connect(control_, &QObject::destroyed, this, &DisabledLook::update);
  }
  followParent();
  emit controlChanged();
}

void DisabledLook::followParent() {
  disconnect(parentEnabled_);
  if (control_ && control_->parentItem())
    parentEnabled_ =
        connect(control_->parentItem(), &QQuickItem::enabledChanged, this, &DisabledLook::update);
  update();
}

void DisabledLook::update() {
  const QQuickItem* parent = control_ ? control_->parentItem() : nullptr;
  const bool fades = control_ && !control_->isEnabled() && (parent == nullptr || parent->isEnabled());
  if (fades == fades_) return;
  fades_ = fades;
  emit fadesChanged();
}

qreal DisabledLook::opacity() const { return fades_ ? Style::kDisabledOpacity : 1.0; }

}  // namespace plinkhaven::ui
