#include "ui/playground/StudioKeyboardAccessible.hpp"

#include "ui/playground/StudioKeyboardItem.hpp"

#include <QAccessible>
#include <QAccessibleObject>
#include <QPointer>
#include <QQuickWindow>

#include <map>
#include <utility>

namespace plinkhaven::ui {

namespace {

QRect keyboardOnScreen(const StudioKeyboardItem* item, const QRectF& box) {
  if (item == nullptr || item->window() == nullptr) return {};
  const QRectF scene = item->mapRectToScene(box);
  return QRect(item->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}

class KeyboardInterface;

/// A row (key −1) or one key of a row; both are views of the item's rows as they are now.
class PartInterface final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  PartInterface(KeyboardInterface* keyboard, int row, int key) : keyboard_(keyboard), row_(row), key_(key) {}

  bool isValid() const override { return keyRow() != nullptr || (key_ < 0 && list() != nullptr); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override {
    const KeyRowList* rows = list();
    return key_ < 0 && rows != nullptr ? rows->rowCount() : 0;
  }
  int indexOfChild(const QAccessibleInterface* child) const override;
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return {};
    if (key_ < 0) return list() != nullptr ? list()->title() : QString();
    return keyRow() != nullptr ? keyRow()->label : QString();
  }
  void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return key_ < 0 ? QAccessible::Grouping : QAccessible::Button; }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface && key_ >= 0 ? static_cast<QAccessibleActionInterface*>(this)
                                                             : nullptr;
  }

  QStringList actionNames() const override { return key_ >= 0 ? QStringList{pressAction()} : QStringList(); }
  void doAction(const QString& name) override;
  QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

  int row() const { return row_; }
  int key() const { return key_; }

 private:
  StudioKeyboardItem* item() const;
  const KeyRowList* list() const;
  const KeyRow* keyRow() const {
    const KeyRowList* rows = list();
    if (rows == nullptr || key_ < 0 || key_ >= rows->rowCount()) return nullptr;
    return &rows->rows()[static_cast<size_t>(key_)];
  }

  KeyboardInterface* keyboard_;
  int row_;
  int key_;
};

/// The keyboard item: its rows as children, each made once and kept until the item goes.
class KeyboardInterface final : public QAccessibleObject {
 public:
  explicit KeyboardInterface(StudioKeyboardItem* item) : QAccessibleObject(item), item_(item) {}
  ~KeyboardInterface() override {
    for (const auto& [at, id] : parts_) QAccessible::deleteAccessibleInterface(id);
  }

  StudioKeyboardItem* item() const { return item_; }

  /// The row (key −1) or key, made at its first use.
  QAccessibleInterface* part(int row, int key) {
    const auto [found, made] = parts_.try_emplace({row, key}, 0);
    if (made) found->second = QAccessible::registerAccessibleInterface(new PartInterface(this, row, key));
    return QAccessible::accessibleInterface(found->second);
  }

  QWindow* window() const override { return item_ != nullptr ? item_->window() : nullptr; }
  QAccessibleInterface* parent() const override {
    if (item_ == nullptr) return nullptr;
    for (QQuickItem* up = item_->parentItem(); up != nullptr; up = up->parentItem()) {
      if (item_->window() != nullptr && up == item_->window()->contentItem())
        return QAccessible::queryAccessibleInterface(item_->window());
      if (QAccessibleInterface* found = QAccessible::queryAccessibleInterface(up)) return found;
    }
    return nullptr;
  }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    return const_cast<KeyboardInterface*>(this)->part(index, -1);
  }
  int childCount() const override { return item_ != nullptr ? static_cast<int>(item_->rows().size()) : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* part = dynamic_cast<const PartInterface*>(child);
    return part != nullptr && part->key() < 0 ? part->row() : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      if (QAccessibleInterface* row = child(i); row->rect().contains(x, y)) return row;
    }
    return nullptr;
  }
  QString text(QAccessible::Text /*t*/) const override { return {}; }
  QRect rect() const override {
    return item_ != nullptr ? keyboardOnScreen(item_, QRectF(0, 0, item_->width(), item_->height()))
                            : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::Grouping; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = item_ == nullptr || !item_->isVisible();
    state.disabled = item_ == nullptr || !item_->isEnabled();
    return state;
  }

 private:
  QPointer<StudioKeyboardItem> item_;
  std::map<std::pair<int, int>, QAccessible::Id> parts_;
};

