// What the Sound page shows beyond the plain settings: the output choice's entries, the headphone
// override of the current output, the reworded texts; and the override's choice and the name
// field's paste check. Made by SoundPage for one showing; main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "app/ErrorSink.hpp"
#include "app/SettingsCommit.hpp"
#include "ui/common/SeamBoundModel.hpp"
#include "ui/settings/ChoiceList.hpp"

namespace plinkhaven {
class OutputDevices;
class SettingsFields;
}  // namespace plinkhaven

namespace plinkhaven::ui {

class SoundPageModel : public plinkhaven::ui::SeamBoundModel {
  Q_OBJECT
  QML_ELEMENT
  /// "System Default", then the listed devices.
  Q_PROPERTY(plinkhaven::ui::ChoiceList* outputOptions READ outputOptions CONSTANT)
  /// "automatic", "headphones" or "speakers" for the current output, and its label.
  Q_PROPERTY(QString overrideShown READ overrideShown NOTIFY overrideChanged)
  Q_PROPERTY(QString overrideLabel READ overrideLabel NOTIFY overrideChanged)
  /// The override row: pausing on headphones, with a current output.
  Q_PROPERTY(bool showOverride READ showOverride NOTIFY overrideChanged)
  Q_PROPERTY(QString pauseOnHeadphonesDetail READ pauseOnHeadphonesDetail CONSTANT)
  Q_PROPERTY(QString headTrackingTitle READ headTrackingTitle CONSTANT)
  Q_PROPERTY(QString headTrackingDetail READ headTrackingDetail CONSTANT)

 public:
  explicit SoundPageModel(QObject* parent = nullptr);

  void bind(const SettingsCommit& commit, SettingsFields& fields, OutputDevices& devices, ErrorSink& errors);

  ChoiceList* outputOptions() { return &outputOptions_; }
  QString overrideShown() const { return overrideShown_; }
  QString overrideLabel() const;
  bool showOverride() const { return showOverride_; }
  QString pauseOnHeadphonesDetail() const;
  QString headTrackingTitle() const;
  QString headTrackingDetail() const;

  /// Stores `choice` for the output current now: "automatic" removes its entry, "headphones" and
  /// "speakers" store true and false. One commit; nothing without a current output.
  Q_INVOKABLE void chooseOverride(const QString& choice);
  /// A name field holding `text` is about to paste over `selected`: a clipboard that does not fit
  /// the rest of the limit, counted in characters, is cut by the field, and the user is told.
  Q_INVOKABLE void checkNamePaste(bool pasting, const QString& text, const QString& selected);

 signals:
  void overrideChanged();

 private:
  void bindTo(AppStateSeams& seams) override;
  void refreshOutputs();
  void refreshOverride();

  const SettingsCommit* commit_ = nullptr;
  SettingsFields* fields_ = nullptr;
  OutputDevices* devices_ = nullptr;
  ErrorSink* errors_ = nullptr;
  ChoiceList outputOptions_;
  QString overrideShown_;
  bool showOverride_ = false;
};

}  // namespace plinkhaven::ui
