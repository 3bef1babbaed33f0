// One key of the playground's on-screen keyboard as drawn: the hard shadow, the fill with the
// keycap texture blended in by luminosity, the space bar's clack marks and the outline; a pressed
// cap sits 1 px lower unless motion is reduced. The other keys' legends are the QML's, moved by
// `legendOffset`. The blended cap is made once per fill, state, size and pixel ratio and kept for
// the process. Main thread (painting: the render thread, the GUI thread waiting).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QUrl>

#include <cstdint>

class QPainter;

namespace plinkhaven::ui {

/// Everything one keycap shows.
struct KeycapModel {
  /// The cap without its shadow; a width below 8 is drawn 8 wide.
  QSizeF cap;
  uint16_t code = 0;
  bool pressed = false;
  bool reducedMotion = false;
  /// The keycap texture of the cap's state; a null image leaves that layer out.
  QImage texture;
  double devicePixelRatio = 1;
};

/// Room below the cap for the shadow and the pressed offset.
inline constexpr double kKeycapShadowRoom = 3;

/// How far the pressed cap moves down: 1, or 0 under reduced motion or when not pressed.
double keycapOffset(bool pressed, bool reducedMotion);

/// Paints the keycap at the painter's origin: the cap's box plus kKeycapShadowRoom below it.
void paintKeycap(QPainter& painter, const KeycapModel& key);

/// The fill and texture of one cap, clipped to its rounded shape, in device pixels; cached.
QImage blendedCap(const KeycapModel& key);

class KeycapItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int code READ code WRITE setCode NOTIFY lookChanged)
  Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY lookChanged)
  Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY lookChanged)
  /// The resources folder holding "keycap-pressed.png" and "keycap-unpressed.png".
  Q_PROPERTY(QUrl resources READ resources WRITE setResources NOTIFY lookChanged)
  Q_PROPERTY(double capWidth READ capWidth WRITE setCapWidth NOTIFY lookChanged)
  Q_PROPERTY(double capHeight READ capHeight WRITE setCapHeight NOTIFY lookChanged)
  Q_PROPERTY(double legendOffset READ legendOffset NOTIFY lookChanged)

 public:
  explicit KeycapItem(QQuickItem* parent = nullptr);

  int code() const { return code_; }
  bool pressed() const { return pressed_; }
  bool reducedMotion() const { return reducedMotion_; }
  QUrl resources() const { return resources_; }
  double capWidth() const { return capWidth_; }
  double capHeight() const { return capHeight_; }
  double legendOffset() const { return keycapOffset(pressed_, reducedMotion_); }
  void setCode(int code);
  void setPressed(bool pressed);
  void setReducedMotion(bool reduced);
  void setResources(const QUrl& resources);
  void setCapWidth(double width);
  void setCapHeight(double height);

  void paint(QPainter* painter) override;

 signals:
  void lookChanged();

 private:
  template <class T>
  void change(T& field, T value);

  int code_ = 0;
  bool pressed_ = false;
  bool reducedMotion_ = false;
  QUrl resources_;
  double capWidth_ = 26;
  double capHeight_ = 26;
};

}  // namespace plinkhaven::ui
