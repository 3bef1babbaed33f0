// The keyboard visual's caps as one item: every cap a picture in the scene graph, rendered once per
// theme and pixel scale; a key going down or up swaps one cap's texture and repaints nothing else.
// The plate behind it is the view's. Main thread (its node on the render thread).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QQuickItem>
#include <QUrl>

#include <vector>

namespace plinkhaven::ui {

class KeyboardVisualItem : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  /// The theme's name as stored; an unknown name draws "Midnight".
  Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged)
  /// Held key codes (typing or previews).
  Q_PROPERTY(QList<int> held READ held WRITE setHeld NOTIFY heldChanged)
  /// The folder of the keycap pictures.
  Q_PROPERTY(QUrl resources READ resources WRITE setResources NOTIFY resourcesChanged)
  /// How much the view scales this item up, so the caps are rendered sharp at that size.
  Q_PROPERTY(double renderScale READ renderScale WRITE setRenderScale NOTIFY renderScaleChanged)
  /// The theme's plate: its frame colour at its plate opacity.
  Q_PROPERTY(QColor plateColor READ plateColor NOTIFY themeChanged)

 public:
  explicit KeyboardVisualItem(QQuickItem* parent = nullptr);

  QString theme() const { return theme_; }
  void setTheme(const QString& theme);
  QList<int> held() const { return held_; }
  void setHeld(const QList<int>& held);
  QUrl resources() const { return resources_; }
  void setResources(const QUrl& resources);
  double renderScale() const { return renderScale_; }
  void setRenderScale(double scale);
  QColor plateColor() const;
  /// Where the cap of `code` sits in this item; empty for a key the visual does not draw.
  Q_INVOKABLE QRectF capRect(int code) const;

 Q_SIGNALS:
  void themeChanged();
  void heldChanged();
  void resourcesChanged();
  void renderScaleChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  void restyle();

  QString theme_;
  QList<int> held_;
  QUrl resources_;
  double renderScale_ = 1;
  std::vector<bool> capHeld_;  // per cap of keyboardLayout()
  std::vector<size_t> dirty_;  // caps whose state changed since the last frame
};

}  // namespace plinkhaven::ui
