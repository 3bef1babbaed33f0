// image://symbol/<name>?c=RRGGBB: a symbol of our generated set, rendered from its SVG at the
// requested size and tinted in one colour. Each id and size is rendered once. Called on QML's
// image reader thread too; one mutex.
#pragma once

#include <QHash>
#include <QLoggingCategory>
#include <QQuickImageProvider>
#include <QSet>

#include <mutex>

namespace plinkhaven {

Q_DECLARE_LOGGING_CATEGORY(lcSymbols)

class SymbolProvider final : public QQuickImageProvider {
 public:
  /// Side of the image when QML asks for no size.
  static constexpr int kDefaultSide = 24;

  /// Reads `<folder>/<name>.svg`.
  explicit SymbolProvider(QString folder);

  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

  /// The folder the program's own symbols live in: <exe dir>/../share/plinkhaven/symbols.
  static QString installedFolder();
  /// One provider over the installed folder, for pictures drawn in C++.
  static SymbolProvider& installed();
  /// The largest size QML asked for so far (to check rendering at the device pixel ratio).
  QSize largestRequest() const;

 private:
  QString folder_;
  mutable std::mutex mutex_;
  QHash<QString, QImage> rendered_;
  QSet<QString> warned_;
  QSize largest_;
};

}  // namespace plinkhaven
