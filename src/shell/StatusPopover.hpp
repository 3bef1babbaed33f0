// The status popover's window: one view, made ahead and kept hidden between openings so that a
// click shows a finished frame at once; placed beside the tray icon and on screen at each opening
// and closed when it loses the focus. Main thread.
#pragma once

#include <QObject>
#include <QQuickView>
#include <QRect>
#include <QUrl>

#include <functional>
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

  /// `made` connects the root's signals of each view made of `source` on the state.
  StatusPopover(QQmlEngine& engine, AppState& state, Clock& clock, QUrl source,
                std::function<void(QQuickView&)> made, QObject* parent = nullptr);
  ~StatusPopover() override;

  /// Makes the view, hidden, unless one matching the display's compositing is kept already.
  void prepare();
  /// Prepares the view, then on the next turn makes its native window at its size beside `icon`
  /// (as open() places it) and, with the software renderer, draws it once offscreen, so that the
  /// first opening finds its window, glyphs and images ready. Maps nothing and takes no focus;
  /// does nothing more if it opened meanwhile.
  void warmUp(const QRect& icon);
  /// Shows the view as a new one would open: menus closed, the selected switch centred; beside
  /// the tray icon where its place is known (`icon` not empty), else at the pointer; on screen.
  /// The caller shows and raises it.
  QQuickView& open(const QRect& icon);
  /// The open view; null while closed.
  QQuickView* view() const { return open_ ? view_.get() : nullptr; }
  /// Whether a tray click now is the same click that took the focus away and closed the popover.
  bool justClosed() const;

 public slots:
  /// Hides the view and cancels the effect preview chosen in it, if any; nothing when it is closed.
  void close();

 private:
  void place(const QRect& icon);

  QQmlEngine& engine_;
  AppState& state_;
  Clock& clock_;
  const QUrl source_;
  const std::function<void(QQuickView&)> made_;
  std::unique_ptr<QQuickView> view_;
  /// A view given up while one of its own signals may still be running; deleted on the next turn.
  std::unique_ptr<QQuickView> dropped_;
  bool rounded_ = false;
  bool open_ = false;
  bool wasActive_ = false;
  /// An effect was auditioned from this opening.
  bool previewed_ = false;
  double closedAt_ = -1;
};

}  // namespace plinkhaven
