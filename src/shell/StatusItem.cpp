#include "shell/StatusItem.hpp"

#include "app/QtText.hpp"
#include "shell/dbus/StatusNotifierItem.hpp"
#include "ui/common/Branding.hpp"
#include "ui/popover/PopoverRules.hpp"

#include <QMenu>
#include <QSystemTrayIcon>

namespace plinkhaven {

StatusItem::StatusItem(TrayHost& host, QMenu& menu, QObject* parent)
    : QObject(parent), host_(host), menu_(menu), toolTip_(qtText(ui::kTrayToolTip)) {
  connect(&host_, &TrayHost::changed, this, &StatusItem::update);
}

StatusItem::~StatusItem() = default;

void StatusItem::setWanted(bool wanted) {
  wanted_ = wanted;
  update();
}

QRect StatusItem::geometry() const {
  if (icon_) return icon_->geometry();
  if (item_ && clickedAt_) return {*clickedAt_, QSize(1, 1)};
  return {};
}

void StatusItem::setToolTip(const QString& text) {
  // Status notifier hosts hear of every change: the status is refreshed far more often than it changes.
  if (toolTip_ == text) return;
  toolTip_ = text;
  if (icon_) icon_->setToolTip(toolTip_);
  if (item_) item_->setToolTip(toolTip_);
}

QString StatusItem::toolTip() const { return icon_ ? icon_->toolTip() : toolTip_; }

void StatusItem::click() {
  if (exists()) emit triggered();
}

void StatusItem::update() {
  if (!wanted_) {
    icon_.reset();
    item_.reset();
    return;
  }
  switch (host_.kind()) {
    case TrayKind::StatusNotifier:
      if (!item_) makeNotifierItem();
      break;
    case TrayKind::XEmbed:
      item_.reset();
      // Qt picks its tray backend on the first icon and keeps it: never made before a host exists.
      if (!icon_) makeTrayIcon();
      break;
    case TrayKind::None:
      item_.reset();
      break;
  }
}

void StatusItem::makeTrayIcon() {
  icon_ = std::make_unique<QSystemTrayIcon>(Branding::trayIcon());
  icon_->setToolTip(toolTip_);
  icon_->setContextMenu(&menu_);
  connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) emit triggered();
  });
  icon_->show();
  ++made_;
}

void StatusItem::makeNotifierItem() {
  auto item = std::make_unique<StatusNotifierItem>(host_.bus(), menu_, Branding::trayIcon());
  item->setToolTip(toolTip_);
  if (!item->publish()) return;
  connect(item.get(), &StatusNotifierItem::activated, this, [this](QPoint point) {
    clickedAt_ = point;
    emit triggered();
  });
  connect(item.get(), &StatusNotifierItem::menuRequested, this, &StatusItem::showMenu);
  item_ = std::move(item);
  ++made_;
}

void StatusItem::showMenu(QPoint point) {
  // The host draws no menu of its own: ours opens at the click, on that point's screen.
  menu_.popup(point);
  menu_.activateWindow();
}

}  // namespace plinkhaven
