// What QML tests need from C++: scratch files and folders, a shared log, screenshots, and a look
// at the symbol provider. One per engine; main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSize>
#include <QStringList>
#include <QUrl>

#include <memory>

class TempDir;

class TestEnv final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QStringList log READ log NOTIFY logChanged)
  Q_PROPERTY(double scaleFactor READ scaleFactor CONSTANT)
  Q_PROPERTY(QUrl resources READ resources CONSTANT)

 public:
  explicit TestEnv(QQmlEngine* engine);
  ~TestEnv() override;
  static TestEnv* create(QQmlEngine* engine, QJSEngine*) { return new TestEnv(engine); }

  QStringList log() const { return log_; }
  /// QT_SCALE_FACTOR of this run (1 unless the test sets it).
  double scaleFactor() const;
  /// The generated "Original" folder of the build tree, beside Brand/ and symbols/.
  QUrl resources() const;

  /// Adds a line to the log, in order with everything else logged.
  Q_INVOKABLE void note(const QString& text);
  /// A new empty folder named `name` inside this engine's scratch folder, as a file URL.
  Q_INVOKABLE QUrl folder(const QString& name);
  /// Writes a `width` × `height` PNG of one colour at `folder`/`name`.
  Q_INVOKABLE bool writeImage(const QUrl& folder, const QString& name, int width, int height,
                              const QColor& color);
  /// The largest size the symbol provider was asked for so far.
  Q_INVOKABLE QSize symbolRequest() const;
  /// Saves a grab of `item` as $PLINKHAVEN_SCREENSHOTS/<name>.png when that names a folder;
  /// true when saved, false when screenshots are not asked for.
  Q_INVOKABLE bool shot(QQuickItem* item, const QString& name);

 Q_SIGNALS:
  void logChanged();

 private:
  QQmlEngine* engine_;
  std::unique_ptr<TempDir> scratch_;
  QStringList log_;
};
