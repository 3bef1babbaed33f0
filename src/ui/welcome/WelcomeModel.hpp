// The welcome window's page and buttons: which page shows, what the primary button says and does.
// Made by WelcomeView for one showing; main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>

#include "app/SettingsCommit.hpp"
#include "ui/common/SeamBoundModel.hpp"
#include "ui/common/ViewSeams.hpp"
#include "ui/welcome/FeatureList.hpp"

namespace plinkhaven::ui {

class WelcomeModel : public plinkhaven::ui::SeamBoundModel {
  Q_OBJECT
  QML_ELEMENT
  /// The page of the first showing; later writes move to that page.
  Q_PROPERTY(int initialPage READ page WRITE setPage NOTIFY pageChanged)
  Q_PROPERTY(int page READ page NOTIFY pageChanged)
  Q_PROPERTY(Kind pageKind READ pageKind NOTIFY pageChanged)
  /// One per page dot: true for the current page's, which is drawn wide.
  Q_PROPERTY(QList<bool> dots READ dots NOTIFY pageChanged)
  Q_PROPERTY(bool permission READ permission NOTIFY permissionChanged)
  Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY primaryLabelChanged)
  Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
  Q_PROPERTY(QString permissionTitle READ permissionTitle CONSTANT)
  Q_PROPERTY(QStringList steps READ steps CONSTANT)
  Q_PROPERTY(QString doneText READ doneText CONSTANT)
  Q_PROPERTY(plinkhaven::ui::FeatureList* introFeatures READ introFeatures CONSTANT)
  Q_PROPERTY(plinkhaven::ui::FeatureList* doneFeatures READ doneFeatures CONSTANT)

 public:
  enum class Kind { Intro, Permission, Done };
  Q_ENUM(Kind)

  explicit WelcomeModel(QObject* parent = nullptr);

  void bind(SettingsCommit& commit, const InputStatus& input, Desktop& desktop);
  int page() const { return page_; }
  /// Moves to `page`; the primary label follows it and the permission.
  void setPage(int page);
  Kind pageKind() const;
  QList<bool> dots() const;
  bool permission() const { return permission_; }
  QString primaryLabel() const;

  QString subtitle() const;
  QString permissionTitle() const;
  QStringList steps() const;
  QString doneText() const;
  FeatureList* introFeatures() const { return introFeatures_; }
  FeatureList* doneFeatures() const { return doneFeatures_; }

  Q_INVOKABLE void back();
  /// Acts on the permission of this moment: next page, the keyboard-access help, or finishing
  /// (the onboarding flag committed first, then finished()).
  Q_INVOKABLE void pressPrimary();

 signals:
  void pageChanged();
  void permissionChanged();
  void primaryLabelChanged();
  void finished();

 private:
  void bindTo(AppStateSeams& seams) override;
  void refreshPermission();

  SettingsCommit* commit_ = nullptr;
  const InputStatus* input_ = nullptr;
  Desktop* desktop_ = nullptr;
  bool permission_ = false;
  int page_ = 0;
  QString primaryLabel_;
  FeatureList* introFeatures_;
  FeatureList* doneFeatures_;
};

}  // namespace plinkhaven::ui
