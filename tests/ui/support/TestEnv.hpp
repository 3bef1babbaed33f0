// What QML tests need from C++: central states on fakes, scratch files and folders, a shared log,
// screenshots, the generator's symbol names and a look at the symbol provider. One per engine;
// main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSize>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace plinkhaven {

class AppState;
struct AppStateRig;
class TempDir;

namespace ui {
class ChoiceList;
}

class TestEnv final : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("app/AppState.hpp")
  Q_MOC_INCLUDE("ui/settings/ChoiceList.hpp")
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QStringList log READ log NOTIFY logChanged)
  Q_PROPERTY(double scaleFactor READ scaleFactor CONSTANT)
  Q_PROPERTY(QUrl resources READ resources CONSTANT)
  /// Every symbol the image generator draws, in its order.
  Q_PROPERTY(QStringList symbolNames READ symbolNames CONSTANT)

 public:
  explicit TestEnv(QQmlEngine* engine);
  ~TestEnv() override;
  static TestEnv* create(QQmlEngine* engine, QJSEngine*) { return new TestEnv(engine); }

  QStringList log() const { return log_; }
  /// QT_SCALE_FACTOR of this run (1 unless the test sets it).
  double scaleFactor() const;
  /// The generated "Original" folder of the build tree, beside Brand/ and symbols/.
  QUrl resources() const;
  QStringList symbolNames() const;

  /// A real central state over fakes (AppStateRig) in a settings folder of its own, on the build's
  /// generated resources; it lives as long as this engine. From then on the state's fakes write to the log:
  /// "update" per settings commit, "preview <id> <category>", "feedback <name>", "help page", … Options:
  ///   settings:   fields of the settings file, merged over the defaults as a stored file is;
  ///   permission: keyboard access, published before this returns (default true);
  ///   updates:    absent or null for no update controller, else {canCheck: bool,
  ///               channel: "stable" (default) or "beta", unavailable: true for a controller on an
  ///               empty information file (the notice, no updater)};
  ///   recovery:   true puts a folder where the settings file belongs: the recovery path;
  ///   resources:  the sound resources folder as a file URL (default: the build's);
  ///   devices:    the output devices listed, [{uid, name, headphones}], and defaultDevice the
  ///               uid of the system default;
  ///   monitoring: false makes the capture fail (default true);
  ///   loginFailure: the text with which every change of the login item fails.
  Q_INVOKABLE plinkhaven::AppState* makeState(const QVariantMap& options);
  /// The latest state's platform grants or withholds keyboard access; the health check publishes it.
  Q_INVOKABLE void setPermission(bool granted);
  /// The latest state's platform can make the capture again (true) or still cannot.
  Q_INVOKABLE void setMonitoringPossible(bool possible);
  /// The latest state's password-entry watch turns on or off, published at once.
  Q_INVOKABLE void setSecureInput(bool on);
  /// Whether the latest state's desktop composites windows.
  Q_INVOKABLE void setCompositing(bool on);
  Q_INVOKABLE void setOverlaysAvailable(bool available);
  /// The latest state's password fields become recognisable or not; the health check publishes it.
  Q_INVOKABLE void setPasswordFieldsRecognised(bool recognised);
  /// The settings the latest state's fake engine received last, as their JSON object.
  Q_INVOKABLE QVariantMap engineSettings() const;
  /// Answers the latest state's open file chooser with a new sound file named `fileName` and lets
  /// the import finish, as a user's pick would.
  Q_INVOKABLE void finishImport(const QString& fileName);
  /// The latest state's update controller can check (true) or is busy checking (false).
  Q_INVOKABLE void setCanCheck(bool can);
  /// The latest state's keyboard presses and releases one key; counted while input is monitored.
  Q_INVOKABLE void typeGlobalKey();
  /// A typed key for the latest state, as the input service hands it over (no modifiers).
  Q_INVOKABLE void key(int code, bool down);
  /// Adds a line to the log, in order with everything else logged.
  Q_INVOKABLE void note(const QString& text);
  /// A new empty folder named `name` inside this engine's scratch folder, as a file URL.
  Q_INVOKABLE QUrl folder(const QString& name);
  /// Writes a `width` × `height` PNG of one colour at `folder`/`name`.
  Q_INVOKABLE bool writeImage(const QUrl& folder, const QString& name, int width, int height,
                              const QColor& color);
  /// The shown items named `name` in the tree of `root` (itself included), parents before children.
  /// A choice list of `rows`, each [id, label], living as long as this engine.
  Q_INVOKABLE plinkhaven::ui::ChoiceList* choices(const QVariantList& rows);
  Q_INVOKABLE QVariantList shownItems(QQuickItem* root, const QString& name) const;
  /// Presses Tab in `root`'s window until the focus comes back round (at most `limit` presses),
  /// and for each stop inside `root` in order: {item, name (its object or class name; for an item
  /// drawing buttons itself, its `focusedName`), ring (a
  /// focus ring showed while it had the focus, or it takes text and shows its caret)}.
  Q_INVOKABLE QVariantList tabStops(QQuickItem* root, int limit = 200) const;
  /// The largest size the symbol provider was asked for so far.
  Q_INVOKABLE QSize symbolRequest() const;
  /// Whether a library whose file name contains `name` is loaded in this process.
  Q_INVOKABLE bool libraryLoaded(const QString& name) const;
  /// Saves a grab of `item` as $PLINKHAVEN_SCREENSHOTS/<name>.png when that names a folder;
  /// true when saved, false when screenshots are not asked for.
  Q_INVOKABLE bool shot(QQuickItem* item, const QString& name);
  /// Moves the latest state's main-thread time forward, running what falls due: preview releases,
  /// timers. (makeState's option `decoded`: the engine reports that many decoded samples at once;
  /// without it none are reported.)
  Q_INVOKABLE void advance(double seconds);

 Q_SIGNALS:
  void logChanged();

 private:
  QQmlEngine* engine_;
  std::unique_ptr<TempDir> scratch_;
  std::vector<std::unique_ptr<AppStateRig>> rigs_;
  QStringList log_;
};

}  // namespace plinkhaven
