// The playground's on-screen keys as one item: every cap, legend included, a picture in the scene
// graph made once per state, so a key going down or up swaps one cap's picture and nothing else is
// laid out or drawn again. It also stands in for the keys as buttons: the pointer's hover and
// click, Tab through the keys one by one, Space and Return, and for assistive tools a group per
// row holding the keys. Main thread (its node on the render thread).
#pragma once

#include "ui/playground/PlaygroundLists.hpp"
#include "ui/playground/StudioKeyboardModel.hpp"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QUrl>

#include <vector>

namespace plinkhaven::ui {

class StudioKeyboardItem : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  /// The keys to draw, each where the model places it.
  Q_PROPERTY(
      plinkhaven::ui::StudioKeyboardModel* keyboard READ keyboard WRITE setKeyboard NOTIFY keyboardChanged)
  /// The folder holding "keycap-pressed.png" and "keycap-unpressed.png".
  Q_PROPERTY(QUrl resources READ resources WRITE setResources NOTIFY resourcesChanged)
  Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY reducedMotionChanged)
  /// The key under the pointer (its box, its label), or none: -1 and an empty box.
  Q_PROPERTY(int hoveredKey READ hoveredKey NOTIFY hoveredChanged)
  Q_PROPERTY(QRectF hoveredRect READ hoveredRect NOTIFY hoveredChanged)
  Q_PROPERTY(QString hoveredLabel READ hoveredLabel NOTIFY hoveredChanged)
  /// The key that has the focus while this item has it, else -1; and its box.
  Q_PROPERTY(int focusedKey READ focusedKey NOTIFY focusChanged)
  Q_PROPERTY(QRectF focusedRect READ focusedRect NOTIFY focusChanged)
  /// The focused key's name ("playground.key.12"), as a button's object name would say it.
  Q_PROPERTY(QString focusedName READ focusedName NOTIFY focusChanged)
  /// True while the focus came from the keyboard: the focused key shows its ring.
  Q_PROPERTY(bool visualFocus READ visualFocus NOTIFY focusChanged)

 public:
  explicit StudioKeyboardItem(QQuickItem* parent = nullptr);

  StudioKeyboardModel* keyboard() const { return keyboard_; }
  void setKeyboard(StudioKeyboardModel* keyboard);
  QUrl resources() const { return resources_; }
  void setResources(const QUrl& resources);
  bool reducedMotion() const { return reducedMotion_; }
  void setReducedMotion(bool reduced);
  int hoveredKey() const { return codeAt(hovered_); }
  QRectF hoveredRect() const { return boxAt(hovered_); }
  QString hoveredLabel() const;
  int focusedKey() const { return hasActiveFocus() ? codeAt(focused_) : -1; }
  QRectF focusedRect() const { return boxAt(focused_); }
  QString focusedName() const;
  bool visualFocus() const { return visualFocus_ && hasActiveFocus(); }

  /// The key's box in this item, empty for a key it does not show.
  Q_INVOKABLE QRectF keyRect(int code) const;
  /// True while the key is drawn down.
  Q_INVOKABLE bool isHeld(int code) const;
  /// The key's label ("Preview Up arrow"), empty for a key it does not show.
  Q_INVOKABLE QString label(int code) const;
  /// How many cap pictures were set on the scene graph so far (every cap at the first frame).
  Q_INVOKABLE int capsDrawn() const { return capsDrawn_; }

  /// The rows as they are drawn, for assistive tools.
  const std::vector<KeyRowList*>& rows() const;
  /// Plays the key as a click on it would.
  void press(int code);

 signals:
  void keyboardChanged();
  void resourcesChanged();
  void reducedMotionChanged();
  void hoveredChanged();
  void focusChanged();
  /// A key was clicked, or pressed from the keyboard.
  void play(int code);

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverMoveEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  /// Reads the model's keys; a change of anything but `held` draws every cap anew.
  void readKeys();
  void markHeld(const KeyRowList& row, int from, int to, const QList<int>& roles);
  void restyle();
  int indexAt(QPointF point) const;
  int codeAt(int index) const;
  QRectF boxAt(int index) const;
  void setHovered(int index);
  void setFocused(int index, bool visual);

  QPointer<StudioKeyboardModel> keyboard_;
  std::vector<QMetaObject::Connection> listening_;
  QUrl resources_;
  bool reducedMotion_ = false;
  std::vector<KeyRow> keys_;
  std::vector<size_t> dirty_;  // keys whose cap changed since the last frame
  bool restyled_ = true;       // every cap is drawn anew at the next frame
  int hovered_ = -1;
  int focused_ = -1;
  bool visualFocus_ = false;
  int pressed_ = -1;
  bool spaceDown_ = false;
  int capsDrawn_ = 0;
};

}  // namespace plinkhaven::ui
