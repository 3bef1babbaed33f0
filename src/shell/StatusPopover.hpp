// The status popover's window: a new view at each opening, placed beside the tray icon and on
// screen, closed when it loses the focus and deleted on the next turn of the loop (it may be
// closing from one of its own signals). Main thread.
#pragma once

#include <QObject>
#include <QQuickView>
#include <QRect>
#include <QUrl>

#include <memory>

class QQmlEngine;

namespace plinkhaven {

class AppState;
class Clock;

class StatusPopover final : public QObject {
  Q_OBJECT

 public:
  /// A tray click this soon after the popover closed on losing focus was the click that closed it.
  static constexpr double kClosingClickSeconds = 0.3;

  StatusPopover(QQmlEngine& engine, AppState& state, Clock& clock, QObject* parent = nullptr);
  ~StatusPopover() override;

  /// Makes the view of `source` on the state, not shown yet; the caller connects its root's signals.
  QQuickView& create(const QUrl& source);
  /// Beside the tray icon where its place is known (`icon` not empty), else at the pointer; on screen.
  void place(const QRect& icon);
  QQuickView* view() const { return view_.get(); }
  /// Whether a tray click now is the same click that took the focus away and closed the popover.
  bool justClosed() const;

 public slots:
  /// Hides and drops the view and cancels a running effect preview; nothing when none is open.
  void close();

 private:
  QQmlEngine& engine_;
  AppState& state_;
  Clock& clock_;
  std::unique_ptr<QQuickView> view_;
  std::unique_ptr<QQuickView> closed_;
  bool wasActive_ = false;
  double closedAt_ = -1;
};

}  // namespace plinkhaven