StudioKeyboardItem* PartInterface::item() const { return keyboard_->item(); }

const KeyRowList* PartInterface::list() const {
  const StudioKeyboardItem* keys = item();
  if (keys == nullptr || row_ < 0 || row_ >= static_cast<int>(keys->rows().size())) return nullptr;
  return keys->rows()[static_cast<size_t>(row_)];
}

QWindow* PartInterface::window() const { return keyboard_->window(); }

QAccessibleInterface* PartInterface::parent() const {
  return key_ < 0 ? keyboard_ : keyboard_->part(row_, -1);
}

QAccessibleInterface* PartInterface::child(int index) const {
  if (key_ >= 0 || index < 0 || index >= childCount()) return nullptr;
  return keyboard_->part(row_, index);
}

int PartInterface::indexOfChild(const QAccessibleInterface* child) const {
  const auto* part = dynamic_cast<const PartInterface*>(child);
  return key_ < 0 && part != nullptr && part->row_ == row_ ? part->key_ : -1;
}

QAccessibleInterface* PartInterface::childAt(int x, int y) const {
  for (int i = 0; i < childCount(); ++i) {
    if (QAccessibleInterface* key = child(i); key->rect().contains(x, y)) return key;
  }
  return nullptr;
}

QRect PartInterface::rect() const {
  if (const KeyRow* key = keyRow())
    return keyboardOnScreen(item(), QRectF(key->x, key->y, key->width, key->height));
  QRectF all;
  if (const KeyRowList* rows = list()) {
    for (const KeyRow& key : rows->rows()) all |= QRectF(key.x, key.y, key.width, key.height);
  }
  return keyboardOnScreen(item(), all);
}

QAccessible::State PartInterface::state() const {
  QAccessible::State state;
  const StudioKeyboardItem* keys = item();
  state.invisible = keys == nullptr || !keys->isVisible();
  state.disabled = keys == nullptr || !keys->isEnabled();
  if (const KeyRow* key = keyRow()) {
    state.focusable = true;
    state.focused = keys->focusedKey() == key->code;
    state.pressed = key->held;
  }
  return state;
}

void PartInterface::doAction(const QString& name) {
  if (name != pressAction()) return;
  if (const KeyRow* key = keyRow()) item()->press(key->code);
}

QAccessibleInterface* studioKeyboardFactory(const QString& /*className*/, QObject* object) {
  auto* item = qobject_cast<StudioKeyboardItem*>(object);
  return item != nullptr ? new KeyboardInterface(item) : nullptr;
}

}  // namespace

void announceFocusedKey(StudioKeyboardItem& keys) {
  if (!QAccessible::isActive() || keys.focusedKey() < 0) return;
  auto* keyboard = dynamic_cast<KeyboardInterface*>(QAccessible::queryAccessibleInterface(&keys));
  if (keyboard == nullptr) return;
  const std::vector<KeyRowList*>& rows = keys.rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::vector<KeyRow>& row = rows[r]->rows();
    for (size_t k = 0; k < row.size(); ++k) {
      if (row[k].code != keys.focusedKey()) continue;
      QAccessibleEvent event(keyboard->part(static_cast<int>(r), static_cast<int>(k)), QAccessible::Focus);
      QAccessible::updateAccessibility(&event);
      return;
    }
  }
}

void installStudioKeyboardAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(&studioKeyboardFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace plinkhaven::ui
