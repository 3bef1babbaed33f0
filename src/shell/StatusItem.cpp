#include "shell/StatusItem.hpp"

#include "app/QtText.hpp"
#include "ui/common/Branding.hpp"
#include "ui/popover/PopoverRules.hpp"

#include <QMenu>
#include <QSystemTrayIcon>

namespace plinkhaven {

StatusItem::StatusItem(TrayHost& host, QMenu& menu, QObject* parent)
    : QObject(parent), host_(host), menu_(menu), toolTip_(qtText(ui::kTrayToolTip)) {
  connect(&host_, &TrayHost::appeared, this, &StatusItem::update);
}

StatusItem::~StatusItem() = default;

void StatusItem::setWanted(bool wanted) {
  wanted_ = wanted;
  update();
}

QRect StatusItem::geometry() const { return icon_ ? icon_->geometry() : QRect(); }

void StatusItem::setToolTip(const QString& text) {
  // Status notifier hosts hear of every change: the status is refreshed far more often than it changes.
  if (toolTip_ == text) return;
  toolTip_ = text;
  if (icon_) icon_->setToolTip(toolTip_);
}

QString StatusItem::toolTip() const { return icon_ ? icon_->toolTip() : toolTip_; }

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
  icon_->setToolTip(toolTip_);
  icon_->setContextMenu(&menu_);
  connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) emit triggered();
  });
  icon_->show();
  ++made_;
}

}  // namespace plinkhaven
