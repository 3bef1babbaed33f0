// Opens a page or file we ship (the keyboard-access help, the notices) in the desktop's
// application for its type, and in a window of our own where the desktop has none: its opener
// reports success either way, so the desktop is asked first. Main thread.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace plinkhaven {

struct PageOpenerSeams {
  /// Whether the desktop has an application for one of these MIME types (the type, then the
  /// broader ones it belongs to).
  std::function<bool(const QStringList& mimeTypes)> hasHandler;
  /// The desktop's opener: false when it could not.
  std::function<bool(const QUrl& page)> openInDesktop;
  /// Shows the page in our own window.
  std::function<void(const QUrl& page)> showOwn;
};

class PageOpener {
 public:
  explicit PageOpener(PageOpenerSeams seams) : seams_(std::move(seams)) {}

  /// The seams of this desktop: the XDG MIME lists, QDesktopServices, and `showOwn`.
  static PageOpenerSeams desktopSeams(std::function<void(const QUrl& page)> showOwn);

  /// Always shows `page` somewhere: true.
  bool open(const QUrl& page) const;

 private:
  PageOpenerSeams seams_;
};

}  // namespace plinkhaven
