#include "shell/StatusItem.hpp"

#include "ui/common/Branding.hpp"

#include <QMenu>
#include <QSystemTrayIcon>

namespace plinkhaven {

StatusItem::StatusItem(TrayHost& host, QMenu& menu, QObject* parent)
    : QObject(parent), host_(host), menu_(menu) {
  connect(&host_, &TrayHost::appeared, this, &StatusItem::update);
}

StatusItem::~StatusItem() = default;

void StatusItem::setWanted(bool wanted) {
  wanted_ = wanted;
  update();
}

QRect StatusItem::geometry() const { return icon_ ? icon_->geometry() : QRect(); }

void StatusItem::click() {
  if (icon_) emit triggered();
}

void StatusItem::update() {
  if (!wanted_) {
    icon_.reset();
    return;
  }
  // Qt picks its tray backend on the first icon and keeps it: never make one before a host exists.
  if (icon_ || !host_.available()) return;
  icon_ = std::make_unique<QSystemTrayIcon>(Branding::trayIcon());
  icon_->setToolTip(QString::fromUtf8(kToolTip));
  icon_->setContextMenu(&menu_);
  connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) emit triggered();
  });
  icon_->show();
  ++made_;
}

}  // namespace plinkhaven
